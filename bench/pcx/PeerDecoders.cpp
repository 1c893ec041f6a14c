/*
 * Decodes a picture through one of three libraries and passes the block, as a pointer and a size,
 * to a callable. The timed functions pass one that only keeps the optimiser from dropping the
 * result, and the block-returning ones pass one that copies it, so both take the same decode path.
 * Each helper releases its library's memory once the callable returns. Pillow runs in a child
 * process instead, and its results come back as lines of text.
 */
#include "bench/pcx/PeerDecoders.h"

#include "pcxdecode/pictload.h"

#include <FreeImage.h>
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <sstream>

namespace pcxbench {

namespace {

// Puts the length in the first byte and the characters after it, with no terminator: a
// 30-character path gives 31 bytes, the first of them 30. The length has one byte, so a path may
// have at most 255 characters.
std::vector<std::uint8_t> PrefixedName(const std::string& path) {
    std::vector<std::uint8_t> name(path.size() + 1);
    name[0] = static_cast<std::uint8_t>(path.size());
    std::memcpy(name.data() + 1, path.data(), path.size());
    return name;
}

// Decodes with the library; hands the block to `use` and frees it.
template <typename Use>
bool WithPictload(const std::string& path, Use use) {
    const std::vector<std::uint8_t> name = PrefixedName(path);
    std::uint8_t palette[768];
    HGLOBAL block = nullptr;
    std::uint16_t width = 0;
    std::uint16_t height = 0;
    if (RETURNPCX(name.data(), palette, &block, &width, &height) != 0 || block == nullptr) return false;
    const auto* pixels = static_cast<const std::uint8_t*>(GlobalLock(block));
    use(pixels, static_cast<std::size_t>(width) * height);
    GlobalUnlock(block);
    GlobalFree(block);
    return true;
}

// FreeImage keeps its bitmaps bottom-up already; rows are padded to four
// bytes, so only a width that is not a multiple of four needs a copy.
template <typename Use>
bool WithFreeImage(const std::string& path, Use use) {
    FIBITMAP* bitmap = FreeImage_Load(FIF_PCX, path.c_str(), 0);
    if (bitmap == nullptr) return false;
    const unsigned width = FreeImage_GetWidth(bitmap);
    const unsigned height = FreeImage_GetHeight(bitmap);
    const unsigned pitch = FreeImage_GetPitch(bitmap);
    const bool indexed = FreeImage_GetBPP(bitmap) == 8;
    benchmark::DoNotOptimize(FreeImage_GetPalette(bitmap));
    // A 2048-pixel row has no padding, so the bitmap's own memory serves as the block; a 325-pixel
    // row has a pitch of 328 and is packed row by row. A bitmap of another depth never reaches
    // `use`, and the function returns false.
    if (indexed && pitch == width) {
        use(FreeImage_GetBits(bitmap), static_cast<std::size_t>(width) * height);
    } else if (indexed) {
        std::unique_ptr<std::uint8_t[]> block(new std::uint8_t[static_cast<std::size_t>(width) * height]);
        for (unsigned y = 0; y < height; ++y) {
            std::memcpy(block.get() + static_cast<std::size_t>(y) * width,
                        FreeImage_GetScanLine(bitmap, static_cast<int>(y)), width);
        }
        use(block.get(), static_cast<std::size_t>(width) * height);
    }
    FreeImage_Unload(bitmap);
    return indexed;
}

// SDL_image gives rows from the top, padded to four bytes; they are turned
// over into a new block.
template <typename Use>
bool WithSdlImage(const std::string& path, Use use) {
    SDL_Surface* surface = IMG_Load(path.c_str());
    if (surface == nullptr) return false;
    const bool indexed = surface->format->BitsPerPixel == 8;
    if (indexed) {
        const auto width = static_cast<std::size_t>(surface->w);
        const auto height = static_cast<std::size_t>(surface->h);
        benchmark::DoNotOptimize(surface->format->palette);
        std::unique_ptr<std::uint8_t[]> block(new std::uint8_t[width * height]);
        const auto* pixels = static_cast<const std::uint8_t*>(surface->pixels);
        for (std::size_t y = 0; y < height; ++y) {
            // Row 0 of a 325 × 146 surface lands at 145 * 325 = 47,125, the last row of the block.
            // The source steps by pitch and the target by width, which drops the padding.
            std::memcpy(block.get() + (height - 1 - y) * width, pixels + y * static_cast<std::size_t>(surface->pitch),
                        width);
        }
        use(block.get(), width * height);
    }
    SDL_FreeSurface(surface);
    return indexed;
}

void Touch(const std::uint8_t* pixels, std::size_t) { benchmark::DoNotOptimize(pixels); }

// Copies the block because the decoder's memory is released soon after the call returns. A failed
// decode never makes the call, which leaves the target vector empty.
struct Keep {
    std::vector<std::uint8_t>* block;
    void operator()(const std::uint8_t* pixels, std::size_t size) const { block->assign(pixels, pixels + size); }
};

}  // namespace

bool TimedPictload(const std::string& path) noexcept { return WithPictload(path, Touch); }
bool TimedFreeImage(const std::string& path) noexcept { return WithFreeImage(path, Touch); }
bool TimedSdlImage(const std::string& path) noexcept { return WithSdlImage(path, Touch); }

std::vector<std::uint8_t> BlockFromPictload(const std::string& path) {
    std::vector<std::uint8_t> block;
    (void)WithPictload(path, Keep{&block});
    return block;
}

std::vector<std::uint8_t> BlockFromFreeImage(const std::string& path) {
    std::vector<std::uint8_t> block;
    (void)WithFreeImage(path, Keep{&block});
    return block;
}

std::vector<std::uint8_t> BlockFromSdlImage(const std::string& path) {
    std::vector<std::uint8_t> block;
    (void)WithSdlImage(path, Keep{&block});
    return block;
}

std::uint64_t Digest(const std::vector<std::uint8_t>& bytes) noexcept {
    std::uint64_t hash = 0xCBF29CE484222325ull;
    for (const std::uint8_t byte : bytes) {
        // The XOR comes before the multiply, which wraps modulo 2^64; swapping them would give a
        // different digest from the script's.
        hash ^= byte;
        hash *= 0x100000001B3ull;
    }
    return hash;
}

std::vector<PillowTiming> TimeWithPillow(const std::vector<std::string>& paths, int loops) {
    std::vector<PillowTiming> timings(paths.size());
    std::string command = "/usr/bin/python3 " PCX_BENCH_PILLOW_SCRIPT " " + std::to_string(loops);
    for (const std::string& path : paths) command += " '" + path + "'";
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return timings;
    char line[256];
    for (PillowTiming& timing : timings) {
        // One line is read for each path, in argument order. If the output ends early, the
        // remaining entries keep ok = false.
        if (std::fgets(line, sizeof line, pipe) == nullptr) break;
        std::istringstream fields(line);
        fields >> timing.nanosecondsPerDecode >> timing.digest;
        timing.ok = static_cast<bool>(fields);
    }
    // pclose waits for the script and returns its status; a failure discards even the timings that
    // parsed.
    if (::pclose(pipe) != 0) {
        for (PillowTiming& timing : timings) timing.ok = false;
    }
    return timings;
}

}  // namespace pcxbench
