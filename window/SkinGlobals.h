#pragma once
// The program-wide values that go with the pictures: the brightness factor read
// from the settings and the colour of the face's texts made from it, and the
// flag that is up while the title window shows its picture. They live in the
// program's one record of globals (state/ProgramState.h).

#include <cstdint>

#include "platform/Types.h"

namespace skin {

// The brightness factor of the palettes and of textColour; 1.0 by default.
extern double& gamma;
// The colour of every text on the face (0x00BBGGRR).
extern win::COLORREF& textColour;

}  // namespace skin

// 1 from the title window's set-up until its picture is freed; while it is 1
// the face ignores presses.
extern std::uint8_t& titleAlive;
