#pragma once

#include "tools/artpaint/Image.h"
#include "tools/fontc/FontCompiler.h"

namespace art {

// The two indicator faces of the display, whose glyphs the skin shows unlit
// where the face draws them lit.
struct IndicatorFonts {
    fontc::BdfFont track;
    fontc::BdfFont icons;
};

// Paints the player's face: the drag strip, the display glass, the button tray
// with its ten keys, and the name plate.
[[nodiscard]] Image PaintSkin(const IndicatorFonts& fonts);

// Draws the lit pixels of one glyph of `font` with its cell's top-left corner
// at (x, y); nothing when the font lacks the character.
void DrawGlyph(Image& image, const fontc::BdfFont& font, char code, int x, int y, Rgb colour);

}  // namespace art
