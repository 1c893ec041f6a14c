#pragma once

// The vector helpers of the decoder's hot loop. Each may touch a whole window
// (or, for a fill, 64 bytes) from the address it is given; the decoder's
// buffers carry spare bytes for that.

#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace pictload {

inline constexpr unsigned kWindowBytes = 16;

// The number of bytes from `bytes` on, at most a window, before the first one
// of 192 or more (a run code).
[[nodiscard]] inline unsigned LiteralCount(const std::uint8_t* bytes) noexcept {
#if defined(__SSE2__)
    const __m128i window = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
    const __m128i isCode = _mm_cmpeq_epi8(_mm_max_epu8(window, _mm_set1_epi8(static_cast<char>(0xC0))), window);
    const unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(isCode)) | (1u << kWindowBytes);
    return static_cast<unsigned>(__builtin_ctz(mask));
#else
    unsigned count = 0;
    while (count < kWindowBytes && bytes[count] < 0xC0) ++count;
    return count;
#endif
}

// Copies one window of bytes.
inline void CopyWindow(std::uint8_t* target, const std::uint8_t* source) noexcept {
    std::memcpy(target, source, kWindowBytes);
}

// Writes `count` (at most 63) bytes of `value`, in whole vectors: one for a
// short run, four for a long one.
inline void FillRun(std::uint8_t* target, std::uint8_t value, unsigned count) noexcept {
#if defined(__SSE2__)
    const __m128i vector = _mm_set1_epi8(static_cast<char>(value));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(target), vector);
    if (count > kWindowBytes) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(target + 16), vector);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(target + 32), vector);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(target + 48), vector);
    }
#else
    std::memset(target, value, count);
#endif
}

}  // namespace pictload
