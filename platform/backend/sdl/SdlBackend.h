#pragma once
// The desktop backend: every top-level window of the program is a window of
// the desktop (through SDL2), painted from the window manager's surfaces at an
// integer scale, with the desktop's mouse, keyboard, clipboard and sound.
//
// Environment: VANTR_SCALE forces the scale (1, 2 or 3); VANTR_SDL_REPORT=1
// names the video driver SDL chose on standard error, and says when the
// program's main window was first painted.

#include <memory>

#include "platform/backend/Backend.h"

namespace win::sdl {

// Starts SDL's video and makes the backend, installed with
// win::user::SetBackend for its lifetime; its clipboard is the desktop's. nullptr (with the reason on standard error)
// when there is no desktop to show windows on.
[[nodiscard]] std::unique_ptr<backend::Backend> CreateSdlBackend();

}  // namespace win::sdl
