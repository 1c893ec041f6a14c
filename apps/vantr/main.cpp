// vantr: the Vantor CD player.
//
// The backend is data: VANTR_BACKEND names it ("sdl", the desktop, unless
// told otherwise; "headless" runs without a screen on the machine's clock,
// playing and answering the session bus until it is told to end, its boxes
// and the welcome notice written on standard error and answered with OK).
// The CD device's driver is VANTR_DRIVER: "cdio" (the default) plays the
// drive or disc image given on the command line (`vantr [SOURCE]`), else the
// one VANTR_CDROM names; "sim" is the simulated drive with a demo disc, for a
// machine with neither. A SOURCE given while a player runs goes to that
// player, which changes its disc, and this start ends.

#include <cstdio>
#include <string>

#include "apps/vantr/CommandLine.h"
#include "apps/vantr/DemoDrive.h"
#include "apps/vantr/HandOver.h"
#include "apps/vantr/LeanMemory.h"
#include "apps/vantr/ProgramStart.h"
#include "names/LookupSettings.h"
#include "platform/backend/Registry.h"
#include "platform/backend/headless/Headless.h"
#include "platform/bwcc/Bwcc.h"
#include "platform/gdi/FontConfig.h"
#include "platform/kernel/SessionSignals.h"
#include "platform/mci/DriverRegistry.h"
#include "platform/mci/Mci.h"
#include "platform/mci/drivers/cdio/CdioDrive.h"
#include "platform/user/LoopTasks.h"
#include "platform/user/User.h"
#include "window/DesktopLink.h"
#include "window/PlayerApp.h"
#include "window/PlayerWindow.h"
#include "window/Screenless.h"

int main(int argc, char** argv) {
  KeepMemoryLean();
  const CommandLine line = ReadCommandLine(argc, argv);
  if (!line.valid) {
    std::fprintf(stderr, "vantr: %s\nusage: vantr [SOURCE]   (a CD drive, a disc image, or a file:// or cdda:// URI)\n",
                 line.why.c_str());
    return 2;
  }
  if (line.source) {
    std::string why;
    switch (HandToRunningPlayer(*line.source, why)) {
      case HandOver::Done:
        return 0;
      case HandOver::Refused:
        std::fprintf(stderr, "vantr: the running player cannot open %s: %s\n",
                     line.source->empty() ? "the CD drive" : line.source->c_str(), why.c_str());
        return 1;
      case HandOver::NoPlayer:
        break;
    }
    win::mci::SetGivenSource(*line.source);
  }
  // The end of the session (a logout's SIGTERM, Ctrl+C, a lost terminal) ends
  // the player as its close zone does, from the player's own loop. Blocked
  // first: every thread made later keeps these signals blocked.
  win::BlockSessionSignals();
  const std::unique_ptr<win::backend::Backend> backend = win::backend::CreateBackendFromEnvironment("sdl");
  if (backend == nullptr) {
    std::fprintf(stderr, "vantr: the player cannot start without a desktop\n");
    return 1;
  }
  // The player's own threads come once the desktop is up. While the desktop
  // starts, it reads its input method's tables character by character, and
  // the C library locks every such read once a second thread exists: 4 ms
  // more before the first face.
  const win::SessionSignals signals([](int /*signal*/) { win::user::RunOnLoop(&EndRunningPlayer); });
  // The first paint needs the installed fonts: the answers of the last run,
  // while the fonts and their configuration are as they were then, else
  // fontconfig's, looked up meanwhile.
  win::gdi::PrepareInstalledFonts(names::UserCacheDirectory() + "fonts");
  // With no screen no one could see or close a box: each is written on
  // standard error and answered as OK would, and the player goes on.
  if (win::headless::Current() != nullptr) {
    AnswerBoxesOnStandardError();
  } else {
    win::bwcc::InstallMessageBox();
  }
  win::mci::cdio::RegisterCdioDriver(backend->Sound());
  RegisterDemoDrive();
  // The player on the desktop looks names up online and in the user's files.
  names::SetLookupDefaults(names::LookupDefaults::Desktop);
  RegisterProgramResources();
  SetSessionBusWanted(true);
  // The display gone, the loop cannot run again: the close zone's clean-up
  // (the settings) runs where the loss was found.
  win::backend::SetDisplayLossHandler([] {
    if (PlayerWindow* player = PlayerWindow::Instance(); player != nullptr && player->Handle() != nullptr) {
      player->ShutdownCleanup();
    }
  });
  PlayerApp application(win::SW_SHOWNORMAL);
  const int code = application.Run();
  // The drive ends (its sound stream given back, its tray free) while the
  // desktop whose sound service it uses is still there.
  win::mci::CloseAllDevices();
  return code;
}
