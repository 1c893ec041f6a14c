#pragma once
// A cue sheet read as its text says, before any file is opened: the files it
// names, the tracks with their indexes (positions within their files), the
// disc's and the tracks' texts. CueLayout turns it into the disc.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/mci/drivers/image/DiscImage.h"

namespace win::mci::image {

struct CueFile {
  std::string name;  // as the sheet writes it
  std::string type;  // BINARY, MOTOROLA, WAVE, AIFF, FLAC, MP3, ... (upper case)
  int line = 0;
};

struct CueIndex {
  int number = 0;
  std::uint32_t position = 0;  // sectors from the start of its file
  int file = 0;                // into CueSheet::files
  int line = 0;
};

struct CueTrack {
  int number = 0;
  bool audio = true;
  std::uint32_t bytesPerSector = 2352;  // in its file
  int session = 1;
  bool preEmphasis = false;
  bool copyPermitted = false;
  bool fourChannel = false;
  std::string isrc;
  std::string title;
  std::string performer;
  std::string songwriter;
  std::uint32_t pregap = 0;   // sectors of silence before INDEX 01 that no file holds
  std::uint32_t postgap = 0;  // and after the track
  std::vector<CueIndex> indexes;
  int line = 0;
};

struct CueSheet {
  std::string catalog;
  std::string title;
  std::string performer;
  std::string songwriter;
  std::map<std::string, std::string> remarks;
  std::vector<CueFile> files;
  std::vector<CueTrack> tracks;
};

// Reads the UTF-8 text of a cue sheet (CRLF or LF). std::nullopt with `error`
// set at the first line that is not a cue sheet's, or when no track has an
// INDEX 01.
[[nodiscard]] std::optional<CueSheet> ParseCueSheet(std::string_view text, SheetError& error);

// The disc of `sheet` whose files hold `fileBytes` bytes each (a decoded
// audio file counts four bytes a sample frame). std::nullopt with `why` set
// when an index lies past the end of its file or the indexes of a file go
// backwards.
[[nodiscard]] std::optional<DiscImage> LayoutCueSheet(const CueSheet& sheet,
                                                      const std::vector<std::uint64_t>& fileBytes, std::string& why);

}  // namespace win::mci::image
