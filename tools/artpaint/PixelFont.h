#pragma once

// Two small pixel faces for the legends printed on the pictures: 5 × 7 capitals
// and 3 × 5 capitals with digits. They are drawn pixel for pixel, so that they
// stay crisp at every whole scale.

#include "tools/artpaint/Image.h"

#include <string_view>

namespace art {

enum class PixelFace { Caps5x7, Tiny3x5 };

// The width in pixels of `text` with `spacing` empty columns between letters.
[[nodiscard]] int TextWidth(PixelFace face, std::string_view text, int spacing = 1);
// Draws `text` with its top-left corner at (x, y). Letters the face lacks are
// left out as blanks of a letter's width.
void DrawText(Image& image, PixelFace face, int x, int y, std::string_view text, Rgb colour, int spacing = 1);

}  // namespace art
