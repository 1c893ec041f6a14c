#include "platform/user/User.h"
#include "window/FaceFocus.h"
#include "window/FaceLayout.h"
#include "window/PlayerWindow.h"
#include "window/SkinGlobals.h"

void PlayerWindow::WMLButtonDown(owl::TMessage& message) { OnLeftButtonDown(message.X(), message.Y()); }
void PlayerWindow::WMLButtonUp(owl::TMessage& message) { OnLeftButtonUp(message.X(), message.Y()); }
void PlayerWindow::WMMouseMove(owl::TMessage& message) { OnMouseMove(message.X(), message.Y()); }

void PlayerWindow::OnLeftButtonDown(std::int16_t x, std::int16_t y) {
  // While the title window is up the face does not react to presses.
  if (titleAlive == 1) {
    return;
  }
  // A press is the mouse again: the focus mark goes, the focus stays.
  ShowFaceFocusMark(false);
  win::RECT rect{};
  (void)win::GetWindowRect(Handle(), &rect);
  switch (ZoneAt(x, y, rect.right - rect.left)) {
    case FaceZone::Drag: {
      dragging = 1;
      win::POINT mouse{x, y};
      (void)win::ClientToScreen(Handle(), &mouse);
      dragMouseStart = mouse;
      dragWindowStart = {rect.left, rect.top};
      (void)win::SetCapture(Handle());
      return;
    }
    case FaceZone::Close:
      EndAsCloseZone();
      return;
    case FaceZone::Minimise:
      (void)win::ShowWindow(Handle(), win::SW_MINIMIZE);
      return;
    case FaceZone::Buttons:
      break;
  }
  if (buttonPressed != 0) {
    return;
  }
  const std::int16_t button = HitTestButton(x, y);
  if (button == 0) {
    return;
  }
  buttonPressed = 1;
  pressedButton = button;
  DrawButtonLook(button, 1);
}

void PlayerWindow::OnMouseMove(std::int16_t x, std::int16_t y) {
  if (buttonPressed != 0 && HitTestButton(x, y) != pressedButton) {
    // The mouse left the held button; coming back does not press it again.
    DrawButtonLook(pressedButton, 2);
    buttonPressed = 0;
    pressedButton = 0;
    return;
  }
  if (dragging == 0) {
    return;
  }
  win::POINT mouse{x, y};
  (void)win::ClientToScreen(Handle(), &mouse);
  const std::int32_t left = dragWindowStart.x + (mouse.x - dragMouseStart.x);
  const std::int32_t top = dragWindowStart.y + (mouse.y - dragMouseStart.y);
  // The window follows the mouse with no limit to the screen; the position
  // goes to the platform as 16-bit values.
  (void)win::SetWindowPos(Handle(), nullptr, static_cast<std::int16_t>(left), static_cast<std::int16_t>(top), 0, 0,
                          win::SWP_NOSIZE | win::SWP_NOZORDER);
}

void PlayerWindow::OnLeftButtonUp(std::int16_t x, std::int16_t y) {
  if (buttonPressed != 0) {
    // The button stays shown pressed while its command runs, a modal dialog
    // included.
    if (HitTestButton(x, y) == pressedButton) {
      RunFaceCommand(pressedButton);
    }
    DrawButtonLook(pressedButton, 2);
    buttonPressed = 0;
    pressedButton = 0;
    return;
  }
  if (dragging != 0) {
    dragging = 0;
    win::ReleaseCapture();
  }
}
