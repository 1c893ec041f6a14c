#pragma once
// The six repaint regions of the face. Each is stored relative to the display
// panel, whose origin is the face point (13, 32); the engine marks them for
// repainting when their values change.

#include <array>
#include <cstdint>

#include "platform/Types.h"

struct RegionRect {
  std::int16_t left;
  std::int16_t top;
  std::int16_t right;
  std::int16_t bottom;
};

inline constexpr int kRegionCount = 6;
inline constexpr int kPanelOriginX = 13;
inline constexpr int kPanelOriginY = 32;

// Regions 1..6 at index 0..5: track number, play-state icon, time readout,
// title line, time-mode indicators, track-mode indicators.
inline constexpr std::array<RegionRect, kRegionCount> regionRects = {{
    {26, 7, 57, 40},
    {150, 7, 209, 28},
    {64, 7, 140, 29},
    {64, 32, 312, 46},
    {1, 1, 22, 64},
    {210, 7, 269, 28},
}};

// The face rectangle (client coordinates) of region 1..6; an empty rectangle
// for any other number.
[[nodiscard]] constexpr win::RECT RegionOnFace(int region) noexcept {
  if (region < 1 || region > kRegionCount) {
    return {};
  }
  const RegionRect& stored = regionRects[static_cast<std::size_t>(region - 1)];
  return {stored.left + kPanelOriginX, stored.top + kPanelOriginY, stored.right + kPanelOriginX,
          stored.bottom + kPanelOriginY};
}
