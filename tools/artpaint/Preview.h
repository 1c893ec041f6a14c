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

// What the face shows at one moment.
struct FaceSample {
    const char* track;  // two digits
    const char* time;   // six characters
    bool remaining;     // legend A
    bool wholeDisc;     // legend C instead of B
    char status;        // '@', 'A', 'B' or 0
    char order;         // 'C', 'D', 'E' or 0
    const char* title;
};

// A playing disc: track 07, "003:25", remaining track time, normal order.
inline constexpr FaceSample playingSample = {"07", "003:25", true, false, '@', 'C', "DEMO DISC - MORNING PIECE"};
// A new disc stopped at its start, whole-disc time, random order.
inline constexpr FaceSample stoppedSample = {"01", "042:17", false, true, 'B', 'D', "UNKNOWN CD"};

// Draws the sample's texts as the player draws them.
void LightFace(Image& face, const FaceFonts& fonts, const FaceSample& sample);
// Every button in its pressed look, as the face draws it: 48 × 24 pixels of
// the skin from one pixel up and left of the button's corner.
[[nodiscard]] Image PressAll(const Image& skin);
// Draws the version text white on black cells, centred 20 pixels above the bottom.
void LightTitle(Image& title);

}  // namespace art
