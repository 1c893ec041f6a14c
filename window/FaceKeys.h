#pragma once
// The keyboard of the face: each key stands for one face button, so that it
// runs that button's command and shows that button pressed while it is down.

#include <cstdint>

#include "platform/Types.h"

// What a key does on the face: button 1..10, kCloseKey for the close zone,
// 0 for nothing. `control`: a Ctrl key is held.
inline constexpr std::int16_t kCloseKey = -1;
[[nodiscard]] std::int16_t FaceKeyButton(win::UINT virtualKey, bool control) noexcept;

// The keys that work the keyboard focus of the face (FaceFocus.h): Tab moves
// it on, Shift+Tab back, Enter presses the focused button. With Ctrl held
// they are not the face's.
enum class FocusKey : std::uint8_t { None, Next, Previous, Press };
[[nodiscard]] FocusKey FaceFocusKey(win::UINT virtualKey, bool shift, bool control) noexcept;
