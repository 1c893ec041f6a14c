/*
 * Converts packed DIB rows into surface pixels of the form 0x00RRGGBB. DecodeDib first rejects
 * headers it cannot handle, then uses DibRowBytes to step through the stored rows and ReadPixel to
 * convert single pixels. The target surface starts black, so whatever the data does not cover
 * needs no further work. The byte limit given by the caller, not the header, decides how far the
 * data is read.
 */
#include "platform/gdi/Dib.h"

#include <algorithm>
#include <cstdlib>

namespace win::gdi {
namespace {

std::uint32_t PixelFromQuad(const RGBQUAD& quad) noexcept {
  return (static_cast<std::uint32_t>(quad.rgbRed) << 16) | (static_cast<std::uint32_t>(quad.rgbGreen) << 8) |
         quad.rgbBlue;
}

std::uint32_t ReadPixel(const std::uint8_t* row, std::int32_t x, std::int32_t bitCount, const RGBQUAD* colours,
                        std::size_t colourCount) noexcept {
  switch (bitCount) {
    case 8: {
      // The index comes from picture data and may exceed a short table, so it is tested before the
      // lookup.
      const std::uint8_t index = row[x];
      return index < colourCount ? PixelFromQuad(colours[index]) : 0;
    }
    case 24: {
      const std::uint8_t* p = row + static_cast<std::size_t>(x) * 3;
      return (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[1]) << 8) | p[0];
    }
    // Reached for 32 bits, as DecodeDib lets no other depth through. The fourth byte is ignored.
    default: {
      const std::uint8_t* p = row + static_cast<std::size_t>(x) * 4;
      return (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[1]) << 8) | p[0];
    }
  }
}

}  // namespace

std::optional<std::size_t> DibRowBytes(std::int32_t width, std::int32_t bitCount) noexcept {
  if (width <= 0 || bitCount <= 0) {
    return std::nullopt;
  }
  // Five pixels of 24 bits are 120 bits; (120 + 31) / 32 * 4 gives 16 bytes, one of them padding.
  // The 64-bit product cannot overflow for two positive 32-bit factors.
  const std::uint64_t bitsPerRow = static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(bitCount);
  const std::uint64_t bytes = (bitsPerRow + 31) / 32 * 4;
  if (bytes > 0xFFFFFFFFu) {
    return std::nullopt;
  }
  return static_cast<std::size_t>(bytes);
}

std::optional<Surface> DecodeDib(const BITMAPINFOHEADER& header, const RGBQUAD* colours, std::size_t colourCount,
                                 const std::uint8_t* bits, std::size_t available) {
  const std::int32_t bitCount = header.biBitCount;
  if (header.biCompression != BI_RGB || (bitCount != 8 && bitCount != 24 && bitCount != 32)) {
    return std::nullopt;
  }
  const std::int32_t width = header.biWidth;
  // INT32_MIN must be refused before the call to abs below, whose result would not fit.
  if (header.biHeight == 0 || header.biHeight == INT32_MIN || width <= 0) {
    return std::nullopt;
  }
  const std::int32_t height = std::abs(header.biHeight);
  if (static_cast<std::int64_t>(width) * height > kMaxBitmapPixels) {
    return std::nullopt;
  }
  const std::optional<std::size_t> rowBytes = DibRowBytes(width, bitCount);
  if (!rowBytes) {
    return std::nullopt;
  }
  if (bitCount != 8) {
    colourCount = 0;
  }
  Surface surface(width, height, 0);
  // A valid header without data gives a black picture, not a failure.
  if (bits == nullptr) {
    return surface;
  }
  const bool bottomUp = header.biHeight > 0;
  const std::size_t completeRows = std::min<std::size_t>(available / *rowBytes, static_cast<std::size_t>(height));
  for (std::size_t stored = 0; stored < completeRows; ++stored) {
    const std::uint8_t* row = bits + stored * *rowBytes;
    // In a bottom-up picture the first stored row is the lowest one, so row 0 of 4 goes to y = 3.
    const auto y = static_cast<std::int32_t>(bottomUp ? height - 1 - static_cast<std::int32_t>(stored) : stored);
    for (std::int32_t x = 0; x < width; ++x) {
      surface.Set(x, y, ReadPixel(row, x, bitCount, colours, colourCount));
    }
  }
  // A last row that is only partly present gives the pixels it holds whole.
  const std::size_t rest = available - completeRows * *rowBytes;
  // With 4 rows of 16 bytes and 40 available, two rows are complete and 8 bytes remain. At 24 bits
  // these hold 2 whole pixels of stored row 2. The height test stops surplus bytes after a full
  // picture from being read as another row.
  if (completeRows < static_cast<std::size_t>(height) && rest > 0) {
    const std::uint8_t* row = bits + completeRows * *rowBytes;
    const auto stored = static_cast<std::int32_t>(completeRows);
    const std::int32_t y = bottomUp ? height - 1 - stored : stored;
    const auto bytesPerPixel = static_cast<std::size_t>(bitCount / 8);
    // Capped at the width because the remaining bytes may include part of the row's padding.
    const auto pixels = static_cast<std::int32_t>(std::min<std::size_t>(rest / bytesPerPixel, width));
    for (std::int32_t x = 0; x < pixels; ++x) {
      surface.Set(x, y, ReadPixel(row, x, bitCount, colours, colourCount));
    }
  }
  return surface;
}

}  // namespace win::gdi
