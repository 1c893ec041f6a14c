/*
 * Builds palette-indexed pictures by calling a pixel function for each position, row by row from
 * the top, and storing the byte it returns. One random generator, seeded per picture, is passed to
 * each call and fills the palette afterwards. The order of the calls and the number of draws are
 * therefore part of the result: one extra draw changes the later random pixels and the palette.
 */
#include "bench/pcx/BenchPictures.h"

#include <cmath>
#include <random>

namespace pcxbench {

namespace {

using Generator = std::uint8_t (*)(std::size_t x, std::size_t y, std::mt19937& random);

// About one pixel in 20 takes a second draw as noise. Otherwise x = 60, y = 40 lies in panel 1 + 7
// = 8, off the bevel, and gets 20 + 72 = 92.
std::uint8_t SkinPixel(std::size_t x, std::size_t y, std::mt19937& random) {
    if (random() % 20 == 0) return static_cast<std::uint8_t>(random());
    const std::size_t panel = (x / 54) + 7 * (y / 37);
    const bool bevel = x % 54 < 2 || y % 37 < 2;
    return static_cast<std::uint8_t>(bevel ? 250 : 20 + panel * 9);
}

std::uint8_t PhotoPixel(std::size_t x, std::size_t y, std::mt19937& random) {
    const double field = 128.0 + 60.0 * std::sin(static_cast<double>(x) / 37.0) +
                         50.0 * std::cos(static_cast<double>(y) / 23.0) +
                         15.0 * std::sin(static_cast<double>(x + y) / 11.0);
    // The waves keep the field within 128 ± 125, so grain of -4 to 4 can reach -1 or 257, which
    // the clamp below keeps from wrapping.
    const int grain = static_cast<int>(random() % 9) - 4;
    const int value = static_cast<int>(field) + grain;
    return static_cast<std::uint8_t>(value < 0 ? 0 : (value > 255 ? 255 : value));
}

std::uint8_t FlatPixel(std::size_t x, std::size_t y, std::mt19937&) {
    // Sums past 255 wrap: x = 2047, y = 2047 gives 186 + 204 = 390, stored as 134.
    return static_cast<std::uint8_t>((x / 300) * 31 + (y / 170) * 17);
}

std::uint8_t MixedPixel(std::size_t x, std::size_t y, std::mt19937& random) {
    switch (y / 512 % 3) {
        case 0:
            return PhotoPixel(x, y, random);
        case 1:
            return FlatPixel(x, y, random);
        default:
            return SkinPixel(x, y, random);
    }
}

Picture Generate(const char* name, std::uint16_t width, std::uint16_t height, Generator pixel, unsigned seed) {
    Picture picture;
    picture.name = name;
    picture.width = width;
    picture.height = height;
    std::mt19937 random(seed);
    picture.indices.resize(static_cast<std::size_t>(width) * height);
    for (std::size_t y = 0; y < height; ++y) {
        for (std::size_t x = 0; x < width; ++x) picture.indices[y * width + x] = pixel(x, y, random);
    }
    for (std::size_t i = 0; i < picture.palette.size(); ++i) picture.palette[i] = static_cast<std::uint8_t>(random());
    return picture;
}

}  // namespace

Picture SkinPicture() { return Generate("skin 325x146", 325, 146, SkinPixel, 1); }
Picture PhotoPicture() { return Generate("photo 2048x2048", 2048, 2048, PhotoPixel, 2); }
Picture FlatPicture() { return Generate("flat 2048x2048", 2048, 2048, FlatPixel, 3); }
Picture MixedPicture() { return Generate("mixed 2048x8192", 2048, 8192, MixedPixel, 4); }

}  // namespace pcxbench
