// Writes the seed pictures of the PCX fuzz target into the folder given: a
// few small pictures from the project's encoder (odd and even widths, runs,
// literals, run-code values) and some files built byte by byte for the cases
// an encoder never writes (runs across rows, a run past the last row, data
// that ends early).

#include "platform/base/LittleEndian.h"
#include "tools/pcxenc/PcxEncoder.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace {

using Bytes = std::vector<std::uint8_t>;

void Write(const std::filesystem::path& folder, const std::string& name, const Bytes& bytes) {
    std::ofstream out(folder / name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::array<std::uint8_t, 768> Palette() {
    std::array<std::uint8_t, 768> palette{};
    for (std::size_t i = 0; i < palette.size(); ++i) palette[i] = static_cast<std::uint8_t>(i * 5);
    return palette;
}

Bytes Encoded(std::uint16_t width, std::uint16_t height, unsigned seed, unsigned repeat) {
    std::mt19937 random(seed);
    Bytes indices(static_cast<std::size_t>(width) * height);
    for (std::size_t i = 0; i < indices.size(); ++i) {
        indices[i] = (i > 0 && random() % 100 < repeat) ? indices[i - 1] : static_cast<std::uint8_t>(random());
    }
    return pcx::EncodePcx(indices, width, height, Palette());
}

// A file of the given Xmax and Ymax and code bytes, with a palette behind.
Bytes Built(std::uint16_t xmax, std::uint16_t ymax, const Bytes& codes) {
    Bytes file = pcx::EncodePcx(Bytes{0}, 1, 1, Palette());
    file.resize(128);
    base::Store16(file.data() + 8, xmax);
    base::Store16(file.data() + 10, ymax);
    file.insert(file.end(), codes.begin(), codes.end());
    file.push_back(12);
    const auto palette = Palette();
    file.insert(file.end(), palette.begin(), palette.end());
    return file;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-pcx-seeds FOLDER\n");
        return 2;
    }
    const std::filesystem::path folder(argv[1]);
    std::filesystem::create_directories(folder);
    Write(folder, "noise-17x9.pcx", Encoded(17, 9, 1, 0));
    Write(folder, "runs-100x6.pcx", Encoded(100, 6, 2, 90));
    Write(folder, "mixed-70x20.pcx", Encoded(70, 20, 3, 60));
    Write(folder, "one-pixel.pcx", Encoded(1, 1, 4, 0));
    // Rows wide enough for the widest vector steps: short runs among
    // literals, and long runs with a little noise.
    Write(folder, "short-runs-300x8.pcx", Encoded(300, 8, 5, 30));
    Write(folder, "long-runs-700x4.pcx", Encoded(700, 4, 6, 97));
    Write(folder, "runs-across-rows.pcx", Built(9, 3, {0xFF, 7, 0xC5, 200, 1, 2}));
    Write(folder, "run-past-last-row.pcx", Built(1, 1, {0xC9, 5}));
    Write(folder, "ends-early.pcx", Built(99, 40, {0xF0, 3}));
    Write(folder, "zero-runs.pcx", Built(2, 0, {0xC0, 9, 0xC0, 0xC0, 1, 2, 3}));
    return 0;
}
