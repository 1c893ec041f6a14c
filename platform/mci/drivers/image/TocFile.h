#pragma once
// A cdrdao .toc read as its text says, before any file is opened, and the
// disc it describes once the lengths of its files are known. Lengths and
// starts are samples (audio tracks) or bytes (data tracks), or MM:SS:FF
// blocks; raw audio files are big-endian unless SWAP says otherwise.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/mci/drivers/image/DiscImage.h"

namespace win::mci::image {

struct TocAmount {
  bool given = false;
  bool blocks = false;      // MM:SS:FF: a count of blocks
  std::uint64_t value = 0;  // samples or bytes; blocks when `blocks`
};

// A file as the tracks read it: the same name with another SWAP or offset is
// another file to the reader.
struct TocFileRef {
  std::string name;
  bool data = false;  // DATAFILE: read as bytes, never as audio
  bool swap = false;
  std::uint64_t byteOffset = 0;
};

struct TocPiece {
  enum class Kind : std::uint8_t { File, Silence };
  Kind kind = Kind::Silence;
  int file = -1;  // into TocSheet::files
  TocAmount start;
  TocAmount length;  // not given, or 0 for a file: to the end of the file
  int line = 0;
};

struct TocTrack {
  bool audio = true;
  std::uint32_t blockBytes = 2352;
  bool copyPermitted = false;
  bool preEmphasis = false;
  bool fourChannel = false;
  std::string isrc;
  std::string title;
  std::string performer;
  std::string songwriter;
  std::vector<TocPiece> pieces;
  bool hasStart = false;
  std::size_t startAfter = 0;  // START after this many pieces
  TocAmount start;             // START's own position, when it gives one
  std::vector<TocAmount> indexes;
  int line = 0;
};

struct TocSheet {
  std::string catalog;
  std::string title;
  std::string performer;
  std::string songwriter;
  std::vector<TocFileRef> files;
  std::vector<TocTrack> tracks;
};

// Reads the text of a .toc. std::nullopt with `error` set at the first
// statement that is not a .toc's, or when it has no track.
[[nodiscard]] std::optional<TocSheet> ParseToc(std::string_view text, SheetError& error);

// The disc of `toc` whose files hold `fileUnits` each (sample frames for an
// audio file, bytes for a data file). std::nullopt with `why` set when a track
// starts past the end of its file; a length past a file's end plays as silence
// and adds a warning.
[[nodiscard]] std::optional<DiscImage> LayoutToc(const TocSheet& toc, const std::vector<std::uint64_t>& fileUnits,
                                                 std::string& why);

}  // namespace win::mci::image
