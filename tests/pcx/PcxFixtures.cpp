/*
 * Makes PCX files for the decoder tests and runs the decoder on them. An image from BuildPcx can
 * be written through a TempFolder, and the path that Write returns goes to Decode, which puts the
 * length in front and calls RETURNPCX. The returned global block is copied into Decoded and freed,
 * so a result can be kept without owning any memory handle. The TempFolder has to live until the
 * decoding is done, because its destructor deletes the files.
 */
#include "tests/pcx/PcxFixtures.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <stdexcept>

#include "platform/base/LittleEndian.h"

namespace pcxtest {

Palette DistinctPalette(std::uint8_t seed) {
    Palette palette{};
    // The cast wraps modulo 256, so neighbours stay 7 apart in that arithmetic: with seed 8, entry
    // 35 is 253 and entry 36 is 4.
    for (std::size_t i = 0; i < palette.size(); ++i) palette[i] = static_cast<std::uint8_t>(i * 7 + seed);
    return palette;
}

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "pcxtest-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so it needs a writable buffer, and only
    // afterwards does the pattern hold the real folder name.
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temporary folder");
    path_ = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    // The overload with an error code keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(path_, ignored);
}

std::string TempFolder::Write(const std::string& name, const Bytes& bytes) const {
    const std::filesystem::path file = path_ / name;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // One test covers opening too: a stream that failed to open stays in its failed state through
    // the write.
    if (!out) throw std::runtime_error("cannot write " + file.string());
    return file.string();
}

Bytes BuildPcx(const RawHeader& header, const Bytes& data, const Palette& palette, std::uint8_t marker,
               const Bytes& between) {
    // The whole file is made at its size and filled in: growing it by inserts
    // makes GCC 12 at -O3 see a copy past the header that cannot happen.
    Bytes file(128 + data.size() + between.size() + 1 + palette.size(), 0);
    file[0] = 10;
    file[1] = 5;
    file[2] = 1;
    file[3] = 8;
    base::Store16(file.data() + 4, header.xmin);
    base::Store16(file.data() + 6, header.ymin);
    base::Store16(file.data() + 8, header.xmax);
    base::Store16(file.data() + 10, header.ymax);
    file[65] = 1;
    // Zero asks for the default, xmax + 1, which is the width when xmin is 0: an xmax of 4 gives
    // 5. A stored value of zero therefore cannot be requested.
    base::Store16(file.data() + 66,
                  header.bytesPerLine != 0 ? header.bytesPerLine : static_cast<std::uint16_t>(header.xmax + 1));
    // Each copy starts where the last one ended; the parts add up to exactly the size allocated
    // above.
    auto at = std::copy(data.begin(), data.end(), file.begin() + 128);
    at = std::copy(between.begin(), between.end(), at);
    *at++ = marker;
    std::copy(palette.begin(), palette.end(), at);
    return file;
}

Bytes BottomUp(const Bytes& topDown, std::uint16_t width, std::uint16_t height) {
    Bytes block(topDown.size());
    for (std::size_t y = 0; y < height; ++y) {
        // Row y lands at height - 1 - y, so of three rows the first becomes the last. The copy is
        // not bounded by the vector, so topDown must hold width * height bytes.
        std::memcpy(block.data() + (height - 1 - y) * width, topDown.data() + y * width, width);
    }
    return block;
}

Bytes PrefixedName(const std::string& path) {
    // The length has to fit the single prefix byte; a longer path would be cut by the cast below.
    if (path.size() > 255) throw std::invalid_argument("name longer than 255 characters");
    Bytes name(path.size() + 1);
    name[0] = static_cast<std::uint8_t>(path.size());
    std::memcpy(name.data() + 1, path.data(), path.size());
    return name;
}

Decoded DecodeName(const Bytes& name) {
    Decoded decoded;
    decoded.palette.fill(0xEE);
    HGLOBAL block = reinterpret_cast<HGLOBAL>(static_cast<std::uintptr_t>(0xDEAD));
    decoded.width = 0xBEEF;
    decoded.height = 0xBEEF;
    decoded.result = RETURNPCX(name.data(), decoded.palette.data(), &block, &decoded.width, &decoded.height);
    if (block != nullptr) {
        decoded.hasBlock = true;
        decoded.blockSize = GlobalSize(block);
        const auto* pixels = static_cast<const std::uint8_t*>(GlobalLock(block));
        if (pixels != nullptr) decoded.pixels.assign(pixels, pixels + decoded.blockSize);
        // GlobalUnlock returns zero once the lock count has dropped to zero. Any other value means
        // that the block was still locked when RETURNPCX handed it over.
        decoded.blockWasUnlocked = GlobalUnlock(block) == 0;
        GlobalFree(block);
    }
    return decoded;
}

Decoded Decode(const std::string& path) { return DecodeName(PrefixedName(path)); }

}  // namespace pcxtest
