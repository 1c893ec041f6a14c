// The font compiler's parser and writer, checked by reading its files back
// through FreeType.

#include "tests/art/FreeTypeFace.h"
#include "tools/fontc/FontCompiler.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A two-glyph font whose "A" has a box that does not fill the cell, so that a
// misplaced BBX offset moves pixels and fails the round trip.
constexpr const char* twoGlyphs = R"(STARTFONT 2.1
FONT -test-Probe-Medium-R-Normal--10-80-96-96-C-60-ISO8859-1
SIZE 8 96 96
FONTBOUNDINGBOX 6 10 0 -2
STARTPROPERTIES 3
FAMILY_NAME "Probe Face"
FONT_ASCENT 8
FONT_DESCENT 2
ENDPROPERTIES
CHARS 2
STARTCHAR space
ENCODING 32
DWIDTH 6 0
BBX 0 0 0 0
BITMAP
ENDCHAR
STARTCHAR A
ENCODING 65
DWIDTH 6 0
BBX 3 4 2 -1
BITMAP
E0
A0
E0
80
ENDCHAR
ENDFONT
)";

// The lit pixels of "A" above in cell coordinates: rows 5..8 (the box's top
// lies at ascent 8 − (−1 + 4) = 5), columns 2..4.
const std::vector<std::pair<int, int>> litOfA = {{2, 5}, {3, 5}, {4, 5}, {2, 6}, {4, 6},
                                                 {2, 7}, {3, 7}, {4, 7}, {2, 8}};

// The parser hands out whole cells, not boxes: the 3 × 4 box of "A" must arrive padded with dark
// pixels to 6 × 10.
TEST(ParseBdf, PlacesTheBoxInTheCell) {
    const auto parsed = fontc::ParseBdf(twoGlyphs);
    ASSERT_TRUE(parsed.ok) << parsed.error;
    EXPECT_EQ(parsed.font.family, "Probe Face");
    // FONT_ASCENT 8 plus FONT_DESCENT 2, which is also the height of the bounding box.
    EXPECT_EQ(parsed.font.pixelHeight, 10);
    EXPECT_EQ(parsed.font.ascent, 8);
    ASSERT_EQ(parsed.font.glyphs.size(), 2u);
    const fontc::Glyph& a = parsed.font.glyphs[1];
    EXPECT_EQ(a.code, 65u);
    std::vector<std::uint8_t> expected(6 * 10, 0);
    // A cell holds one byte per pixel, row by row from the top, so pixel (2, 5) lies at 5 * 6 + 2
    // = 32.
    for (const auto& [x, y] : litOfA) expected[static_cast<std::size_t>(y * 6 + x)] = 1;
    EXPECT_EQ(a.pixels, expected);
}

// Each case makes one edit to the font that parses above, so a refusal can only come from that
// edit.
TEST(ParseBdf, RejectsDamagedSources) {
    struct Case {
        const char* name;
        std::string from, to;  // the damage: replace `from` in the good font by `to`
    };
    // The "zero width" text runs on into the BBX line because "DWIDTH 6 0" alone would match the
    // space first. The two far values lie 647 below the largest 32-bit signed integer, so
    // multiplying them by a cell size no longer fits an int.
    const Case cases[] = {
        {"not a BDF", "STARTFONT 2.1", "hello"},
        {"no ENDFONT", "ENDFONT", ""},
        {"row missing", "E0\nA0\nE0\n80", "E0\nA0\nE0"},
        {"bad hex", "A0\nE0\n80", "A0\nG0\n80"},
        {"bad BBX", "BBX 3 4 2 -1", "BBX 3 x 2 -1"},
        {"huge BBX", "BBX 3 4 2 -1", "BBX 3 4000 2 -1"},
        {"far offset", "BBX 3 4 2 -1", "BBX 3 4 2147483000 -1"},
        {"far ascent", "FONT_ASCENT 8", "FONT_ASCENT 2147483000"},
        {"zero width", "DWIDTH 6 0\nBBX 3", "DWIDTH 0 0\nBBX 3"},
        {"no family", "FAMILY_NAME \"Probe Face\"", ""},
        {"cell too tall", "FONT_ASCENT 8", "FONT_ASCENT 300"},
        {"twin codes", "ENCODING 32", "ENCODING 65"},
        {"ends inside a glyph", "ENDCHAR\nENDFONT", ""},
    };
    for (const Case& c : cases) {
        std::string text = twoGlyphs;
        // Takes the first match only, so `from` must be long enough to single out its place in the
        // font.
        const auto at = text.find(c.from);
        // An edit to twoGlyphs can orphan a case; this names it, where replace would throw
        // out_of_range on npos.
        ASSERT_NE(at, std::string::npos) << c.name;
        text.replace(at, c.from.size(), c.to);
        const auto parsed = fontc::ParseBdf(text);
        EXPECT_FALSE(parsed.ok) << c.name;
        EXPECT_FALSE(parsed.error.empty()) << c.name;
    }
}

// The two faces differ only in family name, so a mixed-up face index shows in the Family check
// while the pixels must agree in both.
TEST(BuildFon, FreeTypeReadsBackFacesHeightsAndPixels) {
    auto first = fontc::ParseBdf(twoGlyphs);
    ASSERT_TRUE(first.ok);
    fontc::BdfFont second = first.font;
    second.family = "Probe Second";
    const std::vector<fontc::BdfFont> fonts = {first.font, second};
    const auto fon = fontc::BuildFon(fonts, "PROBE");
    ASSERT_TRUE(fon.ok) << fon.error;

    for (long index = 0; index < 2; ++index) {
        const arttest::FreeTypeFace face(fon.bytes, index);
        // The accessors below dereference the face without a check, so the test has to stop here
        // when it did not open.
        ASSERT_TRUE(face.Opened()) << "face " << index;
        EXPECT_EQ(face.FaceCount(), 2);
        EXPECT_EQ(face.Family(), fonts[static_cast<std::size_t>(index)].family);
        EXPECT_TRUE(face.FixedWidth());
        // PixelHeight and Render read the first entry of the size list, so its presence is settled
        // first.
        ASSERT_EQ(face.SizeCount(), 1);
        EXPECT_EQ(face.PixelHeight(), 10);
        // Passing the font's own ascent of 8 as the baseline makes Render's rows match the cell
        // rows of litOfA.
        const auto a = face.Render('A', 8);
        ASSERT_TRUE(a.has_value()) << "face " << index;
        EXPECT_EQ(a->width, 6);
        // The count of 9 together with the nine positions below proves that no other pixel is lit.
        EXPECT_EQ(a->LitCount(), static_cast<int>(litOfA.size()));
        for (const auto& [x, y] : litOfA) EXPECT_TRUE(a->At(x, y)) << "face " << index << " pixel " << x << "," << y;
        const auto space = face.Render(' ', 8);
        ASSERT_TRUE(space.has_value());
        EXPECT_EQ(space->LitCount(), 0);
    }
}

// A font too large for the 16-bit offsets of version 2 is written as version 3;
// its last glyph must still read back where it was put.
TEST(BuildFon, LargeFontsUseTheWideOffsets) {
    // At one bit per pixel a row of 100 takes 13 bytes, a glyph of 200 rows 2600, and 26 glyphs
    // 67600, which is past the 65535 that 16 bits can reach.
    fontc::BdfFont font;
    font.family = "Probe Large";
    font.pixelHeight = 200;
    font.ascent = 160;
    for (std::uint32_t code = 'A'; code <= 'Z'; ++code) {
        fontc::Glyph glyph{code, 100, std::vector<std::uint8_t>(100 * 200, 0)};
        // The pixel sits on the diagonal at (n, n) for the n-th letter, so a glyph read from a
        // wrong offset shows it in the wrong place. For "Z" n is 25 and the index 2525.
        glyph.pixels[static_cast<std::size_t>((code - 'A') * 100 + (code - 'A'))] = 1;  // one pixel per glyph
        font.glyphs.push_back(std::move(glyph));
    }
    const auto fnt = fontc::BuildFnt(font);
    ASSERT_TRUE(fnt.ok);
    EXPECT_GT(fnt.bytes.size(), 0xFFFFu);
    // The font starts with its version as a little-endian word, 0x0300, so the high byte comes
    // second.
    EXPECT_EQ(fnt.bytes[1], 0x03) << "version 3";

    const auto fon = fontc::BuildFon(std::vector<fontc::BdfFont>{font}, "PROBE");
    ASSERT_TRUE(fon.ok) << fon.error;
    const arttest::FreeTypeFace face(fon.bytes, 0);
    ASSERT_TRUE(face.Opened());
    EXPECT_EQ(face.PixelHeight(), 200);
    // The first, a middle and the last letter, with their pixels expected at (0, 0), (12, 12) and
    // (25, 25).
    for (const unsigned char code : {'A', 'M', 'Z'}) {
        const auto glyph = face.Render(code, 160);
        ASSERT_TRUE(glyph.has_value()) << code;
        EXPECT_EQ(glyph->LitCount(), 1) << code;
        EXPECT_TRUE(glyph->At(code - 'A', code - 'A')) << code;
    }
}

// The source has codes 32 and 65 only. A code between them must still yield a glyph, drawn as the
// default character.
TEST(BuildFon, CharactersMissingInsideTheRangeShowTheDefault) {
    auto parsed = fontc::ParseBdf(twoGlyphs);
    ASSERT_TRUE(parsed.ok);
    const auto fon = fontc::BuildFon(std::vector<fontc::BdfFont>{parsed.font}, "PROBE");
    ASSERT_TRUE(fon.ok);
    const arttest::FreeTypeFace face(fon.bytes, 0);
    const auto between = face.Render('0', 8);  // between space and A, not in the source
    ASSERT_TRUE(between.has_value());
    EXPECT_EQ(between->width, 6);
    // Both source glyphs are 6 wide, so only the lit count tells the space (0) from "A" (9).
    EXPECT_EQ(between->LitCount(), 0) << "drawn as the space";
}

// The damage is done to the parsed font, behind the parser's back, so the writer's own checks have
// to catch it.
TEST(BuildFon, RefusesFontsItCannotWrite) {
    const auto parsed = fontc::ParseBdf(twoGlyphs);
    ASSERT_TRUE(parsed.ok);
    struct Case {
        const char* name;
        void (*damage)(fontc::BdfFont&);
    };
    // In order: 59 pixels for a cell of 60, code 65 ahead of 32, a code that is still ascending
    // but does not fit one byte, an ascent of 11 in a cell of 10, and an empty glyph list.
    const Case cases[] = {
        {"pixels short of the cell", [](fontc::BdfFont& f) { f.glyphs[1].pixels.pop_back(); }},
        {"codes out of order", [](fontc::BdfFont& f) { std::swap(f.glyphs[0], f.glyphs[1]); }},
        {"code above 255", [](fontc::BdfFont& f) { f.glyphs[1].code = 300; }},
        {"ascent below the cell", [](fontc::BdfFont& f) { f.ascent = 11; }},
        {"no glyphs", [](fontc::BdfFont& f) { f.glyphs.clear(); }},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case keeps the damage of one from reaching the next.
        fontc::BdfFont font = parsed.font;
        c.damage(font);
        const auto fon = fontc::BuildFon(std::vector<fontc::BdfFont>{font}, "PROBE");
        EXPECT_FALSE(fon.ok) << c.name;
        EXPECT_FALSE(fon.error.empty()) << c.name;
    }
    EXPECT_FALSE(fontc::BuildFon({}, "PROBE").ok) << "no fonts";
}

}  // namespace
