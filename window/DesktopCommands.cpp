// The player's commands as the desktop gives them: the same commands as the
// face's, so that a key, a bus call and a button never differ.

#include "platform/user/User.h"
#include "window/DesktopLink.h"
#include "window/PlayerWindow.h"
#include "window/Settings.h"
#include "window/Volume.h"

void PlayerWindow::RunFaceCommand(std::int16_t command) {
  RunCommand(command);
  if (desktopLink_) desktopLink_->CommandRan(command);
}

void PlayerWindow::EndAsCloseZone() {
  if (ending_) return;
  ending_ = true;
  ShutdownCleanup();
  win::PostQuitMessage(0);
}

void PlayerWindow::SetRandomOrder(bool on) {
  if ((trackMode == 1) == on) return;
  // The mode button's steps, landing on the mode asked for.
  trackMode = on ? 1 : 0;
  PrepareOrder();
  (void)win::InvalidateRect(Handle(), nullptr, win::FALSE);
}

void PlayerWindow::Raise() {
  if (win::IsIconic(Handle()) != win::FALSE) (void)win::ShowWindow(Handle(), win::SW_RESTORE);
  (void)win::SetForegroundWindow(Handle());
  (void)win::SetFocus(Handle());
}

void PlayerWindow::SeekFromDesktop(std::int32_t seconds, bool relative) {
  SeekWithinTrack(seconds, relative);
  if (desktopLink_) desktopLink_->Jumped();
}

void PlayerWindow::SetVolumeFromDesktop(double gain) {
  playbackVolume = ClampVolume(gain);
  WriteVolume(playbackVolume, SettingsPath());
  ApplyVolume();
  DesktopChanged();
}

void EndRunningPlayer() {
  PlayerWindow* player = PlayerWindow::Instance();
  if (player == nullptr || player->Handle() == nullptr) {
    // Not set up yet (the welcome notice is up): the loops end, and the
    // window's destructor saves the settings as a system close would.
    win::PostQuitMessage(0);
    return;
  }
  player->EndAsCloseZone();
}
