#pragma once
// The fixed layout of the face: the title's clipping rectangle, the ten button
// rectangles, and the zones of the top strip that stand in for a window frame.
// Face coordinates are client pixels from the top-left corner of the skin; they
// do not depend on the size of the skin picture.

#include <array>
#include <cstdint>

#include "platform/Types.h"

struct ButtonRect {
  std::uint16_t left;
  std::uint16_t top;
  std::uint16_t right;
  std::uint16_t bottom;
};

inline constexpr int kButtonCount = 10;

// Entry 0 clips the title text; entries 1..10 are the face buttons, whose
// numbers are the command numbers of the engine.
inline constexpr std::array<ButtonRect, kButtonCount + 1> buttonRects = {{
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

// The button under the client point (x, y): 1..10, or 0 for none. A point on a
// rectangle's edge belongs to no button; the coordinates are compared as
// unsigned 16-bit values, so a point left of or above the window hits nothing.
[[nodiscard]] std::int16_t HitTestButton(std::int16_t x, std::int16_t y) noexcept;

// The focus mark of button 1..10: two nested one-pixel frames drawn on the
// button's picture, the outer in the colour of the face's texts and the inner
// black, so that one of them stands out on any skin. They lie two and three
// pixels inside the picture (46 x 24 from the rectangle's top-left corner)
// and, when `pressed`, one pixel right and down with it, always within the
// block that a button look copies, so that every look drawn over them
// replaces them. Empty rectangles for any other button.
struct FocusMarkFrames {
  win::RECT outer;
  win::RECT inner;
};
[[nodiscard]] FocusMarkFrames FocusMarkAt(std::int16_t button, bool pressed) noexcept;

// What a press in the top strip of the face does. Points that are in none of
// the three zones go on to the button hit test.
enum class FaceZone : std::uint8_t { Drag, Close, Minimise, Buttons };

// The zone of the client point (x, y) on a face `windowWidth` pixels wide. The
// columns x = 20 and x = width - 20 of the strip belong to no zone, and the
// strip ends above y = 16.
[[nodiscard]] FaceZone ZoneAt(std::int16_t x, std::int16_t y, std::int32_t windowWidth) noexcept;

// The drag strip of a window placed at (left, top) with the given size, in
// screen coordinates; empty when the window is too narrow to have one.
[[nodiscard]] win::RECT DragStripAt(std::int32_t left, std::int32_t top, std::int32_t width) noexcept;

// Where the face starts: the saved position (openX, openY), taken as 16-bit
// values, unless not one pixel of the drag strip would lie on the screen (a
// position saved on a monitor that has gone). Such a window could never be
// grabbed again, so it starts at (30, 30) instead. A window partly off the
// screen keeps its position. A face too narrow for a drag strip is judged by
// its top band of 16 rows; one of width 0 keeps its position.
[[nodiscard]] win::POINT StartPosition(std::int32_t openX, std::int32_t openY, std::int32_t width,
                                       const win::RECT& screen) noexcept;

// The default start position of the face.
inline constexpr win::POINT kDefaultStart{30, 30};
