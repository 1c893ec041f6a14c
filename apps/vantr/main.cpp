// vantr: the Vantor CD player.
//
// The backend is data: VANTR_BACKEND names it ("sdl", the desktop, unless
// told otherwise; "headless" runs without a screen, finds no input and ends).
// The CD device's driver is VANTR_DRIVER: "cdio" (the default) plays the
// drive or disc image that VANTR_CDROM names; "sim" is the simulated drive
// with a demo disc, for a machine with neither.

#include <cstdio>

#include "apps/vantr/DemoDrive.h"
#include "apps/vantr/ProgramStart.h"
#include "platform/backend/Registry.h"
#include "platform/bwcc/Bwcc.h"
#include "names/LookupSettings.h"
#include "platform/gdi/FontConfig.h"
#include "platform/mci/Mci.h"
#include "platform/mci/drivers/cdio/CdioDrive.h"
#include "platform/user/User.h"
#include "window/PlayerApp.h"

int main() {
  // The first paint needs the installed fonts; they are looked up meanwhile.
  win::gdi::PrepareInstalledFonts();
  const std::unique_ptr<win::backend::Backend> backend = win::backend::CreateBackendFromEnvironment("sdl");
  if (backend == nullptr) {
    std::fprintf(stderr, "vantr: the player cannot start without a desktop\n");
    return 1;
  }
  win::bwcc::InstallMessageBox();
  win::mci::cdio::RegisterCdioDriver(backend->Sound());
  RegisterDemoDrive();
  // The player on the desktop looks names up online and in the user's files.
  names::SetLookupDefaults(names::LookupDefaults::Desktop);
  RegisterProgramResources();
  PlayerApp application(win::SW_SHOWNORMAL);
  const int code = application.Run();
  // The drive ends (its sound stream given back, its tray free) while the
  // desktop whose sound service it uses is still there.
  win::mci::CloseAllDevices();
  return code;
}
