#include "engine/DiscState.h"
#include "platform/user/User.h"
#include "window/PlayerWindow.h"

void PlayerWindow::RunSetupCommand() {
  setupOpen = 1;
  setupOpen = 0;
  (void)win::InvalidateRect(Handle(), nullptr, win::FALSE);
}
