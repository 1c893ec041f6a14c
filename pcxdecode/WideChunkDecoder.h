#pragma once

// The widest vector step of the decoder: all the codes that start in a chunk
// of 64 code bytes at once. Where no code gives more than four pixels, they
// are packed from four copies of each byte (byte compress); else up to 128
// pixels come from two byte permutes of the chunk, more from one 64-byte
// fill a code. Needs AVX-512 with the byte permute and compress (VBMI and
// VBMI2); the caller asks WideChunkDecoderAvailable() first.
//
// The chunk is taken whole whenever its pixels end before the row does, so
// that where the next chunk starts depends on the classification of run codes
// alone, never on the pixel counts: chunks follow each other without waiting
// for the sums of the one before.

#include "pcxdecode/ChunkDecoder.h"

#include "pcxdecode/ByteVectors.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(PICTLOAD_HAVE_CHUNK_DECODER)
#define PICTLOAD_HAVE_WIDE_CHUNK_DECODER 1
#define PICTLOAD_WIDE_TARGET __attribute__((target("avx2,avx512f,avx512bw,avx512vbmi,avx512vbmi2,popcnt")))
#endif

namespace pictload {

#if defined(PICTLOAD_HAVE_WIDE_CHUNK_DECODER)

[[nodiscard]] inline bool WideChunkDecoderAvailable() noexcept {
    return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
           __builtin_cpu_supports("avx512vbmi") && __builtin_cpu_supports("avx512vbmi2") &&
           __builtin_cpu_supports("popcnt");
}

namespace wide {

// Index tables of the byte permutes: lane i takes lane i - 1; lane i takes
// the last lane of the 16-lane group before its own, or of the one two
// groups before; lane i is i (the output positions); lane i takes lane i / 4
// (each of the first 16 lanes four times), and i % 4 is the copy it is.
struct Tables {
    alignas(64) std::uint8_t previous[64];
    alignas(64) std::uint8_t groupBefore[64];
    alignas(64) std::uint8_t twoGroupsBefore[64];
    alignas(64) std::uint8_t positions[64];
    alignas(64) std::uint8_t fourTimes[64];
    alignas(64) std::uint8_t copy[64];
    alignas(64) std::uint8_t threeTimes[64];
    alignas(64) std::uint8_t copyOfThree[64];
};

inline constexpr Tables kTables = [] {
    Tables tables{};
    for (int i = 0; i < 64; ++i) {
        tables.previous[i] = static_cast<std::uint8_t>(i == 0 ? 0 : i - 1);
        tables.groupBefore[i] = static_cast<std::uint8_t>(i < 16 ? 0 : (i / 16) * 16 - 1);
        tables.twoGroupsBefore[i] = static_cast<std::uint8_t>(i < 32 ? 0 : (i / 16) * 16 - 17);
        tables.positions[i] = static_cast<std::uint8_t>(i);
        tables.fourTimes[i] = static_cast<std::uint8_t>(i / 4);
        tables.copy[i] = static_cast<std::uint8_t>(i % 4);
        // 21 lanes three times; the last position is never kept.
        tables.threeTimes[i] = static_cast<std::uint8_t>(i < 63 ? i / 3 : 20);
        tables.copyOfThree[i] = static_cast<std::uint8_t>(i < 63 ? i % 3 : 3);
    }
    return tables;
}();

PICTLOAD_WIDE_TARGET inline __m512i Load(const std::uint8_t (&table)[64]) noexcept { return _mm512_load_si512(table); }

// A byte permute of all lanes. The zero-masking form is the same instruction;
// the plain one trips GCC 12's warning about its undefined pass-through.
PICTLOAD_WIDE_TARGET inline __m512i Permute(__m512i indices, __m512i bytes) noexcept {
    return _mm512_maskz_permutexvar_epi8(~0ull, indices, bytes);
}

// The sum of all the byte lanes.
PICTLOAD_WIDE_TARGET inline unsigned Sum(__m512i lanes) noexcept {
    const __m512i sums = _mm512_sad_epu8(lanes, _mm512_setzero_si512());
    const __m256i halves =
        _mm256_add_epi64(_mm512_maskz_extracti64x4_epi64(0xF, sums, 0), _mm512_maskz_extracti64x4_epi64(0xF, sums, 1));
    const __m128i quarters = _mm_add_epi64(_mm256_castsi256_si128(halves), _mm256_extracti128_si256(halves, 1));
    return static_cast<unsigned>(_mm_cvtsi128_si64(quarters) + _mm_extract_epi64(quarters, 1));
}

// Inclusive prefix sums of 64 byte lanes, saturating at 255: the end of each
// lane's pixels, exact up to 254 and 255 beyond.
PICTLOAD_WIDE_TARGET inline __m512i Ends(__m512i lengths) noexcept {
    __m512i ends = lengths;
    ends = _mm512_adds_epu8(ends, _mm512_bslli_epi128(ends, 1));
    ends = _mm512_adds_epu8(ends, _mm512_bslli_epi128(ends, 2));
    ends = _mm512_adds_epu8(ends, _mm512_bslli_epi128(ends, 4));
    ends = _mm512_adds_epu8(ends, _mm512_bslli_epi128(ends, 8));
    // Then each group of 16 adds the sum of the group before, and the groups
    // from the third on that of the group two before, which by then holds the
    // sum of both groups before it.
    ends =
        _mm512_adds_epu8(ends, _mm512_maskz_permutexvar_epi8(0xFFFFFFFFFFFF0000ull, Load(kTables.groupBefore), ends));
    ends = _mm512_adds_epu8(ends,
                            _mm512_maskz_permutexvar_epi8(0xFFFFFFFF00000000ull, Load(kTables.twoGroupsBefore), ends));
    return ends;
}

// For each of the 64 output positions `first` + j, the lane it comes from:
// the number of lanes whose pixels end at or before it, found by a binary
// search of six steps over the rising ends, for all positions at once.
PICTLOAD_WIDE_TARGET inline __m512i SourceLanes(__m512i ends, std::uint8_t first) noexcept {
    const __m512i positions = _mm512_add_epi8(Load(kTables.positions), _mm512_set1_epi8(static_cast<char>(first)));
    __m512i source = _mm512_setzero_si512();
    for (int step = 32; step > 0; step /= 2) {
        const __m512i probe = Permute(_mm512_add_epi8(source, _mm512_set1_epi8(static_cast<char>(step - 1))), ends);
        const __mmask64 endsBefore = _mm512_cmple_epu8_mask(probe, positions);
        source = _mm512_mask_add_epi8(source, endsBefore, source, _mm512_set1_epi8(static_cast<char>(step)));
    }
    return source;
}

// Where no lane gives more than four pixels, as in a photograph's literals
// and short runs: each group of 16 lanes is spread to four copies of each
// lane, of which the first `count` are kept and packed together, one 64-byte
// store a group at the end of the group before. Returns the pixels written,
// or nothing when they would not end before `room`.
[[gnu::always_inline]] PICTLOAD_WIDE_TARGET inline bool WriteShort(const __m512i bytes, const __m512i lengths,
                                                                   std::uint8_t* out, unsigned room,
                                                                   unsigned& produced) noexcept {
    __m512i spread[4];
    __mmask64 kept[4];
    unsigned total = 0;
    for (int group = 0; group < 4; ++group) {
        const __m512i indices =
            _mm512_add_epi8(Load(kTables.fourTimes), _mm512_set1_epi8(static_cast<char>(group * 16)));
        spread[group] = Permute(indices, bytes);
        kept[group] = _mm512_cmplt_epu8_mask(Load(kTables.copy), Permute(indices, lengths));
        total += static_cast<unsigned>(__builtin_popcountll(kept[group]));
    }
    if (total >= room) return false;
    unsigned offset = 0;
    for (int group = 0; group < 4; ++group) {
        _mm512_storeu_si512(out + offset, _mm512_maskz_compress_epi8(kept[group], spread[group]));
        offset += static_cast<unsigned>(__builtin_popcountll(kept[group]));
    }
    produced = total;
    return true;
}

// WriteShort where no lane gives more than three pixels, which holds for
// nearly all of a photograph's chunks: lanes 0-62 as three groups of 21
// lanes, three copies each, and the last lane as a fill of its own.
[[gnu::always_inline]] PICTLOAD_WIDE_TARGET inline bool WriteShorter(const __m512i bytes, const __m512i lengths,
                                                                     unsigned lastCount, std::uint8_t lastByte,
                                                                     std::uint8_t* out, unsigned room,
                                                                     unsigned& produced) noexcept {
    __m512i spread[3];
    __mmask64 kept[3];
    unsigned total = lastCount;
    for (int group = 0; group < 3; ++group) {
        const __m512i indices =
            _mm512_add_epi8(Load(kTables.threeTimes), _mm512_set1_epi8(static_cast<char>(group * 21)));
        spread[group] = Permute(indices, bytes);
        kept[group] = _mm512_cmplt_epu8_mask(Load(kTables.copyOfThree), Permute(indices, lengths));
        total += static_cast<unsigned>(__builtin_popcountll(kept[group]));
    }
    if (total >= room) return false;
    unsigned offset = 0;
    for (int group = 0; group < 3; ++group) {
        _mm512_storeu_si512(out + offset, _mm512_maskz_compress_epi8(kept[group], spread[group]));
        offset += static_cast<unsigned>(__builtin_popcountll(kept[group]));
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + offset), _mm_set1_epi8(static_cast<char>(lastByte)));
    produced = total;
    return true;
}

// Writes the lanes that give pixels, in order, each as one fill of 64 bytes
// at the end of the one before (the next lane's fill covers what lies beyond
// its count), as long as they end before `room`. Returns the lanes taken.
PICTLOAD_WIDE_TARGET inline unsigned WriteSparse(const std::uint8_t* in, std::uint8_t* out, __m512i lengths,
                                                 std::uint64_t lanes, std::uint64_t codes, unsigned room,
                                                 unsigned& produced) noexcept {
    alignas(64) std::uint8_t counts[64];
    _mm512_store_si512(counts, lengths);
    unsigned offset = 0;
    unsigned taken = 64;
    while (lanes != 0) {
        const auto lane = static_cast<unsigned>(__builtin_ctzll(lanes));
        lanes &= lanes - 1;
        if (offset + counts[lane] >= room) {
            taken = lane;
            break;
        }
        _mm512_storeu_si512(out + offset, _mm512_set1_epi8(static_cast<char>(in[lane])));
        offset += counts[lane];
    }
    // A run code whose value is not taken stays with it.
    if (taken > 0 && (codes >> (taken - 1) & 1u) != 0) --taken;
    produced = offset;
    return taken;
}

}  // namespace wide

// Decodes the codes that start in the 64 bytes at `in`, whose first byte
// starts a code; a run code in the last byte, whose value lies beyond the
// chunk, is left for the next step. Writes the pixels to `out`, and up to 64
// spare bytes behind them, as long as they end before the row does (`room`
// pixels on): all the chunk's codes when their pixels do, else the codes
// before the row's end. Returns false, with nothing written, when not even
// one code fits; the caller then goes on with narrower steps.
PICTLOAD_WIDE_TARGET inline bool DecodeWideChunk(const std::uint8_t* in, std::uint8_t* out, unsigned room,
                                                 ChunkResult& result) noexcept {
    const __m512i bytes = _mm512_loadu_si512(in);
    const std::uint64_t high = _mm512_cmpge_epu8_mask(bytes, _mm512_set1_epi8(static_cast<char>(0xC0)));
    const std::uint64_t starts = high & ~(high << 1);
    const std::uint64_t evenSequences = high & ~(high + (starts & 0x5555555555555555ull));
    const std::uint64_t highValues =
        (evenSequences & 0xAAAAAAAAAAAAAAAAull) | (high & ~evenSequences & 0x5555555555555555ull);
    const std::uint64_t codes = high & ~highValues;
    const std::uint64_t values = codes << 1;
    const std::uint64_t literals = ~high & ~values;

    // Each value byte stands for its code's count of pixels, each literal for
    // one, each code for none.
    const __m512i counts =
        _mm512_and_si512(wide::Permute(wide::Load(wide::kTables.previous), bytes), _mm512_set1_epi8(0x3F));
    const __m512i lengths =
        _mm512_mask_blend_epi8(values, _mm512_maskz_mov_epi8(literals, _mm512_set1_epi8(1)), counts);
    const unsigned whole = 64 - static_cast<unsigned>(codes >> 63);
    const std::uint64_t longerThanThree = _mm512_cmpgt_epu8_mask(lengths, _mm512_set1_epi8(3));
    if (longerThanThree == 0) {
        const unsigned lastCount =
            static_cast<unsigned>(literals >> 63) + static_cast<unsigned>(values >> 63) * (in[62] & 0x3Fu);
        if (wide::WriteShorter(bytes, lengths, lastCount, in[63], out, room, result.produced)) {
            result.consumed = whole;
            return true;
        }
    } else if (_mm512_cmpgt_epu8_mask(lengths, _mm512_set1_epi8(4)) == 0 &&
               wide::WriteShort(bytes, lengths, out, room, result.produced)) {
        result.consumed = whole;
        return true;
    }
    const unsigned total = wide::Sum(lengths);

    const std::uint64_t giving = literals | values;
    if (total > 128) {
        unsigned produced = 0;
        const unsigned taken = wide::WriteSparse(in, out, lengths, giving, codes, room, produced);
        if (taken == 0) return false;
        result.consumed = taken;
        result.produced = produced;
        result.rowEndNext = taken < whole;
        return true;
    }
    const __m512i ends = wide::Ends(lengths);
    if (total < room) {
        result.consumed = whole;
        result.produced = total;
    } else {
        // Only the lanes whose pixels end before the row does; a run code
        // whose value is not among them stays with it.
        const std::uint64_t before = _mm512_cmplt_epu8_mask(ends, _mm512_set1_epi8(static_cast<char>(room)));
        auto lanes = static_cast<unsigned>(__builtin_ctzll(~before));
        if (lanes > 0 && (codes >> (lanes - 1) & 1u) != 0) --lanes;
        if (lanes == 0) return false;
        alignas(64) std::uint8_t end[64];
        _mm512_store_si512(end, ends);
        result.consumed = lanes;
        result.produced = end[lanes - 1];
        result.rowEndNext = true;
    }
    _mm512_storeu_si512(out, wide::Permute(wide::SourceLanes(ends, 0), bytes));
    if (result.produced > 64) _mm512_storeu_si512(out + 64, wide::Permute(wide::SourceLanes(ends, 64), bytes));
    return true;
}

// CopyPastCaches with whole 64-byte lines: a quarter of the stores.
PICTLOAD_WIDE_TARGET inline void CopyPastCachesWide(std::uint8_t* target, const std::uint8_t* source,
                                                    std::size_t count) noexcept {
    const std::size_t head = (64 - reinterpret_cast<std::uintptr_t>(target) % 64) % 64;
    if (count < head + 64) {
        std::memcpy(target, source, count);
        return;
    }
    std::memcpy(target, source, head);
    std::size_t done = head;
    for (; done + 64 <= count; done += 64)
        _mm512_stream_si512(reinterpret_cast<__m512i*>(target + done), _mm512_loadu_si512(source + done));
    std::memcpy(target + done, source + done, count - done);
}

#else

[[nodiscard]] inline bool WideChunkDecoderAvailable() noexcept { return false; }
[[nodiscard]] inline bool DecodeWideChunk(const std::uint8_t*, std::uint8_t*, unsigned, ChunkResult&) noexcept {
    return false;
}
inline void CopyPastCachesWide(std::uint8_t* target, const std::uint8_t* source, std::size_t count) noexcept {
    CopyPastCaches(target, source, count);
}

#endif

}  // namespace pictload
