/*
 * Paints the title picture in layers, each over the last: a faint glow, a large disc, the name
 * with its halo, a tag line, and last the black bottom band. PaintTitle fixes that order, and the
 * positions in the two helpers are chosen for a picture of titleWidth by titleHeight. The name
 * comes as a Shape that only answers whether a point is inside, so PaintName does its own
 * smoothing of the edges.
 */
#include "tools/artpaint/TitlePainter.h"

#include "tools/artpaint/Palette.h"
#include "tools/artpaint/PixelFont.h"
#include "tools/artpaint/Wordmark.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace art {
namespace {

namespace c = colours;

void PaintBackdrop(Image& image) {
    // Black, lifted a little towards a large disc behind the name.
    constexpr double cx = titleWidth / 2.0, cy = 84;
    for (int y = 0; y < titleHeight; ++y) {
        for (int x = 0; x < titleWidth; ++x) {
            const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
            const double d = std::sqrt(dx * dx + dy * dy);
            double light = std::max(0.0, 1.0 - d / 150.0);
            // Squaring makes the glow fall off softly: 14 at the centre, 3.5 at 75 pixels and 0
            // from 150 pixels on.
            light = light * light * 14.0;
            image.Set(x, y, {light * 0.75, light * 0.95, light * 1.0});
        }
    }
    const auto disc = [&](double radius) { return Circle(cx, cy, radius); };
    image.FillShapeWith(
        0, 0, titleWidth, 170,
        [&](int x, int y) {
            // The cosine of twice the angle gives two bright sectors opposite each other, and the
            // square narrows them. Adding the radius to the tint's angle bends its three lobes
            // into spirals.
            const double angle = std::atan2(y + 0.5 - cy, x + 0.5 - cx);
            const double sheen = std::pow(0.5 + 0.5 * std::cos(2 * angle + 0.6), 2.0);
            const double radial = std::hypot(x + 0.5 - cx, y + 0.5 - cy) / 76.0;
            const Rgb tint = Mix(Hex(0x2A7A5E), Hex(0x5E6F86), 0.5 + 0.5 * std::sin(angle * 3 + radial * 4));
            return Mix(Hex(0x11161A), tint, sheen * 0.8);
        },
        Minus(disc(76), disc(17)));
    // The edge of the recorded area, the disc's rim and its clear hub.
    image.FillShape(0, 0, titleWidth, 170, Hex(0x0A0D10), Ring(cx, cy, 24, 25));
    image.FillShape(0, 0, titleWidth, 170, Hex(0x0A0D10), Ring(cx, cy, 72.5, 73.3));
    image.FillShape(0, 0, titleWidth, 170, Hex(0x2A3138), Ring(cx, cy, 75.2, 76));
    // This ring begins at radius 17, where the sheen stops. Between it and the hole of radius 8
    // the backdrop's glow still shows.
    image.FillShape(0, 0, titleWidth, 170, Hex(0x3A434C), Ring(cx, cy, 17, 21));
    image.FillShape(0, 0, titleWidth, 170, Hex(0x020303), Circle(cx, cy, 8));
}

void PaintName(Image& image) {
    WordmarkStyle style;
    const double width = WordmarkWidth("VANTOR", style);
    // Rounding down starts the first letter on a whole pixel.
    const double x = std::floor((titleWidth - width) / 2), y = 62;
    // A dark halo keeps the letters clear of the disc, then the letters in
    // brushed silver, light at the top.
    const Shape name = WordmarkShape("VANTOR", x, y, style);
    constexpr int top = 40, bottom = 110;
    // Coverage is worked out once for rows 40 to 109 and kept, because the halo reads 30
    // neighbours for each pixel. Letters and halo must fit within these rows.
    std::vector<double> cover(static_cast<std::size_t>(titleWidth * (bottom - top)), 0.0);
    constexpr int samples = 8;
    for (int py = top; py < bottom; ++py)
        for (int px = 0; px < titleWidth; ++px) {
            int hits = 0;
            for (int sy = 0; sy < samples; ++sy)
                for (int sx = 0; sx < samples; ++sx) hits += name(px + (sx + 0.5) / samples, py + (sy + 0.5) / samples);
            // The share of 64 sample points inside the letters: 32 hits give 0.5.
            cover[static_cast<std::size_t>((py - top) * titleWidth + px)] = hits / double(samples * samples);
        }
    const auto coverAt = [&](int px, int py) {
        if (px < 0 || px >= titleWidth || py < top || py >= bottom) return 0.0;
        return cover[static_cast<std::size_t>((py - top) * titleWidth + px)];
    };
    for (int py = top; py < bottom; ++py)
        for (int px = 0; px < titleWidth; ++px) {
            double halo = 0;
            // Taking the largest coverage nearby spreads the letters 2 pixels up and sideways but
            // 3 down, so the halo is heavier below.
            for (int dy = -3; dy <= 2; ++dy)
                for (int dx = -2; dx <= 2; ++dx) halo = std::max(halo, coverAt(px + dx, py + dy));
            image.Blend(px, py, Hex(0x000000), halo);
            const double t = std::clamp((py + 0.5 - y) / style.height, 0.0, 1.0);
            // Two ramps meet at half height without matching, which leaves a sharp horizon across
            // the letters as on polished metal.
            const Rgb silver =
                t < 0.5 ? Mix(Hex(0xFFFFFF), Hex(0xC8CED6), t * 2) : Mix(Hex(0x9AA2AC), Hex(0xDDE3E9), (t - 0.5) * 2);
            image.Blend(px, py, silver, coverAt(px, py));
        }

    constexpr std::string_view tag = "COMPACT DISC PLAYER";
    const int tagWidth = TextWidth(PixelFace::Caps5x7, tag, 2);
    const int tagX = (titleWidth - tagWidth) / 2;
    image.FillRect(tagX - 6, 112, tagX + tagWidth + 6, 125, Hex(0x000000));
    DrawText(image, PixelFace::Caps5x7, tagX, 115, tag, c::text, 2);
    image.HLine(tagX - 30, tagX - 10, 118, Mix(c::text, Hex(0x000000), 0.4));
    image.HLine(tagX + tagWidth + 10, tagX + tagWidth + 30, 118, Mix(c::text, Hex(0x000000), 0.4));
}

}  // namespace

Image PaintTitle() {
    Image image(titleWidth, titleHeight);
    PaintBackdrop(image);
    PaintName(image);
    // The version text is drawn on black cells from y = height - 20; the band
    // under the disc stays black so that the cells do not show.
    image.FillRect(0, 168, titleWidth, titleHeight, Hex(0x000000));
    image.HLine(40, titleWidth - 40, 166, Hex(0x1A2A24));
    return image;
}

}  // namespace art
