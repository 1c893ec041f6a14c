#pragma once
// A key of the program as the accessibility bus's device event controller
// hears it: the X11 key symbol and hardware key code of the key (a screen
// reader matches its commands against them), the modifiers as X11's mask, the
// text of the key.

#include <cstdint>
#include <string>

#include "platform/user/WindowWatch.h"

namespace a11y {

struct KeyEvent {
  std::uint32_t type = 0;  // 0 pressed, 1 released
  std::int32_t keysym = 0;
  std::uint32_t keycode = 0;    // the hardware code of a standard PC keyboard under X11; 0 unknown
  std::uint32_t modifiers = 0;  // X11: 1 Shift, 4 Control, 8 Alt
  std::int32_t timestampMs = 0;
  std::string text;  // "a", "A", "Tab", "F2"
  bool isText = false;
};

[[nodiscard]] KeyEvent KeyEventOf(const win::user::KeyNote& key, std::int32_t timestampMs);

}  // namespace a11y
