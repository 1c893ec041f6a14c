#pragma once

// The vector helpers of the decoder's byte-wise path. Each touches a whole
// window of 16 bytes (a fill up to 64) from the address it is given; the
// decoder's buffers carry spare bytes for that.

#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace pictload {

inline constexpr std::uint8_t kRunFlag = 0xC0;
inline constexpr unsigned kWindowBytes = 16;

// The number of bytes from `bytes` on, at most a window, before the first one
// of 192 or more (a run code).
[[nodiscard]] inline unsigned LiteralCount(const std::uint8_t* bytes) noexcept {
#if defined(__SSE2__)
    const __m128i window = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
    const __m128i isCode = _mm_cmpeq_epi8(_mm_max_epu8(window, _mm_set1_epi8(static_cast<char>(kRunFlag))), window);
    const unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(isCode)) | (1u << kWindowBytes);
    return static_cast<unsigned>(__builtin_ctz(mask));
#else
    unsigned count = 0;
    while (count < kWindowBytes && bytes[count] < kRunFlag) ++count;
    return count;
#endif
}

inline void CopyWindow(std::uint8_t* target, const std::uint8_t* source) noexcept {
    std::memcpy(target, source, kWindowBytes);
}

// Writes `count` (at most 63) bytes of `value` as four whole vectors, the
// same for every count, so that runs of mixed lengths cost no mispredicted
// branch.
inline void FillRun(std::uint8_t* target, std::uint8_t value, [[maybe_unused]] unsigned count) noexcept {
#if defined(__SSE2__)
    const __m128i vector = _mm_set1_epi8(static_cast<char>(value));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(target), vector);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(target + 16), vector);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(target + 32), vector);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(target + 48), vector);
#else
    std::memset(target, value, count);
#endif
}

// Copies `count` bytes to where they will not be read again soon, with
// stores that go past the caches where the processor has them, so that a
// block larger than the caches does not first read each line it overwrites.
// StreamFence() must follow before the block is handed on.
inline void CopyPastCaches(std::uint8_t* target, const std::uint8_t* source, std::size_t count) noexcept {
#if defined(__SSE2__)
    const std::size_t head = (16 - reinterpret_cast<std::uintptr_t>(target) % 16) % 16;
    if (count < head + 16) {
        std::memcpy(target, source, count);
        return;
    }
    std::memcpy(target, source, head);
    std::size_t done = head;
    for (; done + 16 <= count; done += 16) {
        _mm_stream_si128(reinterpret_cast<__m128i*>(target + done),
                         _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + done)));
    }
    std::memcpy(target + done, source + done, count - done);
#else
    std::memcpy(target, source, count);
#endif
}

inline void StreamFence() noexcept {
#if defined(__SSE2__)
    _mm_sfence();
#endif
}

}  // namespace pictload
