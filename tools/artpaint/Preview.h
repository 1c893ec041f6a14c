#pragma once

// Views of the pictures for a person to look at: the face with sample texts
// drawn the way the player draws them, lit on black cells.

#include "tools/artpaint/Image.h"
#include "tools/artpaint/Quantise.h"
#include "tools/artpaint/SkinPainter.h"

#include <cstdint>
#include <vector>

namespace art {

struct FaceFonts {
    fontc::BdfFont large, small;
    IndicatorFonts indicators;
};

[[nodiscard]] Image FromIndexed(const IndexedPicture& picture);
// Opaque 0xAARRGGBB pixels, enlarged by a whole factor with nearest neighbours.
[[nodiscard]] std::vector<std::uint32_t> ToArgb(const Image& image, int scale);

// Draws a playing disc's texts: track 07, "003:25", remaining track time,
// playing, normal order, and a title in the title strip.
void LightFace(Image& face, const FaceFonts& fonts);
// Every button in its pressed look, as the face draws it: 48 × 24 pixels of
// the skin from one pixel up and left of the button's corner.
[[nodiscard]] Image PressAll(const Image& skin);
// Draws the version text white on black cells, centred 20 pixels above the bottom.
void LightTitle(Image& title);

}  // namespace art
