#pragma once
// A disc image as the player reads it: the disc's tracks at their sector
// addresses, and where each sector's bytes come from (a stretch of an audio
// file, or silence that no file holds). Every format's reader ends in this;
// what plays and what names the disc are worked out from it alone.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/mci/Drive.h"
#include "platform/mci/drivers/cdio/DiscSource.h"

namespace win::mci::image {

inline constexpr std::uint32_t kFramesPerSector = 588;  // stereo sample frames in a 2,352-byte sector

struct ImageTrack {
  int number = 0;
  bool audio = true;
  std::int32_t start = 0;             // the sector of INDEX 01: where the disc's table puts the track
  std::int32_t pregapStart = 0;       // the sector of INDEX 00 (the start when it has none)
  std::vector<std::int32_t> indexes;  // INDEX 01, 02, ... in order
  bool preEmphasis = false;
  bool copyPermitted = false;
  bool fourChannel = false;
  std::string isrc;
  std::string title;
  std::string performer;
  std::string songwriter;
};

// A run of sample frames (588 a sector, counted from sector 0 of the disc)
// from one place: `file` < 0 is silence; otherwise the run reads that file's
// frames from `firstFrame` on. Data sectors are never read as audio.
struct Extent {
  std::uint64_t discFrame = 0;
  std::uint64_t frames = 0;
  int file = -1;
  std::uint64_t firstFrame = 0;
  bool data = false;
};

// The most sectors an image may hold: far more than any disc (about 99 hours).
inline constexpr std::int32_t kMostSectors = 99 * 60 * 60 * 75;

struct DiscImage {
  std::vector<ImageTrack> tracks;  // in disc order, numbered upwards
  std::int32_t leadout = 0;        // the sector after the last one the image holds
  std::string catalog;
  std::string title;
  std::string performer;
  std::string songwriter;
  std::map<std::string, std::string> remarks;  // REM GENRE, DATE, COMMENT, DISCID by their word
  std::vector<Extent> extents;                 // in order, without gaps, from sector 0 to the lead-out
  std::vector<std::string> warnings;           // what plays as silence though the image says otherwise
};

// Appends a run to `extents`, joined to the last when it goes straight on.
void AppendExtent(std::vector<Extent>& extents, const Extent& run);

// The audio tracks as the drive plays them: a track runs to the next track's
// start, the last audio track before a data track of a later session ends
// before that session's gap. std::nullopt when no track is audio.
[[nodiscard]] std::optional<cdio::AudioLayout> LayoutOf(const DiscImage& image);

// The disc's addresses and its CD-Text (from TITLE and PERFORMER), as a drive
// would read them from the disc the image was made of.
[[nodiscard]] DiscIdentity IdentityOf(const DiscImage& image);

// Where a sheet says something the reader cannot take: the line and what was
// expected there.
struct SheetError {
  int line = 0;
  std::string expected;
};

// "line 7: expected INDEX mm:ss:ff" and the like.
[[nodiscard]] std::string ErrorText(const SheetError& error);

}  // namespace win::mci::image
