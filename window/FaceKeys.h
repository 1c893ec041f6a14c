#pragma once
// The keyboard of the face: each key stands for one face button, so that it
// runs that button's command and shows that button pressed while it is down.

#include <cstdint>

#include "platform/Types.h"

// What a key does on the face: button 1..10, kCloseKey for the close zone,
// 0 for nothing. `control`: a Ctrl key is held.
inline constexpr std::int16_t kCloseKey = -1;
[[nodiscard]] std::int16_t FaceKeyButton(win::UINT virtualKey, bool control) noexcept;
