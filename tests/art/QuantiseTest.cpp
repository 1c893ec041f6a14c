// The painter's colour reduction: pictures of up to 256 colours stay exact,
// richer ones keep the reserved colours exact and every other colour near.

#include "tools/artpaint/Quantise.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

[[nodiscard]] std::uint32_t PaletteColour(const art::IndexedPicture& picture, int x, int y) {
    const std::size_t i = picture.indices[static_cast<std::size_t>(y * picture.width + x)];
    return static_cast<std::uint32_t>(picture.palette[i * 3]) << 16 |
           static_cast<std::uint32_t>(picture.palette[i * 3 + 1]) << 8 | picture.palette[i * 3 + 2];
}

TEST(Quantise, KeepsFewColoursExactly) {
    art::Image image(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) image.Set(x, y, {double(x * 16), double(y * 16), double((x + y) % 7)});
    const auto picture = art::Quantise(image, {0x000000});
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            ASSERT_EQ(PaletteColour(picture, x, y), art::PackedAt(image, x, y)) << x << "," << y;
}

TEST(Quantise, RichPicturesKeepReservedColoursAndStayNear) {
    // 4096 colours in a smooth field, with a black band and a white dot.
    art::Image image(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) image.Set(x, y, {double(x * 4), double(y * 4), double(255 - x * 2)});
    image.FillRect(0, 30, 64, 33, {0, 0, 0});
    image.Set(5, 5, {255, 255, 255});
    const auto picture = art::Quantise(image, {0x000000, 0xFFFFFF});
    for (int x = 0; x < 64; ++x) ASSERT_EQ(PaletteColour(picture, x, 31), 0x000000u) << x;
    EXPECT_EQ(PaletteColour(picture, 5, 5), 0xFFFFFFu);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            const std::uint32_t want = art::PackedAt(image, x, y), got = PaletteColour(picture, x, y);
            for (int shift : {16, 8, 0})
                ASSERT_LE(std::abs(int((want >> shift) & 0xFF) - int((got >> shift) & 0xFF)), 24)
                    << x << "," << y << " channel " << shift;
        }
    }
}

}  // namespace
