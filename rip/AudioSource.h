#pragma once
// Where a copy's audio comes from: a disc in a drive or a disc image, as one
// small interface. Each kind of source is a row of one registry; the first
// row that takes a source opens it.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/mci/Drive.h"

namespace rip {

inline constexpr std::size_t kSectorBytes = 2352;

// One audio track of the disc. Its sectors run from its INDEX 01 to the next
// track's INDEX 01 (or the end of the audio), so a gap before the next track
// belongs to this one, as copies keep it.
struct AudioTrack {
  int number = 0;             // as the disc numbers it
  std::int32_t startLsn = 0;  // INDEX 01
  std::uint32_t sectors = 0;
  std::int32_t gapLsn = -1;  // where the gap before it (INDEX 00) starts; -1: none
  std::string isrc;
  bool preEmphasis = false;
};

struct SourceDisc {
  win::mci::DiscIdentity identity;  // every track as it lies on the disc, data tracks included
  std::vector<AudioTrack> tracks;   // the audio tracks in order
  std::string catalog;              // the disc's catalogue number (UPC/EAN); empty: none
  // The first sector that can be read as audio: 0 when the disc starts with
  // audio (whatever lies before track 1 is a hidden track), else track 1's start.
  std::int32_t audioBeginLsn = 0;
  [[nodiscard]] std::int32_t AudioEndLsn() const noexcept {
    return tracks.empty() ? 0 : tracks.back().startLsn + static_cast<std::int32_t>(tracks.back().sectors);
  }
};

// What error correction did over the reads so far.
struct Corrections {
  std::uint64_t reads = 0;
  std::uint64_t repairs = 0;
  std::uint64_t skips = 0;
  std::uint64_t readErrors = 0;
};

class AudioSource {
 public:
  virtual ~AudioSource() = default;
  // The disc, read once when the source was opened.
  [[nodiscard]] virtual const SourceDisc& Disc() const noexcept = 0;
  // True for an image (read as it is), false for a drive (read through error
  // correction, corrected by the drive's read offset).
  [[nodiscard]] virtual bool IsImage() const noexcept = 0;
  // What the log says the source was: "image PATH" or "drive PATH".
  [[nodiscard]] virtual std::string Describe() const = 0;
  // Reads `count` sectors of 2,352 bytes (little-endian 16-bit stereo) from
  // the disc address `lsn` into `buffer`. False when the read failed; the
  // buffer is then undefined.
  [[nodiscard]] virtual bool ReadSectors(std::int32_t lsn, std::uint32_t count, std::uint8_t* buffer) = 0;
  // The counts of error correction; std::nullopt when reads do not go through it.
  [[nodiscard]] virtual std::optional<Corrections> CorrectionCounts() const = 0;
};

// Opens `source` (an image file or a drive; empty: the system's default
// drive) through the first row that takes it. nullptr with `why` set when no
// row could open it or it holds no audio.
[[nodiscard]] std::unique_ptr<AudioSource> OpenAudioSource(const std::string& source, std::string& why);

// The rows' openers. Each returns nullptr with `why` empty when the source is
// not of its kind, and nullptr with `why` set when it is but cannot be read.
[[nodiscard]] std::unique_ptr<AudioSource> OpenCdioSource(const std::string& source, std::string& why);

}  // namespace rip
