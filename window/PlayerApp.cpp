#include "window/PlayerApp.h"

#include "platform/kernel/MessageBoxHook.h"
#include "platform/user/User.h"
#include "window/AccessFace.h"
#include "window/DesktopLink.h"
#include "window/PlayerWindow.h"

PlayerApp::PlayerApp(int showCommand) : owl::TApplication(kProgramCaption, showCommand) {}

void PlayerApp::InitApplication() { firstInstance = 1; }

void PlayerApp::InitInstance() {
  if (firstInstance == 0) {
    win::ShowMessageBox(nullptr, kAlreadyRunningText, kProgramCaption, win::MB_OK | win::MB_ICONEXCLAMATION);
    win::PostQuitMessage(1);
  }
  owl::TApplication::InitInstance();
}

void PlayerApp::InitMainWindow() {
  if (firstInstance == 0) {
    return;
  }
  // The screen reader hears the player from its first window on (the welcome
  // notice of a first run comes before the face).
  if (SessionBusWanted()) StartAccessLink();
  auto* window = new PlayerWindow(nullptr, kProgramCaption);
  window->attr.style = win::WS_POPUP;
  SetMainWindow(window);
}
