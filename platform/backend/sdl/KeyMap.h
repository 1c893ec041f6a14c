#pragma once
// The desktop's keys as the virtual keys of the window manager.

#include <cstdint>

namespace win::sdl {

// The VK_ value of a desktop key code (an SDL key code), 0 for a key the
// program has no name for. Letters give their capital, digits their digit,
// the keypad's digits and Enter the main keyboard's.
[[nodiscard]] unsigned VirtualKeyFromKeycode(std::int32_t keycode) noexcept;

// Whether text typed while these desktop modifiers (SDL's KMOD_ bits) are
// held is typed text. With an Alt key held a letter is a mnemonic or a menu
// key, never a character. AltGr, which makes characters on many keyboards,
// comes from the desktop as the mode key, not as Alt, and stays typing.
[[nodiscard]] bool IsTyping(std::uint16_t modifiers) noexcept;

}  // namespace win::sdl
