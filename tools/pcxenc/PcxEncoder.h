#pragma once

// The PCX encoder writes the one kind of picture the player's decoder reads:
// 8 bits a pixel, one colour plane, run-length encoded, with BytesPerLine
// equal to the width (odd widths too) and the 256-colour palette at the end
// of the file behind the marker byte 12.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace pcx {

// Encodes `indices` (width × height palette indices, rows from the top) and
// `palette` (256 entries of red, green, blue) as a complete PCX file. Each row
// is encoded on its own, in runs of at most 63 bytes; a single byte of 192 or
// more is written as a run of one. Throws std::invalid_argument when the width
// or height is 0 or `indices` does not hold exactly width × height bytes.
[[nodiscard]] std::vector<std::uint8_t> EncodePcx(std::span<const std::uint8_t> indices, std::uint16_t width,
                                                  std::uint16_t height, std::span<const std::uint8_t, 768> palette);

// A picture as palette indices, ready for EncodePcx.
struct IndexedImage {
    std::uint16_t width = 0;
    std::uint16_t height = 0;
    std::vector<std::uint8_t> indices;        // width × height, rows from the top
    std::array<std::uint8_t, 768> palette{};  // entries the picture lacks are black
};

struct PngReadResult {
    bool ok = false;
    std::string error;  // says why the file was refused when !ok
    IndexedImage image;
};

// Reads a PNG file. A paletted PNG keeps its indices and its
// palette exactly. Any other PNG is accepted only when it is fully opaque and
// has at most 256 distinct colours; the palette then lists them in the order
// of their first appearance. Nothing is quantised: a picture with more colours,
// transparency, a size above 65535 or a damaged file is refused with a message.
[[nodiscard]] PngReadResult ReadIndexedPng(const std::string& path);

}  // namespace pcx
