// The keyboard on the face: each key is one of the face's buttons, and Tab,
// Shift+Tab and Enter move the keyboard focus among them and press it.

#include "platform/user/User.h"
#include "window/FaceFocus.h"
#include "window/FaceKeys.h"
#include "window/PlayerWindow.h"
#include "window/SkinGlobals.h"

void PlayerWindow::WMKeyDown(owl::TMessage& message) {
  const bool control = win::GetKeyState(win::VK_CONTROL) < 0;
  const bool shift = win::GetKeyState(win::VK_SHIFT) < 0;
  if (!OnKeyDown(static_cast<win::UINT>(message.wParam), control, shift)) DefWndProc(message);
}

bool PlayerWindow::OnKeyDown(win::UINT virtualKey, bool control, bool shift) {
  const FocusKey focusKey = FaceFocusKey(virtualKey, shift, control);
  if (focusKey != FocusKey::None) return OnFocusKey(focusKey);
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
  heldByEnter_ = false;
  DrawButtonLook(button, 1);
  return true;
}

bool PlayerWindow::OnFocusKey(FocusKey key) {
  const std::int16_t focused = FaceFocusButton();
  // Enter before the focus is anywhere means nothing on the face, as it
  // always did.
  if (key == FocusKey::Press && focused == 0) return false;
  if (titleAlive == 1) return true;
  // While a button is held the focus stays with it; a held Enter repeats
  // without effect.
  if (buttonPressed != 0 || keyButton_ != 0) return true;
  if (key != FocusKey::Press) {
    SetFaceFocusButton(NextFaceFocus(focused, key == FocusKey::Previous));
    return true;
  }
  // Enter is the keyboard again: the mark comes back if a click had hidden it.
  ShowFaceFocusMark(true);
  keyButton_ = focused;
  heldByEnter_ = true;
  DrawButtonLook(focused, 1);
  return true;
}

void PlayerWindow::OnKeyUp(win::UINT virtualKey) {
  if (keyButton_ == 0) return;
  if (heldByEnter_) {
    if (virtualKey != static_cast<win::UINT>(win::VK_RETURN)) return;
  } else {
    const std::int16_t released = FaceKeyButton(virtualKey, false);
    const std::int16_t withControl = FaceKeyButton(virtualKey, true);
    if (released != keyButton_ && withControl != keyButton_) return;
  }
  // As with a click, the button stays pressed while its command runs.
  const std::int16_t button = keyButton_;
  RunFaceCommand(button);
  DrawButtonLook(button, 2);
  keyButton_ = 0;
  heldByEnter_ = false;
}

void PlayerWindow::RedrawFocusMark(std::int16_t before, std::int16_t after) {
  // A face without a picture shows no mark, and a focus move there is not
  // worth the beep that a look would sound.
  if (skin.bitmap == nullptr) return;
  const auto heldLook = [this](std::int16_t button) -> std::int16_t {
    const bool held = (buttonPressed != 0 && pressedButton == button) || keyButton_ == button;
    return held ? 1 : 2;
  };
  if (before != 0) DrawButtonLook(before, heldLook(before));
  if (after != 0) DrawButtonLook(after, heldLook(after));
}
