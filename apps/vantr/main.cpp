// vantr: the Vantor CD player.
//
// Until the desktop backend exists, the player runs on the headless backend:
// it starts, finds no input to wait for, and ends.

#include "apps/vantr/ProgramStart.h"
#include "platform/backend/headless/Headless.h"
#include "platform/bwcc/Bwcc.h"
#include "platform/user/User.h"
#include "window/PlayerApp.h"

int main() {
  win::headless::HeadlessBackend backend;
  backend.SetMessageBoxPresenter(&win::bwcc::MessageBox);
  RegisterProgramResources();
  PlayerApp application(win::SW_SHOWNORMAL);
  return application.Run();
}
