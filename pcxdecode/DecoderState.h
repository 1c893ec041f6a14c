#pragma once

// The library's one decoding state. It lives in static storage for the whole
// run, starts out zero and is kept from one call to the next: a call that
// cannot open its file hands out the palette, width and height left here by
// the last call that read a header and palette.

#include "platform/kernel/GlobalMemory.h"

#include <cstddef>
#include <cstdint>

namespace pictload {

inline constexpr std::size_t kPaletteBytes = 768;
inline constexpr std::size_t kRowBufferBytes = 2050;
inline constexpr std::size_t kReadBufferBytes = 8192;
// The run writer stores whole 64-byte vectors and the literal copier whole
// 16-byte vectors from the column on; the spare bytes behind each buffer take
// what lies beyond a row's end or the bytes held, and are never handed out.
inline constexpr std::size_t kSpareBytes = 64;

struct DecoderState {
    std::uint8_t palette[kPaletteBytes];
    alignas(64) std::uint8_t row[kRowBufferBytes + kSpareBytes];
    alignas(64) std::uint8_t read[kReadBufferBytes + kSpareBytes];
    std::uint16_t held;      // bytes in the read buffer
    std::uint16_t position;  // next byte of the read buffer to take
    std::uint16_t column;    // next free position in the row buffer
    // Completed rows. Unsigned, so that the count reaches every height up to
    // 65535 rather than turning negative above 32767.
    std::uint16_t rowsDone;
    std::uint16_t width;
    std::uint16_t height;
    HGLOBAL block;
};

// The one state of the library.
[[nodiscard]] DecoderState& State() noexcept;

}  // namespace pictload
