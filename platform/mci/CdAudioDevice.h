#pragma once
// One open "cdaudio" device: its time format and the drive behind it. It turns
// each request into calls of the drive and the drive's answers into MCI values.

#include <memory>

#include "platform/mci/Drive.h"
#include "platform/mci/Mci.h"

namespace win::mci {

class CdAudioDevice {
 public:
  explicit CdAudioDevice(std::shared_ptr<Drive> drive) noexcept : drive_(std::move(drive)) {}

  // Each returns 0 or an MCIERR_ number; a failing request changes no block field.
  [[nodiscard]] MCIERROR Set(DWORD flags, const MCI_SET_PARMS& block);
  [[nodiscard]] MCIERROR Status(DWORD flags, MCI_STATUS_PARMS& block);
  [[nodiscard]] MCIERROR Play(DWORD flags, const MCI_PLAY_PARMS& block);
  [[nodiscard]] MCIERROR Seek(DWORD flags, const MCI_SEEK_PARMS& block);
  [[nodiscard]] MCIERROR Pause();
  [[nodiscard]] MCIERROR Stop();
  // The drive's identity of its disc (platform/mci/DeviceIdentity.h).
  [[nodiscard]] std::optional<DiscIdentity> Identity() { return drive_->Identity(); }
  // The drive's loudness (platform/mci/DeviceIdentity.h). The device keeps
  // it, so a disc put in later (InsertWaiting) plays as loud.
  [[nodiscard]] bool SetVolume(double gain) {
    volume_ = gain;
    return drive_->SetVolume(gain);
  }

  // Changing the disc (platform/mci/DeviceSource.h): the drive in use stops
  // and goes, the device answers as an empty drive with its door open, and
  // `next` waits until InsertWaiting puts it in.
  void TakeOutFor(std::shared_ptr<Drive> next);
  // Puts the waiting drive in; false when none waits.
  bool InsertWaiting();

 private:
  // The answer to a status item, or an error.
  struct Answer {
    MCIERROR error = 0;
    DWORD value = 0;
  };
  [[nodiscard]] Answer StatusAnswer(DWORD flags, const MCI_STATUS_PARMS& block, const DriveStatus& status);
  [[nodiscard]] Answer DiscAnswer(DWORD flags, const MCI_STATUS_PARMS& block, Frames position);
  // A time value of the request (in the device's format, or TMSF when
  // `asTrack`) as a position on `disc`.
  [[nodiscard]] std::optional<Frames> ToFrames(const DiscContents& disc, DWORD value, bool asTrack) const;
  [[nodiscard]] DWORD FromFrames(const DiscContents& disc, Frames position) const;

  std::shared_ptr<Drive> drive_;
  std::shared_ptr<Drive> waiting_;  // the disc to go in next, while the tray stands empty
  std::optional<double> volume_;     // the loudness last asked for; none: each drive its own
  DWORD timeFormat_ = MCI_FORMAT_MSF;
};

// The MCI error of a drive's failure (0 for none).
[[nodiscard]] MCIERROR ToMciError(DriveError error) noexcept;
// The MCI_MODE_ value of a drive mode.
[[nodiscard]] DWORD ToMciMode(DriveMode mode) noexcept;

}  // namespace win::mci
