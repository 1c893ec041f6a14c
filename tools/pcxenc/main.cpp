// vantr-pcxenc in.png out.pcx
// vantr-pcxenc --raw WIDTH HEIGHT indices.bin palette.bin out.pcx
//
// Writes a PCX picture of the kind the player's decoder reads, either from a
// PNG (paletted, or with at most 256 opaque colours) or from raw palette
// indices (WIDTH × HEIGHT bytes, rows from the top) and a 768-byte palette.

#include "tools/pcxenc/PcxEncoder.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <new>
#include <stdexcept>
#include <string_view>

namespace {

// An empty file counts as read and gives no bytes; the callers' size checks turn it away.
[[nodiscard]] bool ReadBytes(const char* path, std::vector<std::uint8_t>& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// Accepts plain decimal digits only, and the whole text must be used up: "12x", "+5", an empty
// text, "0" and "70000" are refused. value is left alone on failure.
[[nodiscard]] bool ParseDimension(std::string_view text, std::uint16_t& value) {
    unsigned parsed = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    if (error != std::errc() || end != text.data() + text.size() || parsed == 0 || parsed > 0xFFFF) return false;
    value = static_cast<std::uint16_t>(parsed);
    return true;
}

// Writes beside the target and renames, so that a failed write never leaves a
// truncated picture where the program looks for it.
[[nodiscard]] bool WriteFile(const std::filesystem::path& target, const std::vector<std::uint8_t>& bytes) {
    std::filesystem::path temporary = target;
    temporary += ".part";
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closed before the test, so that a failure to write out the last buffered bytes is seen and
    // the rename is skipped.
    out.close();
    std::error_code error;
    if (out) std::filesystem::rename(temporary, target, error);
    if (!out || error) {
        // Reuses error, whose earlier value no longer matters because this branch returns false
        // whatever the removal gives. With nothing to remove, the call does no harm.
        std::filesystem::remove(temporary, error);
        std::fprintf(stderr, "vantr-pcxenc: cannot write %s\n", target.string().c_str());
        return false;
    }
    return true;
}

// Returns 2, the exit code for a wrong command line; files that cannot be read, used or written
// give 1.
int Usage() {
    std::fprintf(stderr,
                 "usage: vantr-pcxenc in.png out.pcx\n"
                 "       vantr-pcxenc --raw WIDTH HEIGHT indices.bin palette.bin out.pcx\n");
    return 2;
}

// Reads argv[2] to argv[6], so it may be called only with the seven arguments main has counted.
int EncodeRaw(char** argv) {
    std::uint16_t width = 0;
    std::uint16_t height = 0;
    if (!ParseDimension(argv[2], width) || !ParseDimension(argv[3], height)) {
        std::fprintf(stderr, "vantr-pcxenc: WIDTH and HEIGHT must be numbers from 1 to 65535\n");
        return 2;
    }
    std::vector<std::uint8_t> indices;
    std::vector<std::uint8_t> palette;
    if (!ReadBytes(argv[4], indices) || !ReadBytes(argv[5], palette)) {
        std::fprintf(stderr, "vantr-pcxenc: cannot read %s or %s\n", argv[4], argv[5]);
        return 1;
    }
    // Checked here so that the user gets the file's name and size; EncodePcx would throw
    // std::invalid_argument instead, which main does not catch. The cast makes the product a
    // std::size_t, as 65535 x 65535 does not fit an int.
    if (indices.size() != static_cast<std::size_t>(width) * height) {
        std::fprintf(stderr, "vantr-pcxenc: %s holds %zu bytes, not %ux%u\n", argv[4], indices.size(),
                     static_cast<unsigned>(width), static_cast<unsigned>(height));
        return 1;
    }
    if (palette.size() != 768) {
        std::fprintf(stderr, "vantr-pcxenc: %s holds %zu bytes, not 768\n", argv[5], palette.size());
        return 1;
    }
    // A span of fixed extent requires exactly 768 elements behind the pointer, which the check
    // above ensures.
    const auto bytes = pcx::EncodePcx(indices, width, height, std::span<const std::uint8_t, 768>(palette.data(), 768));
    return WriteFile(argv[6], bytes) ? 0 : 1;
}

int EncodePng(char** argv) {
    const pcx::PngReadResult read = pcx::ReadIndexedPng(argv[1]);
    if (!read.ok) {
        std::fprintf(stderr, "vantr-pcxenc: %s\n", read.error.c_str());
        return 1;
    }
    const pcx::IndexedImage& image = read.image;
    const auto bytes = pcx::EncodePcx(image.indices, image.width, image.height, image.palette);
    return WriteFile(argv[2], bytes) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        if (argc == 7 && std::strcmp(argv[1], "--raw") == 0) return EncodeRaw(argv);
        // A first argument that starts with a dash is never taken for a file, so an incomplete
        // --raw call gets the usage text. A PNG with such a name can be given as ./-name.png.
        if (argc == 3 && argv[1][0] != '-') return EncodePng(argv);
    } catch (const std::bad_alloc&) {
        std::fprintf(stderr, "vantr-pcxenc: the picture is too large for the memory available\n");
        return 1;
    }
    return Usage();
}
