#pragma once

// The face's fixed layout in face (window) pixels, which the skin's picture
// must match: the button rectangles, the display's text positions and the
// zones of the top strip.

#include <array>

namespace art {

struct Box {
    int left, top, right, bottom;
};

// The skin is wider and taller than the layout needs, so that the display
// panel and the button tray keep a margin on every side.
inline constexpr int skinWidth = 337;
inline constexpr int skinHeight = 152;

// Buttons 1..10 (index 0 unused), as (left, top, right, bottom).
inline constexpr std::array<Box, 11> buttonRects = {{
    {77, 64, 324, 78},
    {11, 93, 57, 118},
    {11, 121, 57, 146},
    {59, 93, 105, 118},
    {59, 121, 105, 146},
    {107, 93, 153, 118},
    {107, 121, 153, 146},
    {156, 93, 201, 118},
    {156, 121, 201, 146},
    {204, 93, 249, 118},
    {204, 121, 249, 146},
}};

// A button's key cap: the pressed look copies 48 × 24 pixels from one pixel
// up and left, so the cap is 46 × 24 and everything one pixel around it is
// the dark tray, which then shows as the shadow of the sunken key.
inline constexpr int capWidth = 46;
inline constexpr int capHeight = 24;

// The black glass of the display: every text of the face is drawn inside it.
inline constexpr Box glass = {13, 32, 324, 82};

// The top strip that moves the window; the close zone is x < 20 and the
// minimise zone x > width - 20, both with y < 16.
inline constexpr int dragStripHeight = 16;

}  // namespace art
