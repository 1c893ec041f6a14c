#pragma once
// The simulated drive: a door, a tray that holds at most one disc, and a
// position that the program's clock (win::CurrentClock) moves while it plays,
// exactly 75 frames every 1000 ms, crossing from track to track and stopping at
// the end of the disc or at the end of the play. It answers the device as a
// real drive would and, when a host asks for it, keeps a log of the requests
// it was given (the most recent ones, so that a host that runs for days does
// not grow without bound).
//
// When the player opens the door the disc stays in the tray: no medium is
// present until the door is closed, and then the same disc is. RemoveDisc is
// the user taking the disc out: the door opens and the tray is empty.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/mci/Drive.h"

namespace win::mci {

struct SimDisc {
  std::vector<Frames> trackLengths;
  // The length the drive reports for the disc; the sum of the tracks when not given.
  std::optional<Frames> discLength;
};

struct SimDriveState {
  bool doorOpen = false;
  bool mediaPresent = false;
  DriveMode mode = DriveMode::NotReady;
  Frames position = 0;
  Frames playTo = 0;  // where the play in progress ends
  int failingStatusRequests = 0;
  std::optional<SimDisc> disc;  // the disc in the tray, also while the door is open
};

class SimDrive final : public Drive {
 public:
  // An empty drive with its door closed.
  SimDrive() = default;

  // A disc lies in the drive with the door closed, stopped at its start. It
  // replaces any disc that was there.
  void InsertDisc(SimDisc disc);
  // The door opens and the disc is taken away.
  void RemoveDisc();
  // The disc in the tray carries this CD-Text until it is taken out or
  // replaced (a disc comes in without any); nothing without a disc.
  void SetCdText(std::optional<CdText> text);
  // The next `count` status requests fail (a count below 1 ends the failures).
  void FailStatusRequests(int count) noexcept;
  // How long a seek takes: the drive reports DriveMode::Seeking for that long
  // and then stands stopped at the target. 0, the default, seeks at once, as
  // the player expects of a drive.
  void SetSeekDuration(std::int64_t periodMs) noexcept { seekDurationMs_ = periodMs > 0 ? periodMs : 0; }
  // The state as of now on the clock.
  [[nodiscard]] SimDriveState State();
  // Keeps the log from now on (off by default: the player keeps none).
  void KeepLog(bool keep) noexcept { keepLog_ = keep; }
  // One line for every request the drive was given, in order. When it reaches
  // kMaxLogLines the older half goes, so it always holds the latest requests.
  static constexpr std::size_t kMaxLogLines = 10000;
  [[nodiscard]] const std::vector<std::string>& Log() const noexcept { return log_; }
  void ClearLog() noexcept { log_.clear(); }

  [[nodiscard]] std::optional<DriveStatus> QueryStatus() override;
  [[nodiscard]] std::optional<DiscContents> Contents() override;
  // Track k starts at the sum of the lengths before it (track 1 at sector 0)
  // and the lead-out lies at the disc's length; every track is audio.
  [[nodiscard]] std::optional<DiscIdentity> Identity() override;
  [[nodiscard]] DriveError Play(std::optional<Frames> from, Frames to) override;
  [[nodiscard]] DriveError Pause() override;
  [[nodiscard]] DriveError Stop() override;
  [[nodiscard]] DriveError Seek(Frames position) override;
  [[nodiscard]] DriveError SetDoor(bool open) override;

 private:
  [[nodiscard]] bool MediaPresent() const noexcept { return !doorOpen_ && disc_.has_value(); }
  [[nodiscard]] DriveMode Mode() const noexcept;
  // Moves a playing position on, and ends a seek, as of the clock's present.
  void CatchUp() noexcept;
  void Note(std::string line);

  bool doorOpen_ = false;
  std::optional<SimDisc> disc_;
  std::optional<DiscContents> contents_;       // made from disc_
  std::optional<CdText> cdText_;               // of disc_
  DriveMode activeMode_ = DriveMode::Stopped;  // Stopped, Playing, Seeking or Paused while a medium is present
  Frames position_ = 0;
  Frames playTo_ = 0;
  Frames anchorPosition_ = 0;  // where the play in progress began
  std::int64_t anchorMs_ = 0;  // the clock when it began
  std::int64_t seekDurationMs_ = 0;
  std::int64_t seekEndMs_ = 0;  // when the seek in progress ends
  int failingStatusRequests_ = 0;
  bool keepLog_ = false;
  std::vector<std::string> log_;
};

// Registers `drive` as the driver "sim", handed out to every open of the device.
void RegisterSimDriver(std::shared_ptr<SimDrive> drive);
// Makes an empty simulated drive, registers it as "sim" and selects that driver.
[[nodiscard]] std::shared_ptr<SimDrive> InstallSimDrive();

// Contents of a simulated disc: track starts summed from the lengths.
[[nodiscard]] DiscContents ContentsOf(const SimDisc& disc);
// The identity of a simulated disc with this CD-Text, as SimDrive::Identity answers it.
[[nodiscard]] DiscIdentity IdentityOf(const SimDisc& disc, std::optional<CdText> cdText);

}  // namespace win::mci
