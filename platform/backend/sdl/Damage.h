#pragma once
// What of a window changed since it was last shown, and the copy of those
// pixels to the desktop at an integer scale. Pure code on surfaces.

#include <cstdint>
#include <vector>

#include "platform/Types.h"
#include "platform/gdi/Surface.h"

namespace win::sdl {

// The areas where `after` differs from `before`: bands of consecutive changed
// rows, each as wide as its changes. A size change (or an empty `before`)
// changes the whole of `after`; nothing changed gives no area.
[[nodiscard]] std::vector<RECT> ChangedAreas(const gdi::Surface& before, const gdi::Surface& after);

// The part of `source` from (`left`, `top`), `width` x `height`, as a surface of
// its own; parts beyond `source` are black.
[[nodiscard]] gdi::Surface Crop(const gdi::Surface& source, std::int32_t left, std::int32_t top, std::int32_t width,
                                std::int32_t height);

// Where the scaled pixels go: 32-bit 0x00RRGGBB pixels, `pitch` bytes a row.
struct PixelTarget {
  std::uint8_t* pixels = nullptr;
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::int32_t pitch = 0;
};

// Copies `area` of `source` to `target`, every pixel as a `scale` x `scale`
// block (nearest neighbour). Only what lies within both is written.
void CopyScaled(const gdi::Surface& source, RECT area, int scale, const PixelTarget& target) noexcept;

}  // namespace win::sdl
