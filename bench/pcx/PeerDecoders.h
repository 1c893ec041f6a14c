#pragma once

// The decoders the benchmark measures, each from a file's path to a contiguous
// block of 8-bit palette indices with the rows bottom-up, the form RETURNPCX
// hands out.

#include <cstdint>
#include <string>
#include <vector>

namespace pcxbench {

// One timed decode: the decoder reads the file, makes the bottom-up block
// and lets it go again. Returns false when the file did not decode.
[[nodiscard]] bool TimedPictload(const std::string& path) noexcept;
[[nodiscard]] bool TimedFreeImage(const std::string& path) noexcept;
[[nodiscard]] bool TimedSdlImage(const std::string& path) noexcept;

// The same decodes, keeping the block, to check that the peers agree with
// the library before their times are compared. Empty when the file did not
// decode.
[[nodiscard]] std::vector<std::uint8_t> BlockFromPictload(const std::string& path);
[[nodiscard]] std::vector<std::uint8_t> BlockFromFreeImage(const std::string& path);
[[nodiscard]] std::vector<std::uint8_t> BlockFromSdlImage(const std::string& path);

// A 64-bit FNV-1a digest, which the Pillow script computes the same way.
[[nodiscard]] std::uint64_t Digest(const std::vector<std::uint8_t>& bytes) noexcept;

struct PillowTiming {
    bool ok = false;
    double nanosecondsPerDecode = 0;
    std::uint64_t digest = 0;
};

// Runs the Pillow script under /usr/bin/python3, which times the decodes in
// its own process (the best of `loops` timed loops) and reports the digest of
// each block. One entry a path, in order; all !ok when Python fails.
[[nodiscard]] std::vector<PillowTiming> TimeWithPillow(const std::vector<std::string>& paths, int loops);

}  // namespace pcxbench
