#pragma once

// The icon "vantr" of the player, at 16, 32 and 48 pixels, painted at build
// time by the same program that paints the skin; the same pixels are written
// as vantr-16.png, vantr-32.png and vantr-48.png beside the program for the
// desktop entry.

#include <cstdint>
#include <span>

namespace assets {

struct IconImage {
    int width, height;
    const std::uint32_t* pixels;  // width × height, 0xAARRGGBB, rows from the top
};

// The icon's images, smallest first. The pixels live for the whole run.
[[nodiscard]] std::span<const IconImage> VantrIconImages() noexcept;

}  // namespace assets
