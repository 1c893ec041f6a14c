#pragma once

// The few decisions of the decoder that depend on the header and the file
// size alone, as pure functions.

#include "pcxdecode/DecoderState.h"

#include <cstdint>

namespace pictload {

inline constexpr std::uint64_t kHeaderFieldBytes = 12;  // the fields read, up to Ymax
inline constexpr std::uint64_t kPixelDataOffset = 128;
inline constexpr std::uint64_t kPaletteTailBytes = 1 + kPaletteBytes;  // marker and palette

// Width and height are the header's Xmax and Ymax plus one, wrapping in 16
// bits, so that 65535 gives 0.
[[nodiscard]] constexpr std::uint16_t DimensionFromMax(std::uint16_t max) noexcept {
    return static_cast<std::uint16_t>(max + 1);
}

// A file too short to hold the palette marker and palette is not read at all.
[[nodiscard]] constexpr bool HoldsHeaderAndPalette(std::uint64_t fileSize) noexcept {
    return fileSize >= kPaletteTailBytes;
}

[[nodiscard]] constexpr std::uint64_t PaletteTailOffset(std::uint64_t fileSize) noexcept {
    return fileSize - kPaletteTailBytes;
}

// Only a picture whose rows fit the row buffer, and that has rows at all, is
// decoded.
[[nodiscard]] constexpr bool IsDecodable(std::uint16_t width, std::uint16_t height) noexcept {
    return width != 0 && width <= kRowBufferBytes && height != 0;
}

[[nodiscard]] constexpr std::uint32_t BlockBytes(std::uint16_t width, std::uint16_t height) noexcept {
    return static_cast<std::uint32_t>(width) * height;
}

// Row r of the file (r < height) lies at this offset of the bottom-up block.
[[nodiscard]] constexpr std::uint32_t RowOffset(std::uint16_t width, std::uint16_t height, std::uint16_t row) noexcept {
    return static_cast<std::uint32_t>(height - 1 - row) * width;
}

}  // namespace pictload
