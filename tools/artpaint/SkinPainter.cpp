#include "tools/artpaint/SkinPainter.h"

#include "tools/artpaint/ButtonIcons.h"
#include "tools/artpaint/Layout.h"
#include "tools/artpaint/Palette.h"
#include "tools/artpaint/PixelFont.h"

#include <cmath>
#include <cstdint>

namespace art {
namespace {

namespace c = colours;

// A fixed pseudo-random value in [-1, 1] for a pixel, for the brushed grain
// of the metal; the same every build.
[[nodiscard]] double Grain(int x, int y) noexcept {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<double>(h & 0xFFFF) / 32767.5 - 1.0;
}

void PaintBody(Image& image) {
    const int w = image.Width(), h = image.Height();
    for (int y = 0; y < h; ++y) {
        const Rgb base = Mix(c::bodyTop, c::bodyBottom, static_cast<double>(y) / (h - 1));
        for (int x = 0; x < w; ++x) {
            // Horizontal brushing: grain that runs along the rows.
            const double grain = Grain(x / 7, y) * 1.6 + Grain(x, y) * 0.8;
            image.Set(x, y, {base.r + grain, base.g + grain, base.b + grain * 1.1});
        }
    }
    // A bevelled edge: dark outline, light upper-left rim, dark lower-right rim.
    image.HLine(0, w, 0, c::outline);
    image.HLine(0, w, h - 1, c::outline);
    image.VLine(0, 0, h, c::outline);
    image.VLine(w - 1, 0, h, c::outline);
    image.HLine(1, w - 1, 1, c::bodyLight);
    image.VLine(1, 1, h - 1, Mix(c::bodyLight, c::bodyTop, 0.35));
    image.HLine(1, w - 1, h - 2, c::bodyShade);
    image.VLine(w - 2, 2, h - 1, c::bodyShade);
}

// An engraved line: a dark groove with a light lip below it.
void Groove(Image& image, int left, int right, int y) {
    image.HLine(left, right, y, c::engraveDark);
    image.HLine(left, right, y + 1, c::engraveLight);
}

void PaintCloseMark(Image& image, int cx, int cy) {
    // A small round recess holding a cross.
    image.FillShape(cx - 7, cy - 7, cx + 7, cy + 7, c::engraveDark, Circle(cx, cy + 0.5, 5.6));
    image.FillShape(cx - 7, cy - 7, cx + 7, cy + 7, Mix(c::engraveLight, c::bodyTop, 0.3),
                    Minus(Circle(cx, cy + 0.5, 5.6), Circle(cx - 0.4, cy + 0.1, 5.2)));
    image.FillShape(cx - 7, cy - 7, cx + 7, cy + 7, Hex(0x25282D), Circle(cx, cy, 4.9));
    // The cross is drawn pixel for pixel, two pixels wide, so it stays crisp.
    for (int i = 0; i < 6; ++i) {
        image.Set(cx - 3 + i, cy - 3 + i, c::strip);
        image.Set(cx - 2 + i, cy - 3 + i, Mix(c::strip, Hex(0x25282D), 0.45));
        image.Set(cx + 2 - i, cy - 3 + i, c::strip);
        image.Set(cx + 1 - i, cy - 3 + i, Mix(c::strip, Hex(0x25282D), 0.45));
    }
}

void PaintMinimiseMark(Image& image, int cx, int cy) {
    image.FillShape(cx - 7, cy - 7, cx + 7, cy + 7, c::engraveDark, Circle(cx, cy + 0.5, 5.6));
    image.FillShape(cx - 7, cy - 7, cx + 7, cy + 7, Mix(c::engraveLight, c::bodyTop, 0.3),
                    Minus(Circle(cx, cy + 0.5, 5.6), Circle(cx - 0.4, cy + 0.1, 5.2)));
    image.FillShape(cx - 7, cy - 7, cx + 7, cy + 7, Hex(0x25282D), Circle(cx, cy, 4.9));
    image.FillShape(cx - 6, cy - 6, cx + 6, cy + 6, c::strip,
                    [=](double x, double y) { return x >= cx - 3 && x < cx + 3 && y >= cy && y < cy + 2; });
}

void PaintDragStrip(Image& image) {
    const int w = image.Width();
    // The name in the middle, with fine ridges either side as a grip.
    const std::string_view name = "VANTOR CD";
    const int nameWidth = TextWidth(PixelFace::Caps5x7, name, 2);
    const int nameLeft = (w - nameWidth) / 2;
    DrawText(image, PixelFace::Caps5x7, nameLeft, 5, "VANTOR", c::engraveDark, 2);
    DrawText(image, PixelFace::Caps5x7, nameLeft, 4, "VANTOR", c::nameplate, 2);
    const int cdLeft = nameLeft + TextWidth(PixelFace::Caps5x7, "VANTOR ", 2) + 2;
    DrawText(image, PixelFace::Caps5x7, cdLeft, 5, "CD", c::engraveDark, 2);
    DrawText(image, PixelFace::Caps5x7, cdLeft, 4, "CD", c::text, 2);
    for (int y = 5; y <= 10; y += 2) {
        image.HLine(26, nameLeft - 8, y, c::engraveDark);
        image.HLine(26, nameLeft - 8, y + 1, Mix(c::engraveLight, c::bodyTop, 0.2));
        image.HLine(nameLeft + nameWidth + 8, w - 26, y, c::engraveDark);
        image.HLine(nameLeft + nameWidth + 8, w - 26, y + 1, Mix(c::engraveLight, c::bodyTop, 0.2));
    }
    PaintCloseMark(image, 10, 8);
    PaintMinimiseMark(image, w - 11, 8);
    Groove(image, 2, w - 2, dragStripHeight);
}

void PaintGlass(Image& image, const IndicatorFonts& fonts) {
    const Box g = glass;
    // A recessed bezel: shaded above and left, lit below and right.
    image.FillRect(g.left - 3, g.top - 3, g.right + 3, g.bottom + 3, c::bezelMid);
    image.HLine(g.left - 3, g.right + 3, g.top - 3, c::bezelShade);
    image.VLine(g.left - 3, g.top - 3, g.bottom + 3, c::bezelShade);
    image.HLine(g.left - 2, g.right + 3, g.bottom + 2, c::bezelLight);
    image.VLine(g.right + 2, g.top - 2, g.bottom + 3, c::bezelLight);
    image.HLine(g.left - 2, g.right + 2, g.top - 2, Mix(c::bezelShade, c::bezelMid, 0.5));
    image.FillRect(g.left, g.top, g.right, g.bottom, c::glassBlack);

    // Unlit indicators where the face lights them, so the display reads as a
    // panel of segments whether or not they are on.
    DrawGlyph(image, fonts.track, 'A', 15, 38, c::ghost);
    DrawGlyph(image, fonts.track, 'B', 15, 51, c::ghost);
    DrawGlyph(image, fonts.track, 'C', 15, 64, c::ghost);
    const char icons[] = {'@', 'A', 'B', 'C', 'D', 'E'};
    for (int i = 0; i < 6; ++i) DrawGlyph(image, fonts.icons, icons[i], 163 + 20 * i, 39, c::ghost);

    // Printed legends and rules of the panel, kept off every text cell.
    image.VLine(37, 36, 79, c::hairline);
    image.HLine(77, g.right - 4, 63, c::hairline);
    image.VLine(158, 38, 61, c::hairline);
    image.FillShape(288, 36, 322, 62, c::legend, Ring(305, 48.5, 2.6, 3.4));
    image.FillShape(288, 36, 322, 62, c::hairline, Ring(305, 48.5, 9.2, 10.0));
}

// Small engraved labels on the metal above the display's groups.
void PaintPanelLabels(Image& image) {
    const struct {
        int x;
        const char* text;
    } labels[] = {{15, "MODE"}, {40, "TRACK"}, {77, "TIME"}, {163, "STATUS"}, {223, "ORDER"}};
    for (const auto& label : labels) {
        DrawText(image, PixelFace::Tiny3x5, label.x, 23, label.text, c::engraveDark);
        DrawText(image, PixelFace::Tiny3x5, label.x, 22, label.text, Mix(c::strip, c::bodyTop, 0.15));
    }
}

void PaintKeyCap(Image& image, int left, int top) {
    const int right = left + capWidth, bottom = top + capHeight;
    const Shape cap = RoundRect(left, top, right, bottom, 2.0);
    image.FillShapeWith(
        left, top, right, bottom,
        [&](int, int y) { return Mix(c::capTop, c::capBottom, static_cast<double>(y - top) / (capHeight - 1)); }, cap);
    // Light rims above and left, dark below and right.
    image.FillShape(left, top, right, top + 2, c::capShine,
                    Intersect(cap, [=](double x, double y) { return y < top + 1 && x > left + 1 && x < right - 1; }));
    image.FillShape(left, top, left + 2, bottom, c::capSide,
                    Intersect(cap, [=](double x, double y) { return x < left + 1 && y > top + 1 && y < bottom - 1; }));
    image.FillShape(left, bottom - 2, right, bottom, c::capEdge, Intersect(cap, [=](double x, double y) {
                        return y >= bottom - 1 && x > left + 1 && x < right - 1;
                    }));
    image.FillShape(right - 2, top, right, bottom, c::capEdgeSide, Intersect(cap, [=](double x, double y) {
                        return x >= right - 1 && y > top + 1 && y < bottom - 1;
                    }));
}

void PaintTray(Image& image) {
    // One sunken tray holds every key; the keys sit in it with a dark floor
    // around them, which is the shadow a pressed key shows above and left.
    constexpr int left = 9, top = 91, right = 252, bottom = 146;
    image.FillRect(left, top, right, bottom, c::trayFloor);
    image.HLine(left - 1, right + 1, top - 1, c::trayShade);
    image.VLine(left - 1, top - 1, bottom + 1, c::trayShade);
    image.HLine(left - 1, right + 1, bottom, c::trayLight);
    image.VLine(right, top - 1, bottom + 1, c::trayLight);
    for (int command = 1; command <= 10; ++command) {
        const Box& b = buttonRects[static_cast<std::size_t>(command)];
        PaintKeyCap(image, b.left, b.top);
        PaintButtonIcon(image, command, b.left, b.top);
    }
}

void PaintNameplate(Image& image) {
    constexpr int left = 258, right = 331;
    const int centre = (left + right) / 2;
    // A disc with its hub, and the name under it.
    const double cx = centre, cy = 106;
    image.FillShape(left, 88, right, 126, c::engraveDark, Circle(cx, cy + 1, 13));
    image.FillShapeWith(
        left, 88, right, 126,
        [&](int x, int y) {
            const double angle = std::atan2(y + 0.5 - cy, x + 0.5 - cx);
            const double sheen = 0.5 + 0.5 * std::cos(2 * angle - 0.9);
            return Mix(Hex(0x6E757E), Hex(0xC9D4D8), sheen);
        },
        Minus(Circle(cx, cy, 13), Circle(cx, cy, 4.2)));
    image.FillShape(left, 88, right, 126, Mix(c::text, Hex(0xC9D4D8), 0.35), Ring(cx, cy, 8.5, 10.0));
    image.FillShape(left, 88, right, 126, Hex(0x9AA2AA), Ring(cx, cy, 4.2, 6.0));
    image.FillShape(left, 88, right, 126, c::bodyBottom, Circle(cx, cy, 2.6));
    const int nameWidth = TextWidth(PixelFace::Caps5x7, "VANTOR", 2);
    DrawText(image, PixelFace::Caps5x7, centre - nameWidth / 2, 127, "VANTOR", c::engraveDark, 2);
    DrawText(image, PixelFace::Caps5x7, centre - nameWidth / 2, 126, "VANTOR", c::nameplate, 2);
    const int tagWidth = TextWidth(PixelFace::Tiny3x5, "COMPACT DISC", 1);
    DrawText(image, PixelFace::Tiny3x5, centre - tagWidth / 2, 137, "COMPACT DISC", c::text);
}

}  // namespace

void DrawGlyph(Image& image, const fontc::BdfFont& font, char code, int x, int y, Rgb colour) {
    for (const fontc::Glyph& glyph : font.glyphs) {
        if (glyph.code != static_cast<unsigned char>(code)) continue;
        for (int row = 0; row < font.pixelHeight; ++row)
            for (int column = 0; column < glyph.width; ++column)
                if (glyph.pixels[static_cast<std::size_t>(row * glyph.width + column)] != 0)
                    image.Set(x + column, y + row, colour);
    }
}

Image PaintSkin(const IndicatorFonts& fonts) {
    Image image(skinWidth, skinHeight);
    PaintBody(image);
    PaintDragStrip(image);
    PaintGlass(image, fonts);
    PaintPanelLabels(image);
    PaintTray(image);
    PaintNameplate(image);
    return image;
}

}  // namespace art
