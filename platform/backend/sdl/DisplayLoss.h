#pragma once
// The desktop's display connection going away (the X server ending with the
// session). Xlib then ends the process at once; the handler set here runs
// first, on the program's thread, and the process then ends with status 0.

#include <functional>

namespace win::sdl {

// Set once by the program (nullptr: none); called at most once.
void SetDisplayLossHandler(std::function<void()> handler);

// Watches the X display that SDL opened, when SDL runs on X11. The one file
// that knows Xlib.
void WatchDisplayLoss();

}  // namespace win::sdl
