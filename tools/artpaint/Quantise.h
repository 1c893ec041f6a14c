#pragma once

// Turns a painted true-colour picture into 256 palette indices.

#include "tools/artpaint/Image.h"

#include <array>
#include <cstdint>
#include <vector>

namespace art {

struct IndexedPicture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> indices;        // rows from the top
    std::array<std::uint8_t, 768> palette{};  // red, green, blue per entry
};

// A picture of at most 256 colours keeps them exactly. A richer one gets a
// median-cut palette refined by a few rounds of nearest-colour averaging; the
// colours in `exact` (0xRRGGBB) always keep entries of their own, so that the
// black cells of the display stay pure black. Entry order: `exact` first.
[[nodiscard]] IndexedPicture Quantise(const Image& image, const std::vector<std::uint32_t>& exact);

// The picture's colour at (x, y) rounded to 0xRRGGBB.
[[nodiscard]] std::uint32_t PackedAt(const Image& image, int x, int y) noexcept;

}  // namespace art
