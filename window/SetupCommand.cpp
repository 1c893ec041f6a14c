#include "dialogs/SetupDialog.h"
#include "engine/DiscState.h"
#include "platform/owl/Application.h"
#include "platform/user/User.h"
#include "window/PlayerWindow.h"

void PlayerWindow::RunSetupCommand() {
  setupOpen = 1;
  // The poll reaches the dialog through setupDialog while it runs; the timer
  // keeps firing under the modal loop.
  auto* dialog = new SetupDialog(this);
  setupDialog = dialog;
  if (owl::TApplication* application = owl::GetApplication()) {
    (void)application->ExecDialog(dialog);
  } else {
    delete dialog;
  }
  setupDialog = nullptr;
  setupOpen = 0;
  (void)win::InvalidateRect(Handle(), nullptr, win::FALSE);
}
