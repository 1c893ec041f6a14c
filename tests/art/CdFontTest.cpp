// The built cdfont.fon: the four faces the face paints with, at their heights,
// with every character the painting relies on present, lit, and inside the
// repaint region the player draws it in.

#include "tests/art/FreeTypeFace.h"
#include "tests/support/RunCommand.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>

namespace {

[[nodiscard]] std::vector<std::uint8_t> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const std::string fontPath = std::string(VANTR_OUTPUT_DIR) + "/cdfont.fon";

// Where the face draws a character and the repaint region that must hold all
// of its lit pixels (left, top, right, bottom exclusive), in face coordinates.
struct Use {
    unsigned char code;
    int x, y;
    int left, top, right, bottom;
};

struct FaceCase {
    const char* family;
    int height;
    int ascent;
    std::vector<Use> uses;
};

[[nodiscard]] std::vector<FaceCase> Faces() {
    std::vector<Use> large, small;
    for (unsigned char digit = '0'; digit <= '9'; ++digit) {
        // Track number: two digits at (39, 37) inside region 1, (39, 39)-(70, 72).
        large.push_back({digit, 39, 37, 39, 39, 70, 72});
        large.push_back({digit, 39 + 16, 37, 39, 39, 70, 72});
        // Time readout: six characters at (77, 38) inside region 3, (77, 39)-(153, 61).
        for (int position = 0; position < 6; ++position)
            small.push_back({digit, 77 + 12 * position, 38, 77, 39, 153, 61});
    }
    small.push_back({':', 77 + 12 * 3, 38, 77, 39, 153, 61});
    small.push_back({'-', 77 + 12 * 1, 38, 77, 39, 153, 61});
    return {
        {"VNT Large", 36, 30, large},
        {"VNT Small", 24, 20, small},
        // Time-mode legends inside region 5, (14, 33)-(35, 96).
        {"VNT Track",
         8,
         7,
         {{'A', 15, 38, 14, 33, 35, 96}, {'B', 15, 51, 14, 33, 35, 96}, {'C', 15, 64, 14, 33, 35, 96}}},
        // Status icons inside region 2, (163, 39)-(222, 60); order icons in region 6, (223, 39)-(282, 60).
        {"VNT Icons",
         18,
         15,
         {{'@', 163, 39, 163, 39, 222, 60},
          {'A', 183, 39, 163, 39, 222, 60},
          {'B', 203, 39, 163, 39, 222, 60},
          {'C', 223, 39, 223, 39, 282, 60},
          {'D', 243, 39, 223, 39, 282, 60},
          {'E', 263, 39, 223, 39, 282, 60}}},
    };
}

TEST(CdFont, HoldsTheFourFacesWithTheirCharactersInsideTheirRegions) {
    const auto bytes = ReadFile(fontPath);
    ASSERT_FALSE(bytes.empty()) << fontPath;
    const auto faces = Faces();
    for (std::size_t index = 0; index < faces.size(); ++index) {
        const FaceCase& expected = faces[index];
        const arttest::FreeTypeFace face(bytes, static_cast<long>(index));
        ASSERT_TRUE(face.Opened()) << expected.family;
        EXPECT_EQ(face.FaceCount(), 4);
        EXPECT_EQ(face.Family(), expected.family);
        EXPECT_TRUE(face.FixedWidth()) << expected.family;
        EXPECT_EQ(face.PixelHeight(), expected.height) << expected.family;
        EXPECT_EQ(face.CellHeight(), expected.height) << expected.family;
        std::set<std::string> distinct;  // the glyphs' pixels
        std::set<unsigned char> codes;
        for (const Use& use : expected.uses) {
            const auto glyph = face.Render(use.code, expected.ascent);
            ASSERT_TRUE(glyph.has_value()) << expected.family << " '" << use.code << "'";
            EXPECT_GT(glyph->LitCount(), 0) << expected.family << " '" << use.code << "'";
            for (int y = 0; y < glyph->height; ++y) {
                for (int x = 0; x < glyph->width; ++x) {
                    if (!glyph->At(x, y)) continue;
                    const int faceX = use.x + x, faceY = use.y + y;
                    EXPECT_TRUE(faceX >= use.left && faceX < use.right && faceY >= use.top && faceY < use.bottom)
                        << expected.family << " '" << use.code << "' lit at " << faceX << "," << faceY
                        << " outside its region";
                }
            }
            if (codes.insert(use.code).second) distinct.emplace(glyph->pixels.begin(), glyph->pixels.end());
        }
        EXPECT_EQ(distinct.size(), codes.size()) << expected.family << ": two characters look alike";
    }
}

TEST(CdFont, FontconfigReportsTheFacesAndHeights) {
    const std::string output =
        testsupport::RunCommand("fc-scan --format '%{family}/%{pixelsize}/%{spacing}\\n' '" + fontPath + "'").out;
    EXPECT_EQ(output,
              "VNT Large/36/100\n"
              "VNT Small/24/100\n"
              "VNT Track/8/100\n"
              "VNT Icons/18/100\n");
}

}  // namespace
