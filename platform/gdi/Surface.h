#pragma once
// A surface is the memory that GDI draws into: a window's backing store (owned
// by platform/user), a bitmap, or the headless screen. Pixels are 32-bit
// 0x00RRGGBB, rows top-down, `width` pixels a row with nothing between rows.

#include <cstdint>
#include <vector>

#include "platform/Types.h"

namespace win::gdi {

struct Surface {
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::vector<std::uint32_t> pixels;

  Surface() = default;
  Surface(std::int32_t surfaceWidth, std::int32_t surfaceHeight, std::uint32_t fill = 0)
      : width(surfaceWidth),
        height(surfaceHeight),
        pixels(static_cast<std::size_t>(surfaceWidth > 0 ? surfaceWidth : 0) *
                   static_cast<std::size_t>(surfaceHeight > 0 ? surfaceHeight : 0),
               fill) {}

  [[nodiscard]] std::uint32_t At(std::int32_t x, std::int32_t y) const {
    return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
  }
  void Set(std::int32_t x, std::int32_t y, std::uint32_t pixel) {
    pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] = pixel;
  }
};

// 0x00RRGGBB from a COLORREF (0x00BBGGRR) and back.
constexpr std::uint32_t PixelFromColour(COLORREF colour) noexcept {
  return (static_cast<std::uint32_t>(GetRValue(colour)) << 16) | (static_cast<std::uint32_t>(GetGValue(colour)) << 8) |
         GetBValue(colour);
}
constexpr COLORREF ColourFromPixel(std::uint32_t pixel) noexcept {
  return RGB(static_cast<BYTE>(pixel >> 16), static_cast<BYTE>(pixel >> 8), static_cast<BYTE>(pixel));
}

}  // namespace win::gdi
