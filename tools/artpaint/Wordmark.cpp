/*
 * Builds the name's lettering as geometry instead of pixels. Letter makes one Shape from boxes,
 * polygons and rounded rectangles, and WordmarkShape joins the letters of a text into one.
 * WordmarkWidth uses the same step from letter to letter, so callers can centre the text before
 * building it.
 */
#include "tools/artpaint/Wordmark.h"

#include <algorithm>
#include <vector>

namespace art {
namespace {

using Points = std::vector<std::pair<double, double>>;

// The right and bottom edges are excluded, so boxes that touch do not share points.
[[nodiscard]] Shape Box(double left, double top, double right, double bottom) {
    return [=](double x, double y) { return x >= left && x < right && y >= top && y < bottom; };
}

// One letter in a box of w × h at (x, y) with strokes of t.
[[nodiscard]] Shape Letter(char c, double x, double y, double w, double h, double t) {
    // The inner corner radius shrinks by 0.8 of the stroke instead of all of it, which makes the
    // ring slightly thicker at its corners.
    const double r = std::min(w, h) * 0.42;
    const Shape ring =
        Minus(RoundRect(x, y, x + w, y + h, r), RoundRect(x + t, y + t, x + w - t, y + h - t, r - t * 0.8));
    switch (c) {
        // Both arms end on the same foot. They measure 1.1 strokes horizontally because a slanted
        // bar is thinner across than along the row.
        case 'V':
            return Union(
                {Polygon(
                     Points{{x, y}, {x + t * 1.1, y}, {x + w / 2 + t * 0.55, y + h}, {x + w / 2 - t * 0.55, y + h}}),
                 Polygon(Points{
                     {x + w - t * 1.1, y}, {x + w, y}, {x + w / 2 + t * 0.55, y + h}, {x + w / 2 - t * 0.55, y + h}})});
        // The crossbar starts 62% of the way down and is cut to the triangle between apex and
        // feet, so its ends do not stick out past the legs.
        case 'A':
            return Union(
                {Polygon(
                     Points{{x + w / 2 - t * 0.55, y}, {x + w / 2 + t * 0.55, y}, {x + t * 1.1, y + h}, {x, y + h}}),
                 Polygon(Points{
                     {x + w / 2 - t * 0.55, y}, {x + w / 2 + t * 0.55, y}, {x + w, y + h}, {x + w - t * 1.1, y + h}}),
                 Intersect(Box(x, y + h * 0.62, x + w, y + h * 0.62 + t * 0.8),
                           Polygon(Points{{x + w / 2, y}, {x + w, y + h}, {x, y + h}}))});
        case 'N':
            return Union({Box(x, y, x + t, y + h), Box(x + w - t, y, x + w, y + h),
                          Polygon(Points{{x, y}, {x + t * 1.15, y}, {x + w, y + h}, {x + w - t * 1.15, y + h}})});
        // The bar reaches 0.2 strokes past the letter's box on both sides, into the spacing, which
        // WordmarkWidth does not count.
        case 'T':
            return Union(
                {Box(x - t * 0.2, y, x + w + t * 0.2, y + t), Box(x + w / 2 - t / 2, y, x + w / 2 + t / 2, y + h)});
        case 'O':
            return ring;
        // The ring is opened on its right side by a gap of 26% of the height, 13 units for a
        // height of 50.
        case 'C':
            return Minus(ring, Box(x + w * 0.55, y + h / 2 - h * 0.13, x + w + 1, y + h / 2 + h * 0.13));
        case 'D':
            return Union({Minus(RoundRect(x - r, y, x + w, y + h, r),
                                RoundRect(x + t - r, y + t, x + w - t, y + h - t, r - t * 0.8)),
                          Box(x, y, x + t, y + h)});
        case 'R': {
            // The bowl's lower bar is centred on this height: with h = 100 and t = 20 it runs from
            // 46 to 66. The leg starts at the bar's top edge, so the two overlap without a gap.
            const double bowl = h * 0.56;
            const Shape bowlRing =
                Minus(RoundRect(x - r, y, x + w, y + bowl + t / 2, bowl * 0.5),
                      RoundRect(x + t - r, y + t, x + w - t, y + bowl - t / 2, bowl * 0.5 - t * 0.8));
            return Union({Intersect(bowlRing, Box(x, y, x + w, y + h)), Box(x, y, x + t, y + h),
                          Polygon(Points{{x + w * 0.42, y + bowl - t / 2},
                                         {x + w * 0.42 + t * 1.2, y + bowl - t / 2},
                                         {x + w, y + h},
                                         {x + w - t * 1.2, y + h}})});
        }
        // Other characters contain no point but still take a full step, so a space leaves a gap.
        default:
            return [](double, double) { return false; };
    }
}

}  // namespace

double WordmarkWidth(std::string_view text, const WordmarkStyle& style) {
    // Without this test size() - 1 would wrap to a huge number. Three letters 20 wide with spacing
    // 4 give 60 + 8 = 68.
    if (text.empty()) return 0;
    return static_cast<double>(text.size()) * style.width + static_cast<double>(text.size() - 1) * style.spacing;
}

Shape WordmarkShape(std::string_view text, double x, double y, const WordmarkStyle& style) {
    std::vector<Shape> letters;
    for (const char c : text) {
        letters.push_back(Letter(c, x, y, style.width, style.height, style.stroke));
        x += style.width + style.spacing;
    }
    return Union(std::move(letters));
}

}  // namespace art
