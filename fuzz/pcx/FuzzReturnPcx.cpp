// Arbitrary bytes as a picture file for RETURNPCX. Every call must return,
// touch nothing outside its buffers and the block, leave no block behind, and
// give exactly the pixels of a plain byte-by-byte decoding of the same bytes,
// which is what the vector paths of the library must agree with. Each input
// is decoded along every path the processor has (PICTLOAD_VECTORS).

#include "pcxdecode/pictload.h"
#include "platform/base/LittleEndian.h"

#include <unistd.h>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// What the library must return for one input. Width and height are set even when the size is
// refused, and pixels stays empty until a first row is complete.
struct Expected {
    bool readsHeader = false;
    bool hasBlock = false;
    std::uint16_t width = 0;
    std::uint16_t height = 0;
    std::vector<std::uint8_t> pixels;
};

// The decoding as it reads in words: one code at a time, one pixel at a time.
Expected DecodePlainly(const std::uint8_t* data, std::size_t size) {
    Expected expected;
    // A shorter file leaves readsHeader false, so CheckDecoding compares neither its size nor its
    // palette and expects no block.
    if (size < 769) return expected;
    expected.readsHeader = true;
    // The sum is cut to 16 bits: a stored 0xFFFF gives a width of 0, which is refused below, while
    // 9 gives 10.
    expected.width = static_cast<std::uint16_t>(base::Load16(data + 8) + 1);
    expected.height = static_cast<std::uint16_t>(base::Load16(data + 10) + 1);
    const std::size_t width = expected.width;
    const std::size_t height = expected.height;
    if (width == 0 || width > 2050 || height == 0) return expected;
    std::vector<std::uint8_t> row(width);
    std::size_t position = 128;
    std::size_t column = 0;
    std::size_t rows = 0;
    // The limit is the end of the file, not the start of the palette, so when the codes run out
    // early the palette bytes are decoded as codes too.
    while (rows < height && position < size) {
        const std::uint8_t code = data[position++];
        std::size_t count = 1;
        std::uint8_t value = code;
        if (code >= 0xC0) {
            // A run code in the very last byte has no value to repeat and adds nothing.
            if (position >= size) break;
            count = code & 0x3F;
            value = data[position++];
        }
        // A run carries on into the next row and is dropped after the last one: in a 2x2 picture,
        // 0xC9 5 means nine pixels, of which four are stored. A count of 0, from 0xC0, uses up its
        // value byte and writes nothing.
        for (std::size_t i = 0; i < count && rows < height; ++i) {
            row[column++] = value;
            if (column < width) continue;
            column = 0;
            // Allocating at the first full row means that data ending before it gives no block.
            // Rows not reached later stay 0, and a row left unfinished is lost.
            if (expected.pixels.empty()) expected.pixels.assign(width * height, 0);
            // Rows are stored bottom-up: with a height of 4, the first row decoded lands at row
            // index 3.
            std::memcpy(expected.pixels.data() + (height - 1 - rows) * width, row.data(), width);
            ++rows;
        }
    }
    expected.hasBlock = !expected.pixels.empty();
    return expected;
}

const std::string& PicturePath() {
    static const std::string path = [] {
        const char* folder = std::getenv("TMPDIR");
        std::string pattern = std::string(folder != nullptr ? folder : "/tmp") + "/fuzz-pcx-XXXXXX";
        const int descriptor = ::mkstemp(pattern.data());
        // The path's length has to fit the single length byte that CheckDecoding puts in front of
        // the name.
        if (descriptor < 0 || pattern.size() > 255) std::abort();
        ::close(descriptor);
        std::atexit([] { ::unlink(PicturePath().c_str()); });
        return pattern;
    }();
    return path;
}

void WritePicture(const std::uint8_t* data, std::size_t size) {
    std::FILE* file = std::fopen(PicturePath().c_str(), "wb");
    // Any failure aborts, since a file that differs from the input would make the comparison
    // meaningless.
    if (file == nullptr || std::fwrite(data, 1, size, file) != size || std::fclose(file) != 0) std::abort();
}

void Check(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "fuzz_pcx: %s\n", what);
    std::abort();
}

void CheckDecoding(const std::uint8_t* data, std::size_t size, const Expected& expected) {
    const std::string& path = PicturePath();
    // The name is passed as a length byte followed by the characters, with no terminating NUL.
    std::vector<std::uint8_t> name(path.size() + 1);
    name[0] = static_cast<std::uint8_t>(path.size());
    std::memcpy(name.data() + 1, path.data(), path.size());

    std::uint8_t palette[768];
    HGLOBAL block = nullptr;
    std::uint16_t width = 0;
    std::uint16_t height = 0;
    const std::int16_t result = RETURNPCX(name.data(), palette, &block, &width, &height);

    Check(result == 0, "a file that exists did not open");
    Check((block != nullptr) == expected.hasBlock, "block present or missing against the plain decoding");
    if (expected.readsHeader) {
        Check(width == expected.width && height == expected.height, "width or height");
        Check(std::memcmp(palette, data + size - 768, 768) == 0, "palette differs from the last 768 bytes");
    }
    if (block != nullptr) {
        // The size is checked before the pixels so that the memcmp below cannot read past the
        // block.
        Check(GlobalSize(block) == static_cast<std::uint32_t>(width) * height, "block size");
        const auto* pixels = static_cast<const std::uint8_t*>(GlobalLock(block));
        Check(pixels != nullptr, "block cannot be locked");
        Check(std::memcmp(pixels, expected.pixels.data(), expected.pixels.size()) == 0, "pixels differ");
        GlobalUnlock(block);
        Check(GlobalFree(block) == nullptr, "block cannot be freed");
    }
    // This also runs when no block was returned, so one allocated and then abandoned inside the
    // call is caught.
    Check(GlobalLiveBlocks() == 0, "a block was left behind");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    WritePicture(data, size);
    const Expected expected = DecodePlainly(data, size);
    // The file and the expected result are made once and hold for all three settings, so any
    // difference between the paths shows up as a failed check.
    for (const char* vectors : {"none", "avx2", "avx512"}) {
        ::setenv("PICTLOAD_VECTORS", vectors, 1);
        CheckDecoding(data, size, expected);
    }
    return 0;
}
