#include "window/Gamma.h"

#include <cmath>
#include <limits>

std::uint8_t ScaleComponent(std::uint8_t component, double gamma) noexcept {
  const double product = static_cast<double>(component) * gamma;
  if (std::isnan(product)) {
    return 0;
  }
  // The product is limited to the 32-bit range before it is truncated, so a
  // huge factor cannot overflow; above 255 the result is 255 in any case.
  constexpr double kLowest = static_cast<double>(std::numeric_limits<std::int32_t>::min());
  if (product > 255.0) {
    return 255;
  }
  const auto value = static_cast<std::int32_t>(product < kLowest ? kLowest : product);
  return static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) & 0xFF);
}

win::COLORREF TextColourFor(double gamma) noexcept {
  return win::RGB(ScaleComponent(91, gamma), ScaleComponent(179, gamma), ScaleComponent(143, gamma));
}

void FillLogPalette(LogPalette256& description, const StoredPalette& stored, double gamma) noexcept {
  description.header.palVersion = 0x300;
  description.header.palNumEntries = kPaletteEntries;
  for (int i = 0; i < kPaletteEntries; ++i) {
    win::PALETTEENTRY& entry = description.Entry(i);
    const auto base = static_cast<std::size_t>(i) * 3;
    entry.peRed = ScaleComponent(stored[base], gamma);
    entry.peGreen = ScaleComponent(stored[base + 1], gamma);
    entry.peBlue = ScaleComponent(stored[base + 2], gamma);
    entry.peFlags = 0;
  }
}
