#pragma once

// Helpers of the decoder tests: fixture files in a temporary folder, PCX files
// built byte by byte for the cases the encoder cannot make, and one call of
// RETURNPCX whose block is copied out and freed.

#include "pcxdecode/pictload.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace pcxtest {

using Bytes = std::vector<std::uint8_t>;
using Palette = std::array<std::uint8_t, 768>;

// A palette whose entries all differ from their neighbours, so that a shifted
// or scaled palette shows.
[[nodiscard]] Palette DistinctPalette(std::uint8_t seed);

// A fresh folder that is removed with the object.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    [[nodiscard]] const std::filesystem::path& Path() const noexcept { return path_; }
    // Writes `bytes` to a file of that name in the folder; returns its path.
    std::string Write(const std::string& name, const Bytes& bytes) const;

private:
    std::filesystem::path path_;
};

struct RawHeader {
    std::uint16_t xmin = 0;
    std::uint16_t ymin = 0;
    std::uint16_t xmax = 0;
    std::uint16_t ymax = 0;
    std::uint16_t bytesPerLine = 0;
};

// A PCX file with the given header fields, the pixel data as it stands, then
// `between` (bytes that belong to no row), the marker and the palette.
[[nodiscard]] Bytes BuildPcx(const RawHeader& header, const Bytes& data, const Palette& palette,
                             std::uint8_t marker = 12, const Bytes& between = {});

// Rows given from the top, turned into the decoder's bottom-up order.
[[nodiscard]] Bytes BottomUp(const Bytes& topDown, std::uint16_t width, std::uint16_t height);

// The length-prefixed form of a path, as RETURNPCX takes it.
[[nodiscard]] Bytes PrefixedName(const std::string& path);

struct Decoded {
    std::int16_t result = -1;
    Palette palette{};
    bool hasBlock = false;
    std::uint32_t blockSize = 0;
    bool blockWasUnlocked = false;
    Bytes pixels;
    std::uint16_t width = 0;
    std::uint16_t height = 0;
};

// Calls RETURNPCX with the length-prefixed `name` (outputs primed with junk,
// so that an output left unwritten shows), copies the block out and frees it.
[[nodiscard]] Decoded DecodeName(const Bytes& name);
[[nodiscard]] Decoded Decode(const std::string& path);

}  // namespace pcxtest
