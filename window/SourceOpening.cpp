// Opening a source while the player runs, the way the desktop opens files: a
// disc image dropped on the face, or a source the desktop hands over on the
// session bus. The drive takes its disc out and puts the new one in as a
// person changing discs would, so the engine reads it as any new disc.

#include <filesystem>
#include <memory>
#include <string>

#include "engine/DiscState.h"
#include "platform/base/Cp1252.h"
#include "platform/kernel/MessageBoxHook.h"
#include "platform/mci/DeviceSource.h"
#include "platform/mci/DriverRegistry.h"
#include "platform/user/User.h"
#include "window/PlayerWindow.h"

bool PlayerWindow::OpenSource(const std::string& source, std::string& why) {
  if (deviceId == 0) {
    // No drive could be opened at the start: the device opens now with this
    // source, which the driver hands it, and its first poll reads the disc.
    const std::shared_ptr<win::mci::Drive> drive = win::mci::MakeSelectedDriveFor(source, why);
    if (drive == nullptr) return false;
    OpenCdDevice();
    if (deviceId == 0) why = "no CD device can be opened";
    return deviceId != 0;
  }
  if (!win::mci::ChangeDiscSource(deviceId, source, why)) return false;
  discWaiting_ = true;
  return true;
}

void PlayerWindow::InsertWaitingDisc() {
  // The poll that has just run saw the tray empty: the one after it finds
  // the new disc. Earlier, both polls would see a disc and nothing new.
  if (!discWaiting_ || discStatus.mediaPresent != 0) return;
  discWaiting_ = false;
  (void)win::mci::InsertWaitingDisc(deviceId);
}

void PlayerWindow::OpenDroppedFile(const std::string& path) {
  std::string why;
  if (OpenSource(path, why)) return;
  // The drive keeps its disc; the person who dropped the file is told why.
  const std::string name = std::filesystem::path(path).filename().string();
  const std::string text = "Cannot open " + name + ": " + why;
  win::ShowMessageBox(Handle(), base::Cp1252FromUtf8(text, base::Cp1252Mode::Strict).bytes.c_str(), kProgramCaption,
                      win::MB_OK | win::MB_ICONEXCLAMATION);
}
