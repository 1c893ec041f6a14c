#pragma once

#include "tools/artpaint/Image.h"

namespace art {

inline constexpr int titleWidth = 300;
inline constexpr int titleHeight = 200;

// Paints the title picture: the name set large over a disc, with the bottom
// band left black for the version text the program draws 20 pixels above
// the bottom edge.
[[nodiscard]] Image PaintTitle();

}  // namespace art
