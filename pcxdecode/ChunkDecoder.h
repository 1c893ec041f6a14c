#pragma once

// The vector step of the decoder: all the codes that start in a chunk of 16
// or 32 code bytes at once, written out with byte shuffles or, for long runs,
// with a fill a code. Needs AVX2; the caller asks ChunkDecoderAvailable()
// first.

#include <cstdint>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define PICTLOAD_HAVE_CHUNK_DECODER 1
#endif

namespace pictload {

struct ChunkResult {
    unsigned consumed = 0;  // code bytes taken
    unsigned produced = 0;  // pixels written
    // The step stopped before a code that reaches the row's end, which is
    // best taken on its own.
    bool rowEndNext = false;
};

#if defined(PICTLOAD_HAVE_CHUNK_DECODER)

[[nodiscard]] inline bool ChunkDecoderAvailable() noexcept { return __builtin_cpu_supports("avx2"); }

// The bytes of a 16-bit mask spread over 16 byte lanes: 0xFF where the bit is set.
__attribute__((target("avx2"))) inline __m128i LanesFromBits(std::uint32_t bits) noexcept {
    const __m128i spread = _mm_shuffle_epi8(_mm_cvtsi32_si128(static_cast<int>(bits)),
                                            _mm_setr_epi8(0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1));
    const __m128i select = _mm_setr_epi8(1, 2, 4, 8, 16, 32, 64, -128, 1, 2, 4, 8, 16, 32, 64, -128);
    return _mm_cmpeq_epi8(_mm_and_si128(spread, select), select);
}

// A chunk of long runs: each lane that gives pixels writes its count of them,
// in order, as one fill of 64 bytes; the next lane's fill covers what lies
// beyond the count.
__attribute__((target("avx2"))) inline void WriteSparse(const std::uint8_t* in, std::uint8_t* out,
                                                        const std::uint8_t* counts, std::uint32_t lanes) noexcept {
    unsigned offset = 0;
    while (lanes != 0) {
        const auto lane = static_cast<unsigned>(__builtin_ctz(lanes));
        lanes &= lanes - 1;
        const __m256i value = _mm256_set1_epi8(static_cast<char>(in[lane]));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + offset), value);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + offset + 32), value);
        offset += counts[lane];
    }
}

// For each of 32 output pixels, the lane of 16 it comes from. `ends2` holds
// the inclusive prefix sums of the lanes' pixel counts, in both halves.
// Output pixel j comes from the lane i for which end(i - 1) <= j < end(i),
// which is the number of lanes whose end is at most j; the ends rise, so a
// binary search of four steps finds it for all 32 outputs at once. Outputs
// past the last end come from lane 15.
__attribute__((target("avx2"))) inline __m256i SourceLanes(__m256i ends2) noexcept {
    const __m256i next = _mm256_setr_epi8(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22,
                                          23, 24, 25, 26, 27, 28, 29, 30, 31, 32);
    __m256i source = _mm256_setzero_si256();
    for (int step = 8; step > 0; step /= 2) {
        const __m256i probe =
            _mm256_shuffle_epi8(ends2, _mm256_or_si256(source, _mm256_set1_epi8(static_cast<char>(step - 1))));
        const __m256i endsBefore = _mm256_cmpgt_epi8(next, probe);
        source = _mm256_add_epi8(source, _mm256_and_si256(endsBefore, _mm256_set1_epi8(static_cast<char>(step))));
    }
    return source;
}

// For a chunk that would reach the end of the row (room <= 32 here): takes
// only the codes whose pixels all end before it, so that just the last code
// or two of the row are left for the caller. A run code whose value byte lies
// past those codes is left with it. False when not even one code fits.
__attribute__((target("avx2"))) inline bool TakeCodesBeforeRowEnd(__m128i ends, std::uint32_t codes, unsigned room,
                                                                  ChunkResult& result) noexcept {
    const __m128i endsBeforeRoom = _mm_cmpgt_epi8(_mm_set1_epi8(static_cast<char>(room)), ends);
    auto lanes = static_cast<unsigned>(__builtin_ctz(~static_cast<unsigned>(_mm_movemask_epi8(endsBeforeRoom))));
    if (lanes > 0 && (codes >> (lanes - 1) & 1u) != 0) --lanes;
    if (lanes == 0) return false;
    alignas(16) std::uint8_t end[16];
    _mm_store_si128(reinterpret_cast<__m128i*>(end), ends);
    result.consumed = lanes;
    result.produced = end[lanes - 1];
    result.rowEndNext = true;
    return true;
}

// Decodes the codes that start in the 16 bytes at `in`, whose first byte
// starts a code. A run code in the last byte, whose value lies beyond the
// chunk, is left for the next step. Writes the pixels to `out`, and up to 64
// spare bytes behind them, as long as they end before the row does (`room`
// pixels on): all the chunk's codes, or for a chunk of at most 32 pixels the
// codes before the row's end. Otherwise writes nothing and returns false, and
// the caller takes the codes one at a time. Up to 32 pixels come from one byte
// shuffle, more from a fill a lane.
//
// Which bytes of 192 or more are run codes and which are run values is a
// matter of parity: in a sequence of such bytes that starts at a code, codes
// and values alternate. The carry of an addition finds the sequences that
// start at even positions, as in the usual trick for runs of escape bytes.
__attribute__((target("avx2"))) inline bool DecodeChunk(const std::uint8_t* in, std::uint8_t* out, unsigned room,
                                                        ChunkResult& result) noexcept {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
    const __m128i flag = _mm_set1_epi8(static_cast<char>(0xC0));
    const __m128i highLanes = _mm_cmpeq_epi8(_mm_max_epu8(bytes, flag), bytes);
    const auto high = static_cast<std::uint32_t>(_mm_movemask_epi8(highLanes));
    const std::uint32_t starts = high & ~(high << 1);
    const std::uint32_t evenSequences = high & ~(high + (starts & 0x5555u));
    const std::uint32_t highValues = (evenSequences & 0xAAAAu) | (high & ~evenSequences & 0x5555u);
    const std::uint32_t codes = high & ~highValues;
    const std::uint32_t values = codes << 1;  // bit 16: the last byte is a code whose value lies beyond

    // Each value byte stands for its code's count of pixels, each literal for
    // one, each code for none.
    const __m128i valueLanes = _mm_slli_si128(LanesFromBits(codes), 1);
    const __m128i counts = _mm_and_si128(_mm_slli_si128(bytes, 1), _mm_set1_epi8(0x3F));
    const __m128i lengths = _mm_or_si128(_mm_and_si128(valueLanes, counts),
                                         _mm_andnot_si128(_mm_or_si128(highLanes, valueLanes), _mm_set1_epi8(1)));
    const __m128i sums = _mm_sad_epu8(lengths, _mm_setzero_si128());
    const auto total = static_cast<unsigned>(_mm_cvtsi128_si32(sums) + _mm_extract_epi16(sums, 4));
    if (total > 32) {
        if (total >= room) return false;
        result.consumed = 16 - (values >> 16);
        result.produced = total;
        alignas(16) std::uint8_t counts[16];
        _mm_store_si128(reinterpret_cast<__m128i*>(counts), lengths);
        WriteSparse(in, out, counts, ~codes & 0xFFFFu);
        return true;
    }

    // Inclusive prefix sums: the end of each lane's pixels.
    __m128i ends = lengths;
    ends = _mm_add_epi8(ends, _mm_slli_si128(ends, 1));
    ends = _mm_add_epi8(ends, _mm_slli_si128(ends, 2));
    ends = _mm_add_epi8(ends, _mm_slli_si128(ends, 4));
    ends = _mm_add_epi8(ends, _mm_slli_si128(ends, 8));
    if (total < room) {
        result.consumed = 16 - (values >> 16);
        result.produced = total;
    } else if (!TakeCodesBeforeRowEnd(ends, codes, room, result)) {
        return false;
    }
    const __m256i source = SourceLanes(_mm256_broadcastsi128_si256(ends));
    const __m256i pixels = _mm256_shuffle_epi8(_mm256_broadcastsi128_si256(bytes), source);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), pixels);
    return true;
}

// Lane i takes lane i - 1 (lane 0 takes zero), across the two halves.
__attribute__((target("avx2"))) inline __m256i PreviousLane(__m256i lanes) noexcept {
    return _mm256_alignr_epi8(lanes, _mm256_permute2x128_si256(lanes, lanes, 0x08), 15);
}

// The codes that start in the 32 bytes at `in`, whose first byte starts a
// code, when all their pixels end before the row does; the codes of each half
// of 16 lanes come from one shuffle when they give at most 32 pixels, from a
// fill a lane otherwise. False, with nothing written, when the row would end
// within them; the caller then goes on 16 bytes at a time.
__attribute__((target("avx2"))) inline bool DecodeDoubleChunk(const std::uint8_t* in, std::uint8_t* out, unsigned room,
                                                              ChunkResult& result) noexcept {
    const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in));
    const __m256i highLanes =
        _mm256_cmpeq_epi8(_mm256_max_epu8(bytes, _mm256_set1_epi8(static_cast<char>(0xC0))), bytes);
    const std::uint64_t high = static_cast<std::uint32_t>(_mm256_movemask_epi8(highLanes));
    const std::uint64_t starts = high & ~(high << 1);
    const std::uint64_t evenSequences = high & ~(high + (starts & 0x55555555u));
    const std::uint64_t highValues = (evenSequences & 0xAAAAAAAAu) | (high & ~evenSequences & 0x55555555u);
    const auto codes = static_cast<std::uint32_t>(high & ~highValues);

    const __m256i spread = _mm256_shuffle_epi8(_mm256_set1_epi32(static_cast<int>(codes)),
                                               _mm256_setr_epi8(0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2,
                                                                2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3, 3, 3));
    const __m256i select = _mm256_set1_epi64x(static_cast<long long>(0x8040201008040201ull));
    const __m256i valueLanes = PreviousLane(_mm256_cmpeq_epi8(_mm256_and_si256(spread, select), select));
    const __m256i counts = _mm256_and_si256(PreviousLane(bytes), _mm256_set1_epi8(0x3F));
    const __m256i lengths =
        _mm256_or_si256(_mm256_and_si256(valueLanes, counts),
                        _mm256_andnot_si256(_mm256_or_si256(highLanes, valueLanes), _mm256_set1_epi8(1)));
    const __m256i sums = _mm256_sad_epu8(lengths, _mm256_setzero_si256());
    const auto low = static_cast<unsigned>(_mm256_extract_epi64(sums, 0) + _mm256_extract_epi64(sums, 1));
    const auto highHalf = static_cast<unsigned>(_mm256_extract_epi64(sums, 2) + _mm256_extract_epi64(sums, 3));
    if (low + highHalf >= room) return false;
    result.consumed = 32 - (codes >> 31);
    result.produced = low + highHalf;
    if (low > 32 || highHalf > 32) {
        alignas(32) std::uint8_t laneCounts[32];
        _mm256_store_si256(reinterpret_cast<__m256i*>(laneCounts), lengths);
        WriteSparse(in, out, laneCounts, ~codes);
        return true;
    }
    __m256i ends = lengths;
    ends = _mm256_add_epi8(ends, _mm256_slli_si256(ends, 1));
    ends = _mm256_add_epi8(ends, _mm256_slli_si256(ends, 2));
    ends = _mm256_add_epi8(ends, _mm256_slli_si256(ends, 4));
    ends = _mm256_add_epi8(ends, _mm256_slli_si256(ends, 8));
    const __m256i lowSource = SourceLanes(_mm256_permute2x128_si256(ends, ends, 0x00));
    const __m256i highSource = SourceLanes(_mm256_permute2x128_si256(ends, ends, 0x11));
    const __m256i lowPixels = _mm256_shuffle_epi8(_mm256_permute2x128_si256(bytes, bytes, 0x00), lowSource);
    const __m256i highPixels = _mm256_shuffle_epi8(_mm256_permute2x128_si256(bytes, bytes, 0x11), highSource);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), lowPixels);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + low), highPixels);
    return true;
}

#else

// Without the vector step every code goes one at a time.
[[nodiscard]] inline bool ChunkDecoderAvailable() noexcept { return false; }
[[nodiscard]] inline bool DecodeChunk(const std::uint8_t*, std::uint8_t*, unsigned, ChunkResult&) noexcept {
    return false;
}
[[nodiscard]] inline bool DecodeDoubleChunk(const std::uint8_t*, std::uint8_t*, unsigned, ChunkResult&) noexcept {
    return false;
}

#endif

}  // namespace pictload
