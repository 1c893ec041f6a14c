/*
 * Draws the symbols on the key caps. IconShape builds each command's symbol as a Shape in cap
 * coordinates, composed from the small helpers, and PaintButtonIcon shifts it to the cap's place
 * and fills it twice, shadow first and then icon. Commands 4 and 6 also get a "10" from the pixel
 * font, drawn after the shapes.
 */
#include "tools/artpaint/ButtonIcons.h"

#include "tools/artpaint/Layout.h"
#include "tools/artpaint/Palette.h"
#include "tools/artpaint/PixelFont.h"

#include <cmath>
#include <numbers>

namespace art {
namespace {

using Points = std::vector<std::pair<double, double>>;

// Shapes in cap coordinates: the cap is 46 × 24 with its centre at (23, 12).
[[nodiscard]] Shape Rect(double left, double top, double right, double bottom) {
    // Right and bottom are exclusive, so shapes that meet at an edge do not overlap.
    return [=](double x, double y) { return x >= left && x < right && y >= top && y < bottom; };
}

[[nodiscard]] Shape RightTriangle(double left, double right, double top, double bottom) {
    // The tip lies halfway down: (13, 22, 7, 17) points at (22, 12).
    return Polygon(Points{{left, top}, {right, (top + bottom) / 2}, {left, bottom}});
}

[[nodiscard]] Shape LeftTriangle(double left, double right, double top, double bottom) {
    return Polygon(Points{{right, top}, {left, (top + bottom) / 2}, {right, bottom}});
}

[[nodiscard]] Shape Gear() {
    constexpr double cx = 23, cy = 12;
    std::vector<Shape> parts{Circle(cx, cy, 5.0)};
    for (int tooth = 0; tooth < 8; ++tooth) {
        const double angle = tooth * std::numbers::pi / 4;
        const double c = std::cos(angle), s = std::sin(angle);
        parts.push_back([=](double x, double y) {
            // The point is turned into the tooth's own axes. `u >= 0` keeps only the half on the
            // tooth's side; without it each bar would also stick out opposite. At 6.9 long, a
            // tooth stands 1.9 beyond the disc of radius 5.
            const double u = (x - cx) * c + (y - cy) * s;   // along the tooth
            const double v = -(x - cx) * s + (y - cy) * c;  // across it
            return u >= 0 && u <= 6.9 && std::abs(v) <= 1.45;
        });
    }
    // The hole is cut after the union because the teeth start at the centre and would otherwise
    // cover it.
    return Minus(Union(std::move(parts)), Circle(cx, cy, 2.1));
}

[[nodiscard]] Shape Shuffle() {
    // Half the line's thickness, so the strands are 1.9 wide. Capsules that share an end point
    // give rounded joints, and the arrowheads are centred on the strands at y = 8 and y = 16.
    constexpr double w = 0.95;
    return Union({Capsule(11.5, 8, 16, 8, w), Capsule(16, 8, 26, 16, w), Capsule(26, 16, 30, 16, w),
                  Capsule(11.5, 16, 16, 16, w), Capsule(16, 16, 26, 8, w), Capsule(26, 8, 30, 8, w),
                  RightTriangle(30, 35, 4.5, 11.5), RightTriangle(30, 35, 12.5, 19.5)});
}

[[nodiscard]] Shape Clock() {
    constexpr double cx = 23, cy = 12;
    // The longer hand reaches 3.6 plus its rounded end of 0.8, or 4.4, which leaves a gap to the
    // ring's inner radius of 5.1.
    return Union({Ring(cx, cy, 5.1, 6.7), Capsule(cx, cy, cx, cy - 3.6, 0.8), Capsule(cx, cy, cx + 2.9, cy, 0.8)});
}

[[nodiscard]] Shape IconShape(int command) {
    switch (command) {
        case 1:
            return Union({RightTriangle(13, 22, 7, 17), Rect(25, 7, 28, 17), Rect(30, 7, 33, 17)});
        case 2:
            return Rect(18, 7, 28, 17);
        case 3:
            return Union({Rect(13, 7, 15, 17), LeftTriangle(15, 24, 7, 17), LeftTriangle(24, 33, 7, 17)});
        case 4:
            // The arrows keep to x 10 to 24 so that the "10" fits from x = 26; command 6 mirrors
            // this with the digits from x = 10.
            return Union({LeftTriangle(10, 17, 8, 16), LeftTriangle(17, 24, 8, 16)});
        case 5:
            return Union({RightTriangle(13, 22, 7, 17), RightTriangle(22, 31, 7, 17), Rect(31, 7, 33, 17)});
        case 6:
            return Union({RightTriangle(22, 29, 8, 16), RightTriangle(29, 36, 8, 16)});
        case 7:
            return Gear();
        case 8:
            return Shuffle();
        case 9:
            return Union({Polygon(Points{{16, 14}, {23, 6.5}, {30, 14}}), Rect(16, 15.5, 30, 18)});
        case 10:
            return Clock();
        default:
            // An unknown command gets a shape that contains no point, so nothing is painted.
            return [](double, double) { return false; };
    }
}

// "10" for the ten-second buttons, in the pixel capitals.
void PaintTen(Image& image, int left, int top, Rgb colour) {
    DrawText(image, PixelFace::Caps5x7, left, top, "10", colour, 0);
}

}  // namespace

void PaintButtonIcon(Image& image, int command, int left, int top) {
    const Shape shape = IconShape(command);
    // Maps image points back to cap coordinates, which moves the shape the other way. On a cap at
    // left = 11, image x = 34 is cap x = 23; with dx = 0.6 that same spot of the shape appears at
    // 34.6.
    const auto at = [&](double dx, double dy) {
        return Shape([=](double x, double y) { return shape(x - left - dx, y - top - dy); });
    };
    // A soft dark shadow below and right, then the icon itself: it reads as
    // printed on the key and catches the light from the top-left.
    image.FillShape(left, top, left + capWidth, top + capHeight, colours::iconShadow, at(0.6, 1.0));
    image.FillShape(left, top, left + capWidth, top + capHeight, colours::icon, at(0, 0));
    // The digits are set as whole pixels, not sampled, so their shadow is a full pixel straight
    // down instead of the fractional offset used for shapes.
    if (command == 4) {
        PaintTen(image, left + 26, top + 9 + 1, colours::iconShadow);
        PaintTen(image, left + 26, top + 9, colours::icon);
    } else if (command == 6) {
        PaintTen(image, left + 10, top + 9 + 1, colours::iconShadow);
        PaintTen(image, left + 10, top + 9, colours::icon);
    }
}

}  // namespace art
