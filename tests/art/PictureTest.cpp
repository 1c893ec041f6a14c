// The painted pictures decoded through PICTLOAD, the decoder the player uses,
// and checked where the face relies on them: the sizes, black cells under every
// text, dim unlit indicators, a dark floor around each key so the pressed look
// reads as a sunken key, ten different key pictures, and the corner marks.

#include "assets/icon/VantrIcon.h"
#include "pcxdecode/pictload.h"
#include "platform/png/PngFile.h"
#include "tests/support/ImageCompare.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

const std::string outputDir = VANTR_OUTPUT_DIR;

struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> indices;  // rows from the top
    std::array<std::uint8_t, 768> palette{};

    [[nodiscard]] std::array<int, 3> At(int x, int y) const {
        const std::size_t i = indices[static_cast<std::size_t>(y * width + x)];
        return {palette[i * 3], palette[i * 3 + 1], palette[i * 3 + 2]};
    }
    [[nodiscard]] int Brightest(int x, int y) const {
        const auto c = At(x, y);
        return std::max({c[0], c[1], c[2]});
    }
};

// Decodes a file of the output folder through RETURNPCX, turning its
// bottom-up rows the right way up. The decoder reads at most 79 characters of
// a name, so the file is named relative to the output folder.
[[nodiscard]] bool Decode(const std::string& file, Picture& picture) {
    std::filesystem::current_path(outputDir);
    std::array<std::uint8_t, 256> name{};
    name[0] = static_cast<std::uint8_t>(file.size());
    std::memcpy(name.data() + 1, file.data(), file.size());
    HGLOBAL block = 0;
    std::uint16_t width = 0, height = 0;
    if (RETURNPCX(name.data(), picture.palette.data(), &block, &width, &height) != 0 || block == 0) return false;
    const auto* pixels = static_cast<const std::uint8_t*>(GlobalLock(block));
    picture.width = width;
    picture.height = height;
    for (int y = height - 1; y >= 0; --y)
        picture.indices.insert(picture.indices.end(), pixels + static_cast<std::size_t>(y) * width,
                               pixels + static_cast<std::size_t>(y + 1) * width);
    GlobalUnlock(block);
    GlobalFree(block);
    return true;
}

struct Box {
    const char* name;
    int left, top, right, bottom;  // right and bottom exclusive
};

class Skin : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Decode("cd_img.dat", skin)) << "cd_img.dat does not decode";
        ASSERT_GE(skin.width, 325);
        ASSERT_GE(skin.height, 146);
    }
    Picture skin;
};

// Button rectangles 1..10 as the face uses them.
constexpr std::array<std::array<int, 2>, 10> buttonCorners = {{
    {11, 93},
    {11, 121},
    {59, 93},
    {59, 121},
    {107, 93},
    {107, 121},
    {156, 93},
    {156, 121},
    {204, 93},
    {204, 121},
}};

TEST_F(Skin, IsBlackUnderEveryTextCell) {
    // The cells the face draws on black: track number, time readout, title.
    const Box cells[] = {
        {"track number", 39, 37, 71, 73}, {"time readout", 77, 38, 149, 62}, {"title", 77, 64, 324, 78}};
    for (const Box& box : cells)
        for (int y = box.top; y < box.bottom; ++y)
            for (int x = box.left; x < box.right; ++x)
                ASSERT_EQ(skin.Brightest(x, y), 0) << box.name << " at " << x << "," << y;
}

TEST_F(Skin, ShowsIndicatorsUnlitOnly) {
    // Where an indicator is off the skin shows through: it must look unlit,
    // far darker than the text colour's green of 179.
    const Box cells[] = {{"time-mode legends", 15, 38, 35, 72}, {"status and order icons", 163, 39, 283, 57}};
    for (const Box& box : cells) {
        int ghost = 0;
        for (int y = box.top; y < box.bottom; ++y) {
            for (int x = box.left; x < box.right; ++x) {
                ASSERT_LT(skin.Brightest(x, y), 48) << box.name << " at " << x << "," << y;
                ghost += skin.Brightest(x, y) > 0;
            }
        }
        EXPECT_GT(ghost, 0) << box.name << ": no unlit indicator drawn";
    }
}

TEST_F(Skin, KeysSitOnADarkFloorForThePressedLook) {
    // The pressed look copies 48 × 24 pixels from one up and one left; the row
    // above, the column left and the column right of each key come from the
    // tray's floor and must be dark, the key itself must not.
    for (std::size_t n = 0; n < buttonCorners.size(); ++n) {
        const int left = buttonCorners[n][0], top = buttonCorners[n][1];
        for (int x = left - 1; x < left + 47; ++x) EXPECT_LT(skin.Brightest(x, top - 1), 40) << "above key " << n + 1;
        for (int y = top - 1; y < top + 23; ++y) {
            EXPECT_LT(skin.Brightest(left - 1, y), 40) << "left of key " << n + 1 << " row " << y;
            EXPECT_LT(skin.Brightest(left + 46, y), 40) << "right of key " << n + 1 << " row " << y;
        }
        EXPECT_GT(skin.Brightest(left + 10, top + 12), 60) << "key " << n + 1 << " is not there";
    }
}

TEST_F(Skin, HasTenDifferentKeysEachWithALightIcon) {
    std::set<std::string> looks;  // the keys' pixels
    for (std::size_t n = 0; n < buttonCorners.size(); ++n) {
        const int left = buttonCorners[n][0], top = buttonCorners[n][1];
        std::vector<std::uint8_t> look;
        int light = 0;
        for (int y = top; y < top + 24; ++y) {
            for (int x = left; x < left + 46; ++x) {
                look.push_back(skin.indices[static_cast<std::size_t>(y * skin.width + x)]);
                light += skin.Brightest(x, y) > 200;
            }
        }
        EXPECT_GT(light, 25) << "key " << n + 1 << " has no icon";
        looks.emplace(look.begin(), look.end());
    }
    EXPECT_EQ(looks.size(), buttonCorners.size()) << "two keys look alike";
}

TEST_F(Skin, MarksTheCloseAndMinimiseCorners) {
    const Box corners[] = {{"close", 2, 2, 20, 16}, {"minimise", skin.width - 19, 2, skin.width - 2, 16}};
    for (const Box& box : corners) {
        int mark = 0;
        for (int y = box.top; y < box.bottom; ++y)
            for (int x = box.left; x < box.right; ++x) mark += skin.Brightest(x, y) > 110;
        EXPECT_GT(mark, 3) << box.name;
    }
}

TEST(TitlePicture, HasRoomForTheVersionText) {
    Picture title;
    ASSERT_TRUE(Decode("cd_ttl.dat", title)) << "cd_ttl.dat does not decode";
    EXPECT_EQ(title.width, 300);
    EXPECT_EQ(title.height, 200);
    // "Version 1.02" goes centred with its top 20 pixels above the bottom, on
    // black cells: the band around it is black.
    for (int y = title.height - 24; y < title.height; ++y)
        for (int x = title.width / 2 - 70; x < title.width / 2 + 70; ++x)
            ASSERT_EQ(title.Brightest(x, y), 0) << x << "," << y;
    int light = 0;
    for (int y = 0; y < title.height - 40; ++y)
        for (int x = 0; x < title.width; ++x) light += title.Brightest(x, y) > 200;
    EXPECT_GT(light, 500) << "the name is not set large";
}

TEST(Icon, PngFilesHoldTheCompiledPixels) {
    const auto images = assets::VantrIconImages();
    ASSERT_EQ(images.size(), 3u);
    const int sizes[] = {16, 32, 48};
    for (std::size_t i = 0; i < images.size(); ++i) {
        const auto& icon = images[i];
        EXPECT_EQ(icon.width, sizes[i]);
        EXPECT_EQ(icon.height, sizes[i]);
        const std::string path = outputDir + "/vantr-" + std::to_string(sizes[i]) + ".png";
        const pngfile::ReadResult read = pngfile::Read(path, pngfile::Limits{});
        ASSERT_TRUE(read.ok) << path << ": " << read.error;
        const int width = static_cast<int>(read.image.width), height = static_cast<int>(read.image.height);
        ASSERT_EQ(width, icon.width) << path;
        ASSERT_EQ(height, icon.height) << path;
        const std::vector<std::uint32_t> compiled(icon.pixels, icon.pixels + width * height);
        win::gdi::Surface inFile(width, height), inProgram(width, height);
        inFile.pixels = read.image.argb;
        inProgram.pixels = compiled;
        EXPECT_TRUE(testsupport::SameImage(inFile, inProgram, "icon-" + std::to_string(sizes[i])));
        // Transparent corners, an opaque middle.
        EXPECT_LT(compiled.front() >> 24, 0x20u) << path;
        EXPECT_EQ(compiled[static_cast<std::size_t>(height / 2 * width + width / 4)] >> 24, 0xFFu) << path;
    }
}

}  // namespace
