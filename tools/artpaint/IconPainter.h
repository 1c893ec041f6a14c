#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace art {

struct IconPicture {
    int size = 0;
    std::vector<std::uint32_t> argb;  // size × size, 0xAARRGGBB, rows from the top
};

// The icon "vantr" at 16, 32 and 48 pixels: a disc on a graphite tile.
[[nodiscard]] std::vector<IconPicture> PaintIcons();

// The icon's pixels as a C++ source defining assets::VantrIconImages().
[[nodiscard]] std::string IconSource(const std::vector<IconPicture>& icons);

}  // namespace art
