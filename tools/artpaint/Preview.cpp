/*
 * Makes viewable pictures from the skin and title artwork. FromIndexed expands palette indices
 * back into an Image, LightFace, PressAll and LightTitle draw sample states onto such pictures,
 * and ToArgb converts the result to the pixels WritePng takes. The indicator positions repeat
 * those at which the skin painter draws its unlit glyphs, so the two must change together.
 */
#include "tools/artpaint/Preview.h"

#include "tools/artpaint/Layout.h"
#include "tools/artpaint/Palette.h"
#include "tools/artpaint/PixelFont.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace art {
namespace {

// Draws the characters as the face does: each cell filled black, then its
// lit pixels in the text colour.
void DrawCells(Image& image, const fontc::BdfFont& font, int x, int y, std::string_view text) {
    for (const char c : text) {
        // A character the font lacks still gets a black cell, as wide as the first glyph, and
        // moves x on by that much. The font must therefore hold at least one glyph.
        int width = font.glyphs.front().width;
        for (const auto& glyph : font.glyphs)
            if (glyph.code == static_cast<unsigned char>(c)) width = glyph.width;
        image.FillRect(x, y, x + width, y + font.pixelHeight, colours::glassBlack);
        DrawGlyph(image, font, c, x, y, colours::text);
        x += width;
    }
}

}  // namespace

Image FromIndexed(const IndexedPicture& picture) {
    Image image(picture.width, picture.height);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const std::size_t i = picture.indices[static_cast<std::size_t>(y * picture.width + x)];
            image.Set(x, y,
                      {static_cast<double>(picture.palette[i * 3]), static_cast<double>(picture.palette[i * 3 + 1]),
                       static_cast<double>(picture.palette[i * 3 + 2])});
        }
    }
    return image;
}

// The result is Width × scale by Height × scale pixels, rows from the top. Integer division
// repeats the source: at scale 2, output columns 6 and 7 both read column 3.
std::vector<std::uint32_t> ToArgb(const Image& image, int scale) {
    std::vector<std::uint32_t> pixels;
    pixels.reserve(static_cast<std::size_t>(image.Width() * image.Height() * scale * scale));
    for (int y = 0; y < image.Height() * scale; ++y) {
        for (int x = 0; x < image.Width() * scale; ++x) {
            const Rgb c = image.At(x / scale, y / scale);
            // Clamping comes before packing because a channel above 255 would spill into its
            // neighbour: 260 is 0x104, whose top bit would land in the next channel.
            const auto channel = [](double v) {
                return static_cast<std::uint32_t>(std::lround(v < 0 ? 0 : (v > 255 ? 255 : v)));
            };
            pixels.push_back(0xFF000000u | channel(c.r) << 16 | channel(c.g) << 8 | channel(c.b));
        }
    }
    return pixels;
}

void LightFace(Image& face, const FaceFonts& fonts, const FaceSample& sample) {
    DrawCells(face, fonts.large, 39, 37, sample.track);
    DrawCells(face, fonts.small, 77, 38, sample.time);
    if (sample.remaining) DrawCells(face, fonts.indicators.track, 15, 38, "A");
    if (sample.wholeDisc) {
        DrawCells(face, fonts.indicators.track, 15, 64, "C");
    } else {
        DrawCells(face, fonts.indicators.track, 15, 51, "B");
    }
    // Indicators stand 20 pixels apart: '@' at 163, 'A' at 183, 'B' at 203, then the order icons
    // from 223, so 'D' lands at 223 + 20 = 243.
    const int statusX = sample.status == '@' ? 163 : (sample.status == 'A' ? 183 : 203);
    if (sample.status != 0) DrawCells(face, fonts.indicators.icons, statusX, 39, std::string_view(&sample.status, 1));
    if (sample.order != 0)
        DrawCells(face, fonts.indicators.icons, 223 + 20 * (sample.order - 'C'), 39,
                  std::string_view(&sample.order, 1));
    // The title is drawn in a platform face; the pixel capitals stand in here.
    const std::string_view title = sample.title;
    face.FillRect(77, 65, std::min(324, 77 + TextWidth(PixelFace::Caps5x7, title, 1) + 2), 78, colours::glassBlack);
    DrawText(face, PixelFace::Caps5x7, 78, 68, title, colours::text);
}

Image PressAll(const Image& skin) {
    Image pressed = skin;
    for (int command = 1; command <= 10; ++command) {
        const Box& b = buttonRects[static_cast<std::size_t>(command)];
        // Pixels are read from the untouched skin, not from the copy. Reading the copy would pick
        // up pixels already moved and smear the first row and column across the button.
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 48; ++x)
                if (b.left - 1 + x < skin.Width() && b.top - 1 + y < skin.Height())
                    pressed.Set(b.left + x, b.top + y, skin.At(b.left - 1 + x, b.top - 1 + y));
    }
    return pressed;
}

void LightTitle(Image& title) {
    constexpr std::string_view version = "VERSION 1.02";
    const int width = TextWidth(PixelFace::Caps5x7, version, 1) + 2;
    const int x = title.Width() / 2 - width / 2, y = title.Height() - 20;
    title.FillRect(x, y, x + width, y + 12, colours::glassBlack);
    DrawText(title, PixelFace::Caps5x7, x + 1, y + 2, version, Hex(0xFFFFFF));
}

}  // namespace art
