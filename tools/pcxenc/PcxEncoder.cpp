/*
 * Builds a complete PCX file in memory. EncodePcx checks the sizes, then appends to one vector in
 * file order: the fixed header, the rows packed by EncodeRow, the marker byte and the palette.
 */
#include "tools/pcxenc/PcxEncoder.h"

#include <cstddef>
#include <stdexcept>

#include "platform/base/LittleEndian.h"

namespace pcx {

namespace {

constexpr std::size_t kHeaderSize = 128;
constexpr std::size_t kMaxRun = 63;
// The two top bits mark a count byte, which leaves six bits for the count and so a limit of 63.
constexpr std::uint8_t kRunFlag = 0xC0;
constexpr std::uint8_t kPaletteMarker = 12;

void PutWord(std::vector<std::uint8_t>& out, std::size_t offset, std::uint16_t value) noexcept {
    base::Store16(out.data() + offset, value);
}

// Must come first, as assign replaces whatever out holds. The fields left at 0 include Xmin and
// Ymin, which is why Xmax and Ymax are the size less one.
void WriteHeader(std::vector<std::uint8_t>& out, std::uint16_t width, std::uint16_t height) {
    out.assign(kHeaderSize, 0);
    out[0] = 10;                                             // manufacturer
    out[1] = 5;                                              // version 3.0 and later, the one with a 256-colour palette
    out[2] = 1;                                              // run-length encoding
    out[3] = 8;                                              // bits a pixel
    PutWord(out, 8, static_cast<std::uint16_t>(width - 1));  // Xmax
    PutWord(out, 10, static_cast<std::uint16_t>(height - 1));  // Ymax
    PutWord(out, 12, 72);                                      // horizontal resolution
    PutWord(out, 14, 72);                                      // vertical resolution
    out[65] = 1;                                               // one colour plane
    PutWord(out, 66, width);                                   // BytesPerLine
    PutWord(out, 68, 1);                                       // the palette is colour
}

void EncodeRow(std::vector<std::uint8_t>& out, std::span<const std::uint8_t> row) {
    std::size_t x = 0;
    while (x < row.size()) {
        const std::uint8_t value = row[x];
        std::size_t run = 1;
        while (x + run < row.size() && run < kMaxRun && row[x + run] == value) ++run;
        // A lone value with both top bits set would be read as a count, so it gets a count of 1.
        // The row 5, 5, 5, 200 becomes C3 05 C1 C8; seventy equal bytes become a run of 63 and one
        // of 7.
        if (run > 1 || value >= kRunFlag) out.push_back(static_cast<std::uint8_t>(kRunFlag | run));
        out.push_back(value);
        x += run;
    }
}

}  // namespace

std::vector<std::uint8_t> EncodePcx(std::span<const std::uint8_t> indices, std::uint16_t width, std::uint16_t height,
                                    std::span<const std::uint8_t, 768> palette) {
    // Without this check, width - 1 in the header would wrap to 65535.
    if (width == 0 || height == 0) throw std::invalid_argument("PCX picture of width or height 0");
    const std::size_t rowBytes = width;
    if (indices.size() != rowBytes * height) {
        throw std::invalid_argument("PCX picture: index count differs from width x height");
    }
    std::vector<std::uint8_t> out;
    // Only an estimate; rows that pack badly can need more, and the vector then grows.
    out.reserve(kHeaderSize + indices.size() + indices.size() / 8 + 1 + palette.size());
    WriteHeader(out, width, height);
    for (std::size_t y = 0; y < height; ++y) EncodeRow(out, indices.subspan(y * rowBytes, rowBytes));
    out.push_back(kPaletteMarker);
    out.insert(out.end(), palette.begin(), palette.end());
    return out;
}

}  // namespace pcx
