#pragma once
// Device-independent bitmaps read into surfaces: the pure part of
// CreateDIBitmap, which tests call directly.

#include <cstddef>
#include <cstdint>
#include <optional>

#include "platform/gdi/Gdi.h"

namespace win::gdi {

// Bytes a row of the DIB takes: the bits of `width` pixels rounded up to a
// multiple of four bytes. None when the row would not fit in 32 bits.
[[nodiscard]] std::optional<std::size_t> DibRowBytes(std::int32_t width, std::int32_t bitCount) noexcept;

// Reads an uncompressed 8-, 24- or 32-bit DIB (bottom-up for a positive
// height, top-down for a negative one). `colours` holds `colourCount` entries
// of the colour table, used by 8-bit DIBs; an index past the table is black.
// At most `available` bytes of `bits` are read: rows beyond them stay black.
// None for a header this code does not read (other depths, compression, an
// empty or oversized picture).
[[nodiscard]] std::optional<Surface> DecodeDib(const BITMAPINFOHEADER& header, const RGBQUAD* colours,
                                               std::size_t colourCount, const std::uint8_t* bits,
                                               std::size_t available);

// The largest picture a bitmap may hold, in pixels; larger requests fail
// instead of exhausting memory.
inline constexpr std::int64_t kMaxBitmapPixels = std::int64_t{1} << 26;

}  // namespace win::gdi
