#include "pcxdecode/PictureFile.h"

#include "pcxdecode/PcxLayout.h"
#include "pcxdecode/PixelDecoder.h"

#include <sys/uio.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

namespace pictload {

namespace {

// Reads exactly `count` bytes at `offset`; false on a short read or an error.
[[nodiscard]] bool ReadAt(int descriptor, void* target, std::size_t count, off_t offset) noexcept {
    auto* bytes = static_cast<std::uint8_t*>(target);
    while (count > 0) {
        const ssize_t got = ::pread(descriptor, bytes, count, offset);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        bytes += got;
        count -= static_cast<std::size_t>(got);
        offset += got;
    }
    return true;
}

// The palette, the last 768 bytes of the file. When the read buffer holds
// the end of the file (the bytes up to `end` of a file of `size` bytes), it
// comes from there; otherwise it is read.
[[nodiscard]] bool ReadPalette(int descriptor, std::uint64_t size, const std::uint8_t* buffer, std::size_t held,
                               std::uint64_t end, std::uint8_t* palette) noexcept {
    if (end == size && held >= kPaletteTailBytes) {
        std::memcpy(palette, buffer + held - kPaletteBytes, kPaletteBytes);
        return true;
    }
    std::uint8_t tail[kPaletteTailBytes];  // the marker, ignored, then the palette
    if (!ReadAt(descriptor, tail, sizeof tail, static_cast<off_t>(PaletteTailOffset(size)))) return false;
    std::memcpy(palette, tail + 1, kPaletteBytes);
    return true;
}

[[nodiscard]] std::uint16_t Word(const std::uint8_t* bytes) noexcept {
    return static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8));
}

}  // namespace

void DecodeFile(DecoderState& state, int descriptor, std::uint64_t size) noexcept {
    if (!HoldsHeaderAndPalette(size)) return;

    // The header and the first pixel data come in one read of a buffer's
    // size from the start of the file, which is where the open left the
    // position. Every later read then starts at a multiple of the buffer's
    // size, on a page of the file rather than across two, which the kernel
    // copies measurably faster.
    std::uint8_t header[kPixelDataOffset];
    iovec parts[2] = {{header, sizeof header}, {state.read, kReadBufferBytes - kPixelDataOffset}};
    ssize_t got = 0;
    do {
        got = ::readv(descriptor, parts, 2);
    } while (got < 0 && errno == EINTR);
    if (got < static_cast<ssize_t>(kHeaderFieldBytes)) return;
    const std::uint16_t width = DimensionFromMax(Word(header + 8));
    const std::uint16_t height = DimensionFromMax(Word(header + 10));
    const auto held =
        static_cast<std::uint16_t>(got > static_cast<ssize_t>(kPixelDataOffset) ? got - kPixelDataOffset : 0);
    std::uint8_t palette[kPaletteBytes];
    if (!IsDecodable(width, height)) {
        if (!ReadPalette(descriptor, size, state.read, held, kPixelDataOffset + held, palette)) return;
        state.width = width;
        state.height = height;
        std::memcpy(state.palette, palette, kPaletteBytes);
        return;
    }

    // The palette is taken after the pixels, since a small picture's last
    // read of pixel data brings it along and the read of its own is saved.
    // The result is the same as reading it first, unless the file lost its
    // end meanwhile: then it counts as too short and is not decoded.
    const std::uint16_t previousWidth = state.width;
    const std::uint16_t previousHeight = state.height;
    state.width = width;
    state.height = height;
    state.held = held;
    state.position = 0;
    state.column = 0;
    state.rowsDone = 0;
    const std::uint64_t end = DecodePixels(state, descriptor);
    if (!ReadPalette(descriptor, size, state.read, state.held, end, palette)) {
        if (state.block != nullptr) GlobalFree(state.block);
        state.block = nullptr;
        state.width = previousWidth;
        state.height = previousHeight;
        return;
    }
    std::memcpy(state.palette, palette, kPaletteBytes);
}

}  // namespace pictload
