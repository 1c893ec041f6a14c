#include "pcxdecode/PictureFile.h"

#include "pcxdecode/PcxLayout.h"
#include "pcxdecode/PixelDecoder.h"

#include <cerrno>
#include <cstring>
#include <sys/uio.h>
#include <unistd.h>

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

[[nodiscard]] std::uint16_t Word(const std::uint8_t* bytes) noexcept {
    return static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8));
}

}  // namespace

void DecodeFile(DecoderState& state, int descriptor, std::uint64_t size) noexcept {
    if (!HoldsHeaderAndPalette(size)) return;

    // The header and the first read buffer of pixel data come in one read
    // from the start of the file, which is where the open left the position.
    std::uint8_t header[kPixelDataOffset];
    iovec parts[2] = {{header, sizeof header}, {state.read, kReadBufferBytes}};
    ssize_t got = 0;
    do {
        got = ::readv(descriptor, parts, 2);
    } while (got < 0 && errno == EINTR);
    if (got < static_cast<ssize_t>(kHeaderFieldBytes)) return;
    std::uint8_t tail[kPaletteTailBytes];  // the marker, ignored, then the palette
    if (!ReadAt(descriptor, tail, sizeof tail, static_cast<off_t>(PaletteTailOffset(size)))) return;
    state.width = DimensionFromMax(Word(header + 8));
    state.height = DimensionFromMax(Word(header + 10));
    std::memcpy(state.palette, tail + 1, kPaletteBytes);
    if (!IsDecodable(state.width, state.height)) return;

    state.held = static_cast<std::uint16_t>(got > static_cast<ssize_t>(kPixelDataOffset) ? got - kPixelDataOffset : 0);
    state.position = 0;
    state.column = 0;
    state.rowsDone = 0;
    DecodePixels(state, descriptor);
}

}  // namespace pictload
