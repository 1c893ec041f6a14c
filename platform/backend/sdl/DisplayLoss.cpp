#include "platform/backend/sdl/DisplayLoss.h"

#include <X11/Xlib.h>

#include <cstdlib>
#include <utility>

namespace win::sdl {

namespace {

std::function<void()>& Handler() {
  static std::function<void()> handler;
  return handler;
}

// Xlib calls this on the thread whose X request failed, the program's, and
// ends the process when it returns: the program's end runs here, once, and
// the status is that of an orderly end.
int DisplayLost(Display* /*display*/) {
  const std::function<void()> handler = std::exchange(Handler(), nullptr);
  if (handler) handler();
  std::_Exit(0);
}

}  // namespace

void SetDisplayLossHandler(std::function<void()> handler) { Handler() = std::move(handler); }

void WatchDisplayLoss() { (void)XSetIOErrorHandler(&DisplayLost); }

}  // namespace win::sdl
