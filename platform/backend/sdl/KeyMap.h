#pragma once
// The desktop's keys as the virtual keys of the window manager.

#include <cstdint>

namespace win::sdl {

// The VK_ value of a desktop key code (an SDL key code), 0 for a key the
// program has no name for. Letters give their capital, digits their digit,
// the keypad's digits and Enter the main keyboard's.
[[nodiscard]] unsigned VirtualKeyFromKeycode(std::int32_t keycode) noexcept;

}  // namespace win::sdl
