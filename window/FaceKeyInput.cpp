// The keyboard on the face: each key is one of the face's buttons.

#include "platform/user/User.h"
#include "window/FaceKeys.h"
#include "window/PlayerWindow.h"
#include "window/SkinGlobals.h"

void PlayerWindow::WMKeyDown(owl::TMessage& message) {
  const bool control = win::GetKeyState(win::VK_CONTROL) < 0;
  if (!OnKeyDown(static_cast<win::UINT>(message.wParam), control)) DefWndProc(message);
}

bool PlayerWindow::OnKeyDown(win::UINT virtualKey, bool control) {
  const std::int16_t button = FaceKeyButton(virtualKey, control);
  if (button == 0) return false;
  // While the title window is up the face does not react, as with presses.
  if (titleAlive == 1) return true;
  if (button == kCloseKey) {
    EndAsCloseZone();
    return true;
  }
  // A button the mouse holds, or another key's, keeps the face; a key held
  // down repeats its press without effect.
  if (buttonPressed != 0 || keyButton_ != 0) return true;
  keyButton_ = button;
  DrawButtonLook(button, 1);
  return true;
}

void PlayerWindow::OnKeyUp(win::UINT virtualKey) {
  if (keyButton_ == 0) return;
  const std::int16_t released = FaceKeyButton(virtualKey, false);
  const std::int16_t withControl = FaceKeyButton(virtualKey, true);
  if (released != keyButton_ && withControl != keyButton_) return;
  // As with a click, the button stays pressed while its command runs.
  const std::int16_t button = keyButton_;
  RunFaceCommand(button);
  DrawButtonLook(button, 2);
  keyButton_ = 0;
}
