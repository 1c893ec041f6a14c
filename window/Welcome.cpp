#include <string>

#include "platform/kernel/Profile.h"
#include "platform/owl/Dialog.h"
#include "window/PlayerWindow.h"
#include "window/Screenless.h"
#include "window/Settings.h"

void PlayerWindow::ShowWelcomeOnce() {
  const std::string path = SettingsPath();
  if (win::GetPrivateProfileInt("General", "Welcomed", 0, path.c_str()) != 0) {
    return;
  }
  if (AnswersBoxesOnStandardError()) {
    // No one could see or close it: written out, it counts as shown.
    WriteUnseenDialog("welcome");
  } else {
    // The player window does not exist on the screen yet, so the notice has
    // no owner. Its result does not matter: it was shown.
    owl::TDialog notice(this, "welcome");
    (void)notice.Execute();
  }
  (void)win::WritePrivateProfileString("General", "Welcomed", "1", path.c_str());
}
