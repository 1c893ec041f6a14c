// vantr: the Vantor CD player.
//
// The player runs on the desktop backend ("sdl") unless VANTR_BACKEND names
// another; where no desktop can be had it runs headless, finds no input to
// wait for, and ends. The drive is the one the environment names
// (VANTR_CDROM, VANTR_DRIVER).

#include <cstdio>
#include <memory>

#include "apps/vantr/ProgramStart.h"
#include "platform/backend/Registry.h"
#include "platform/backend/headless/Headless.h"
#include "platform/bwcc/Bwcc.h"
#include "platform/mci/drivers/cdio/CdioDrive.h"
#include "platform/user/User.h"
#include "window/PlayerApp.h"

int main() {
  std::unique_ptr<win::backend::Backend> backend = win::backend::CreateBackendFromEnvironment("sdl");
  if (!backend) {
    std::fprintf(stderr, "vantr: no desktop to show the player on; running headless\n");
    backend = win::backend::CreateBackend("headless");
  }
  if (win::headless::HeadlessBackend* headless = win::headless::Current()) {
    // The headless backend records message boxes; they are shown as the
    // custom-control library's boxes all the same.
    headless->SetMessageBoxPresenter(&win::bwcc::MessageBox);
  } else {
    win::bwcc::InstallMessageBox();
  }
  win::mci::cdio::RegisterCdioDriver();
  RegisterProgramResources();
  PlayerApp application(win::SW_SHOWNORMAL);
  return application.Run();
}
