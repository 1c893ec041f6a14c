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
// The hot loop stores whole 64-byte vectors from the column on, and reads
// 64-byte windows from the read position on. The spare bytes behind the row
// buffer take what lies beyond a row's end; those behind the read buffer hold
// run codes that stop a window at the bytes held. Neither is ever handed out.
inline constexpr std::size_t kRowSpareBytes = 64;
inline constexpr std::size_t kReadSpareBytes = 128;

struct DecoderState {
    std::uint8_t palette[kPaletteBytes];
    alignas(64) std::uint8_t row[kRowBufferBytes + kRowSpareBytes];
    alignas(64) std::uint8_t read[kReadBufferBytes + kReadSpareBytes];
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
