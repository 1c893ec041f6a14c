#pragma once
// The short sounds of MessageBeep, made as samples.

#include <cstdint>
#include <vector>

#include "platform/Types.h"

namespace win::sdl {

inline constexpr int kToneRate = 22050;  // samples a second, one channel

// The samples (signed 16-bit, mono, kToneRate a second) of the beep of `type`:
// a short tone that rises from silence and falls back to it, lower for
// MB_ICONHAND than for the others, never louder than a third of full scale.
[[nodiscard]] std::vector<std::int16_t> BeepTone(UINT type);

}  // namespace win::sdl
