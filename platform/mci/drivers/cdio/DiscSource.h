#pragma once
// What the drive of the "cdio" driver plays from: a disc source. Two kinds
// implement it: a real drive or a Nero image through libcdio (CdioDisc), and
// a disc image that the player reads itself (drivers/image). The drive, the
// names and digital playback see only this, so both play alike.
//
// Contract: ReadLayout, ReadIdentity, MediaChanged and HasTracks are called on
// the program's thread, ReadAudio on the reader thread of digital playback;
// the drive keeps them apart with a mutex of its own, so a source need not.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/mci/Drive.h"

namespace win::mci::cdio {

inline constexpr std::size_t kBytesPerSector = 2352;

// What a source says of its audio tracks. Frames count from the first audio
// track's start; `firstLsn` is that start on the disc.
struct AudioLayout {
  DiscContents contents;
  std::int32_t firstLsn = 0;
  std::vector<bool> preEmphasis;  // one per track: mastered with pre-emphasis
};

// What error correction reported, counted over the reads so far.
struct ParanoiaCounts {
  bool active = false;        // reads go through error correction
  std::uint64_t reads = 0;    // sectors read through it
  std::uint64_t repairs = 0;  // jitter, dropped or duplicated bytes fixed
  std::uint64_t skips = 0;    // sectors given up on after its retries
  std::uint64_t readErrors = 0;
};

// What a copy of the disc keeps beyond its addresses: the disc's catalogue
// number and, a track of the disc from its first, its ISRC and where its gap
// (INDEX 00) starts. Empty texts and -1 where the disc says nothing.
struct TrackDetails {
  std::string isrc;
  std::int32_t gapLsn = -1;
};
struct DiscDetails {
  std::string catalog;
  std::vector<TrackDetails> tracks;
};

// One file that an image reads, and what it holds ("binary", "wave", "flac", ...).
struct SourceFile {
  std::string path;
  std::string format;
};

class DiscSource {
 public:
  virtual ~DiscSource() = default;

  // Whether the source is an image file rather than a drive.
  [[nodiscard]] virtual bool IsImage() const noexcept = 0;
  // The audio tracks of the disc now in the source; std::nullopt when there is
  // no disc or it has no audio track.
  [[nodiscard]] virtual std::optional<AudioLayout> ReadLayout() = 0;
  // Every track's sector address, the lead-out and the CD-Text of the disc now
  // in the source; std::nullopt when there is no disc.
  [[nodiscard]] virtual std::optional<DiscIdentity> ReadIdentity() = 0;
  // Whether the medium changed since the last ask: 1 yes, 0 no, below 0 the
  // source cannot tell.
  [[nodiscard]] virtual int MediaChanged() = 0;
  // Whether the source holds a disc with tracks of any kind.
  [[nodiscard]] virtual bool HasTracks() = 0;
  // Reads `count` sectors of audio from the disc address `lsn` into `buffer`
  // (count × 2,352 bytes of little-endian 16-bit stereo). Returns false when
  // the read failed; `buffer` is then undefined.
  [[nodiscard]] virtual bool ReadAudio(std::int32_t lsn, std::uint32_t count, std::uint8_t* buffer) = 0;

  // The catalogue number, ISRCs and gaps of the disc now in the source.
  [[nodiscard]] virtual DiscDetails ReadDetails() = 0;
  // The files an image reads, in the order it names them; empty for a drive.
  [[nodiscard]] virtual std::vector<SourceFile> Files() const { return {}; }
  // Whether a read speed cap was taken (false also when none was asked).
  [[nodiscard]] virtual bool SpeedSet() const noexcept { return false; }
  [[nodiscard]] virtual ParanoiaCounts Paranoia() const noexcept { return {}; }
};

}  // namespace win::mci::cdio
