/*
 * Limits drawing by intersecting rectangles up front, not by testing each pixel. FillArea checks
 * no surface bounds itself, so its clip must already lie within the surface, as the result of
 * EffectiveClip does.
 */
#include "platform/gdi/Paint.h"

#include <algorithm>

#include "platform/gdi/Clip.h"

namespace win::gdi {

std::vector<RECT> EffectiveClip(const DeviceContext& dc) {
  if (dc.surface == nullptr) {
    return {};
  }
  return IntersectAll(dc.clip, RECT{0, 0, dc.surface->width, dc.surface->height});
}

void FillArea(Surface& surface, const std::vector<RECT>& clip, const RECT& area, std::uint32_t pixel) {
  for (const RECT& piece : IntersectAll(clip, area)) {
    for (std::int32_t y = piece.top; y < piece.bottom; ++y) {
      // The row is widened before multiplying so that large surfaces do not overflow 32 bits.
      auto row = surface.pixels.begin() + static_cast<std::ptrdiff_t>(y) * surface.width;
      std::fill(row + piece.left, row + piece.right, pixel);
    }
  }
}

std::uint32_t Blend(std::uint32_t pixel, std::uint32_t ink, std::uint8_t coverage) noexcept {
  if (coverage == 255) {
    return ink;
  }
  if (coverage == 0) {
    return pixel;
  }
  std::uint32_t result = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const std::uint32_t below = (pixel >> shift) & 0xFF;
    const std::uint32_t above = (ink >> shift) & 0xFF;
    // Adding 127 rounds to nearest: ink 200 over 100 at coverage 128 gives 38427 / 255 = 150.
    const std::uint32_t mixed = (above * coverage + below * (255u - coverage) + 127) / 255;
    result |= mixed << shift;
  }
  return result;
}

bool Contains(const std::vector<RECT>& clip, std::int32_t x, std::int32_t y) noexcept {
  return std::any_of(clip.begin(), clip.end(), [x, y](const RECT& rect) {
    // Right and bottom are exclusive: a rectangle from 0 to 10 holds 9, not 10.
    return x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
  });
}

}  // namespace win::gdi
