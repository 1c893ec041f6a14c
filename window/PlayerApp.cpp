#include "window/PlayerApp.h"

#include "platform/kernel/MessageBoxHook.h"
#include "platform/user/User.h"
#include "window/AccessFace.h"
#include "window/DesktopLink.h"
#include "window/PlayerWindow.h"

PlayerApp::PlayerApp(int showCommand) : owl::TApplication(kProgramCaption, showCommand) {}

void PlayerApp::InitApplication() { firstInstance = 1; }

PlayerApp::~PlayerApp() { StopAccessLink(); }

void PlayerApp::InitInstance() {
  // The screen reader hears the program from its first window on: the
  // message box of a later instance, the welcome notice of a first run.
  if (SessionBusWanted()) StartAccessLink();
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
  auto* window = new PlayerWindow(nullptr, kProgramCaption);
  window->attr.style = win::WS_POPUP;
  SetMainWindow(window);
}
