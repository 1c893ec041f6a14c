#pragma once
// The brightness factor of the pictures and of the face texts. Both the
// palettes and the text colour scale each stored component by `gamma`.

#include <array>
#include <cstdint>

#include "platform/Types.h"
#include "platform/gdi/Gdi.h"

// The stored component c scaled by gamma: c x gamma truncated toward zero,
// 255 when above 255, then its low 8 bits. A factor so large that the product
// leaves the 32-bit range ends at 255 (or, for a huge negative factor, at the
// low bits of the most negative 32-bit value), and a factor that is not a
// number gives 0.
[[nodiscard]] std::uint8_t ScaleComponent(std::uint8_t component, double gamma) noexcept;

// The colour of every text on the face: the base colour red 91, green 179,
// blue 143 scaled by gamma.
[[nodiscard]] win::COLORREF TextColourFor(double gamma) noexcept;

// The 768-byte palette as the picture stores it: red, green, blue per entry.
using StoredPalette = std::array<std::uint8_t, 768>;

inline constexpr int kPaletteEntries = 256;

// Room for a LOGPALETTE of 256 entries. The platform's structure declares one
// entry; this keeps the other 255 right behind it.
struct LogPalette256 {
  win::LOGPALETTE header;
  win::PALETTEENTRY rest[kPaletteEntries - 1];

  [[nodiscard]] win::PALETTEENTRY& Entry(int index) noexcept {
    return index == 0 ? header.palPalEntry[0] : rest[index - 1];
  }
  [[nodiscard]] const win::PALETTEENTRY& Entry(int index) const noexcept {
    return index == 0 ? header.palPalEntry[0] : rest[index - 1];
  }
};

// Fills the description: version 0x300, 256 entries, each component of the
// stored palette scaled by gamma, flags 0.
void FillLogPalette(LogPalette256& description, const StoredPalette& stored, double gamma) noexcept;
