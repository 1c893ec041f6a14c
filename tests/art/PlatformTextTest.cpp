// cdfont.fon through the platform's font mapping and text drawing, as the face
// paints with it: each face is found under its name at its height, and every
// character the face relies on is drawn pixel for pixel as its BDF source has
// it, lit in the text colour on a black cell.

#include "platform/gdi/Gdi.h"
#include "platform/gdi/Surface.h"
#include "tools/fontc/FontCompiler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

namespace {

using namespace win;

// The parser's ok flag is dropped here, so a caller has to check that glyphs came back.
[[nodiscard]] fontc::BdfFont ReadSource(const std::string& file) {
    std::ifstream in(std::string(VANTR_FONT_SOURCE_DIR) + "/" + file);
    std::ostringstream text;
    text << in.rdbuf();
    return fontc::ParseBdf(text.str()).font;
}

struct FaceCase {
    const char* family;
    int height;
    const char* source;
    const char* characters;
};

// The BDF source is the reference: the same parser that feeds the font compiler supplies the
// expected pixels.
TEST(PlatformText, DrawsEachFaceAsItsSource) {
    const std::string fontPath = std::string(VANTR_OUTPUT_DIR) + "/cdfont.fon";
    // The call returns the number of fonts it added, one for each row of the table below.
    ASSERT_EQ(AddFontResource(fontPath.c_str()), 4);
    constexpr COLORREF textColour = RGB(91, 179, 143);
    const FaceCase faces[] = {
        {"VNT Large", 36, "vnt-large-36.bdf", "0123456789"},
        {"VNT Small", 24, "vnt-small-24.bdf", "0123456789:-"},
        {"VNT Track", 8, "vnt-track-8.bdf", "ABC"},
        {"VNT Icons", 18, "vnt-icons-18.bdf", "@ABCDE"},
    };
    for (const FaceCase& face : faces) {
        const fontc::BdfFont source = ReadSource(face.source);
        ASSERT_FALSE(source.glyphs.empty()) << face.source;
        // The surface starts white, so a dark pixel of the cell passes only if TextOut painted the
        // background.
        gdi::Surface surface(64, 64, 0x00FFFFFF);
        HDC dc = CreateSurfaceDC(surface, POINT{0, 0}, {RECT{0, 0, 64, 64}});
        // A positive height asks for the cell height, which is what tmHeight reports below; a
        // negative one would ask for the character height.
        HFONT font = CreateFont(face.height, 0, 0, 0, 400, 0, 0, 0, 0, 6, 1, 2, 1, face.family);
        HGDIOBJ previous = SelectObject(dc, font);
        TEXTMETRIC metrics;
        ASSERT_TRUE(GetTextMetrics(dc, &metrics)) << face.family;
        EXPECT_EQ(metrics.tmHeight, face.height) << face.family;
        SetBkColor(dc, RGB(0, 0, 0));
        SetTextColor(dc, textColour);
        for (const char* c = face.characters; *c != '\0'; ++c) {
            // The cast matters where char is signed, as codes are unsigned.
            const auto glyph = std::find_if(source.glyphs.begin(), source.glyphs.end(), [&](const fontc::Glyph& g) {
                return g.code == static_cast<unsigned char>(*c);
            });
            ASSERT_NE(glyph, source.glyphs.end()) << face.family << " '" << *c << "'";
            // Each character goes over the one before without clearing, so its background must
            // also erase the old pixels.
            TextOut(dc, 0, 0, c, 1);
            for (int y = 0; y < face.height; ++y) {
                for (int x = 0; x < glyph->width; ++x) {
                    const bool lit = glyph->pixels[static_cast<std::size_t>(y * glyph->width + x)] != 0;
                    ASSERT_EQ(surface.At(x, y), lit ? gdi::PixelFromColour(textColour) : 0u)
                        << face.family << " '" << *c << "' at " << x << "," << y;
                }
            }
        }
        // The font has to be out of the device context before it is deleted, hence this order.
        SelectObject(dc, previous);
        DeleteObject(font);
        DeleteDC(dc);
    }
    // Pairs with AddFontResource and needs the same path.
    RemoveFontResource(fontPath.c_str());
}

}  // namespace
