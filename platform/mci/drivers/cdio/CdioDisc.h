#pragma once
// A disc source opened through libcdio: a real drive or a Nero image (.nrg).
// This is the only place, with its .cpp file, that knows libcdio's types.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/mci/Drive.h"
#include "platform/mci/drivers/cdio/DiscSource.h"

namespace win::mci::cdio {

// How a source is read.
struct DiscOptions {
  int driveSpeed = 0;             // a read speed cap (1x = 75 sectors a second); 0: the drive's own
  bool paranoiaOnImages = false;  // error correction for .nrg images too (always on for drives)
};

// True when `source` names a disc image rather than a drive: a .cue, .toc,
// .nrg or .flac, or any other regular file (a drive is a device node).
[[nodiscard]] bool IsImagePath(const std::string& source);

class CdioDisc final : public DiscSource {
 public:
  // Opens `source` (a device path or a .nrg image; empty: the system's default
  // drive). Returns nullptr with `why` set when nothing could be opened.
  // `why` says why in a few words ("no such file").
  [[nodiscard]] static std::unique_ptr<CdioDisc> Open(const std::string& source, const DiscOptions& options,
                                                      std::string& why);
  ~CdioDisc() override;
  CdioDisc(const CdioDisc&) = delete;
  CdioDisc& operator=(const CdioDisc&) = delete;

  [[nodiscard]] bool IsImage() const noexcept override { return isImage_; }
  [[nodiscard]] std::optional<AudioLayout> ReadLayout() override;
  [[nodiscard]] std::optional<DiscIdentity> ReadIdentity() override;
  // libcdio's media-change check.
  [[nodiscard]] int MediaChanged() override;
  [[nodiscard]] bool HasTracks() override;
  [[nodiscard]] bool SpeedSet() const noexcept override { return speedSet_; }
  [[nodiscard]] ParanoiaCounts Paranoia() const noexcept override;
  // On a drive the reads go through error correction.
  [[nodiscard]] bool ReadAudio(std::int32_t lsn, std::uint32_t count, std::uint8_t* buffer) override;
  [[nodiscard]] DiscDetails ReadDetails() override;
  [[nodiscard]] std::vector<SourceFile> Files() const override;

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
