/*
 * Defines the program-wide picture values and restores their starting values on request.
 */
#include "window/SkinGlobals.h"

namespace skin {

double gamma = 1.0;
win::COLORREF textColour = 0;

}  // namespace skin

std::uint8_t titleAlive = 0;

void ResetSkinGlobals() noexcept {
  skin::gamma = 1.0;
  skin::textColour = 0;
  titleAlive = 0;
}
