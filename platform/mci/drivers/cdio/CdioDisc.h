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
};

class CdioDisc {
 public:
  // Opens `source` (a device path or an image file; empty: the system's default
  // drive). Returns nullptr with `why` set when nothing could be opened.
  [[nodiscard]] static std::unique_ptr<CdioDisc> Open(const std::string& source, std::string& why);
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
  // Reads `count` sectors of audio from the disc address `lsn` into `buffer`
  // (count × 2,352 bytes of little-endian 16-bit stereo). On a drive the reads
  // go through error correction. Returns false when the read failed.
  [[nodiscard]] bool ReadAudio(std::int32_t lsn, std::uint32_t count, std::uint8_t* buffer);

  // The drive's own analog play commands (real drives only).
  [[nodiscard]] bool AnalogPlay(std::int32_t fromLsn, std::int32_t toLsn);
  [[nodiscard]] bool AnalogPause();
  [[nodiscard]] bool AnalogResume();
  [[nodiscard]] bool AnalogStop();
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
  explicit CdioDisc(std::unique_ptr<Handles> handles, bool isImage, std::string source);
  bool StartParanoia();

  std::unique_ptr<Handles> handles_;
  bool isImage_ = false;
  std::string source_;
};

// Makes libcdio's log quiet and harmless: its default handler ends the process
// on an error. Safe to call more than once.
void InstallCdioLogHandler() noexcept;

}  // namespace win::mci::cdio
