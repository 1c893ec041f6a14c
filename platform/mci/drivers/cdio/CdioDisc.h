#pragma once
// A disc source opened through libcdio: a real drive or a disc image (.cue with
// its .bin, a cdrdao .toc, a .nrg). This is the only place, with its .cpp file,
// that knows libcdio's types.

#include <cstdint>
#include <memory>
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

// How a source is read.
struct DiscOptions {
  int driveSpeed = 0;             // a read speed cap (1x = 75 sectors a second); 0: the drive's own
  bool paranoiaOnImages = false;  // error correction for images too (always on for drives)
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

// True when `source` names a disc image (.cue, .toc, .nrg) rather than a drive.
[[nodiscard]] bool IsImagePath(const std::string& source);

class CdioDisc {
 public:
  // Opens `source` (a device path or an image file; empty: the system's default
  // drive). Returns nullptr with `why` set when nothing could be opened.
  // `why` says why in a few words ("no such file").
  [[nodiscard]] static std::unique_ptr<CdioDisc> Open(const std::string& source, const DiscOptions& options,
                                                      std::string& why);
  ~CdioDisc();
  CdioDisc(const CdioDisc&) = delete;
  CdioDisc& operator=(const CdioDisc&) = delete;

  [[nodiscard]] bool IsImage() const noexcept { return isImage_; }
  // The audio tracks of the disc now in the source; std::nullopt when there is
  // no disc or it has no audio track.
  [[nodiscard]] std::optional<AudioLayout> ReadLayout();
  // Every track's sector address, the lead-out and the CD-Text of the disc now
  // in the source; std::nullopt when there is no disc.
  [[nodiscard]] std::optional<DiscIdentity> ReadIdentity();
  // The catalogue number, ISRCs and gaps of the disc now in the source.
  [[nodiscard]] DiscDetails ReadDetails();
  // Whether the medium changed since the last ask: 1 yes, 0 no, below 0 the
  // source cannot tell (libcdio's media-change check).
  [[nodiscard]] int MediaChanged();
  // Whether the source holds a disc with tracks of any kind.
  [[nodiscard]] bool HasTracks();
  // Whether the speed cap of the options was taken (false also when none was asked).
  [[nodiscard]] bool SpeedSet() const noexcept { return speedSet_; }
  [[nodiscard]] ParanoiaCounts Paranoia() const noexcept;
  // Reads `count` sectors of audio from the disc address `lsn` into `buffer`
  // (count × 2,352 bytes of little-endian 16-bit stereo). On a drive the reads
  // go through error correction. Returns false when the read failed.
  [[nodiscard]] bool ReadAudio(std::int32_t lsn, std::uint32_t count, std::uint8_t* buffer);

  // The drive's own analog play commands (real drives only).
  [[nodiscard]] bool AnalogPlay(std::int32_t fromLsn, std::int32_t toLsn);
  [[nodiscard]] bool AnalogPause();
  [[nodiscard]] bool AnalogResume();
  [[nodiscard]] bool AnalogStop();
  // The drive's own output volume, on every channel; false when it has none.
  [[nodiscard]] bool AnalogVolume(double gain);
  // What the drive reports of its own play: mode and absolute position.
  struct AnalogState {
    DriveMode mode = DriveMode::Stopped;
    std::int32_t lsn = 0;
  };
  [[nodiscard]] std::optional<AnalogState> AnalogStatus();

  // Tray of a real drive.
  [[nodiscard]] bool OpenTray();
  [[nodiscard]] bool CloseTray();

 private:
  struct Handles;
  explicit CdioDisc(std::unique_ptr<Handles> handles, bool isImage, std::string source, const DiscOptions& options);
  bool StartParanoia();
  bool ReadThroughParanoia(std::int32_t lsn, std::uint32_t count, std::uint8_t* buffer);

  std::unique_ptr<Handles> handles_;
  bool isImage_ = false;
  std::string source_;
  DiscOptions options_;
  bool speedSet_ = false;
  bool paranoiaFailed_ = false;
};

// Makes libcdio's log quiet and harmless: its default handler ends the process
// on an error. Safe to call more than once.
void InstallCdioLogHandler() noexcept;

}  // namespace win::mci::cdio
