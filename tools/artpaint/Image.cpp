/*
 * Holds a picture as colour and alpha per pixel, and draws either by replacing pixels (Set, the
 * rectangles, lines and gradient) or by blending (the shapes). A Shape is just a test of one
 * point; FillShapeWith samples it on a grid inside each pixel and passes the covered share to
 * Blend as the amount. The shape functions return closures that own their parameters, so they can
 * be combined freely and outlive the call that made them.
 */
#include "tools/artpaint/Image.h"

#include <algorithm>
#include <cmath>

namespace art {

// `t` is not clamped: 0 gives `a`, 1 gives `b`, and values outside that range extrapolate.
Rgb Mix(Rgb a, Rgb b, double t) noexcept {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Rgb Scale(Rgb a, double factor) noexcept { return {a.r * factor, a.g * factor, a.b * factor}; }

// Every pixel starts with alpha 1; a painter that wants transparency has to clear it.
Image::Image(int width, int height, Rgb fill)
    : width_(width),
      height_(height),
      pixels_(static_cast<std::size_t>(width * height), fill),
      alpha_(static_cast<std::size_t>(width * height), 1.0) {}

// Unlike Set and Blend, the reading methods do not check the position, so the caller must stay
// inside the picture.
Rgb Image::At(int x, int y) const noexcept { return pixels_[static_cast<std::size_t>(y * width_ + x)]; }

double Image::AlphaAt(int x, int y) const noexcept { return alpha_[static_cast<std::size_t>(y * width_ + x)]; }

void Image::Set(int x, int y, Rgb colour, double alpha) noexcept {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[static_cast<std::size_t>(y * width_ + x)] = colour;
    alpha_[static_cast<std::size_t>(y * width_ + x)] = alpha;
}

void Image::Blend(int x, int y, Rgb colour, double amount) noexcept {
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || amount <= 0) return;
    const auto at = static_cast<std::size_t>(y * width_ + x);
    const double a = alpha_[at];
    // Over an opaque pixel this is a plain mix; over a transparent one the
    // colour keeps its own value and the coverage becomes the alpha.
    const double outAlpha = amount + a * (1 - amount);
    if (outAlpha <= 0) return;
    const Rgb under = pixels_[at];
    pixels_[at] = {(colour.r * amount + under.r * a * (1 - amount)) / outAlpha,
                   (colour.g * amount + under.g * a * (1 - amount)) / outAlpha,
                   (colour.b * amount + under.b * a * (1 - amount)) / outAlpha};
    alpha_[at] = outAlpha;
}

// Goes through Set, so it replaces what was there and makes the pixels opaque. A box with right <=
// left or bottom <= top draws nothing.
void Image::FillRect(int left, int top, int right, int bottom, Rgb colour) noexcept {
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) Set(x, y, colour);
}

void Image::HLine(int left, int right, int y, Rgb colour) noexcept { FillRect(left, y, right, y + 1, colour); }

void Image::VLine(int x, int top, int bottom, Rgb colour) noexcept { FillRect(x, top, x + 1, bottom, colour); }

void Image::VerticalGradient(int left, int top, int right, int bottom, Rgb from, Rgb to) noexcept {
    // One less than the height, so that the last row reaches `to` exactly: five rows give 0, 0.25,
    // 0.5, 0.75 and 1. The minimum of 1 avoids dividing by zero for a single row.
    const int rows = std::max(1, bottom - top - 1);
    for (int y = top; y < bottom; ++y) HLine(left, right, y, Mix(from, to, static_cast<double>(y - top) / rows));
}

void Image::FillShape(int left, int top, int right, int bottom, Rgb colour, const Shape& inside) {
    FillShapeWith(
        left, top, right, bottom, [&](int, int) { return colour; }, inside);
}

void Image::FillShapeWith(int left, int top, int right, int bottom, const std::function<Rgb(int, int)>& colour,
                          const Shape& inside) {
    constexpr int samples = 8;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            int hits = 0;
            for (int sy = 0; sy < samples; ++sy)
                for (int sx = 0; sx < samples; ++sx)
                    hits += inside(x + (sx + 0.5) / samples, y + (sy + 0.5) / samples) ? 1 : 0;
            // 48 hits of 64 give an amount of 0.75. Pixels without a hit are skipped, so `colour`
            // is not called for them.
            if (hits > 0) Blend(x, y, colour(x, y), static_cast<double>(hits) / (samples * samples));
        }
    }
}

Shape Circle(double cx, double cy, double radius) {
    return [=](double x, double y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius; };
}

// Both limits are inclusive and compared as squares, which saves the root.
Shape Ring(double cx, double cy, double inner, double outer) {
    return [=](double x, double y) {
        const double d = (x - cx) * (x - cx) + (y - cy) * (y - cy);
        return d <= outer * outer && d >= inner * inner;
    };
}

Shape RoundRect(double left, double top, double right, double bottom, double radius) {
    return [=](double x, double y) {
        if (x < left || x > right || y < top || y > bottom) return false;
        // The nearest point of the rectangle shrunk by the radius; only in the corners do both
        // coordinates differ from the point's own. With a box from 0 to 16 and radius 3, (1, 1) is
        // measured from (3, 3): 8 <= 9 is inside, while (0.5, 0.5) gives 12.5 and is outside. The
        // radius must not exceed half of either side, since std::clamp needs ordered limits.
        const double cx = std::clamp(x, left + radius, right - radius);
        const double cy = std::clamp(y, top + radius, bottom - radius);
        return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius;
    };
}

Shape Capsule(double x0, double y0, double x1, double y1, double halfWidth) {
    return [=](double x, double y) {
        const double dx = x1 - x0, dy = y1 - y0;
        const double length = dx * dx + dy * dy;
        // `length` is the squared length, so `t` is the position along the segment from 0 to 1.
        // Clamping it makes the ends round, and a segment of no length becomes a circle.
        const double t = length > 0 ? std::clamp(((x - x0) * dx + (y - y0) * dy) / length, 0.0, 1.0) : 0.0;
        const double px = x0 + t * dx - x, py = y0 + t * dy - y;
        return px * px + py * py <= halfWidth * halfWidth;
    };
}

Shape Polygon(std::vector<std::pair<double, double>> points) {
    return [points = std::move(points)](double x, double y) {
        bool inside = false;
        // Counts the edges crossed to the right of the point; an odd count means inside. `j`
        // starts at the last point, which closes the outline.
        for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
            const auto [xi, yi] = points[i];
            const auto [xj, yj] = points[j];
            // The first test skips horizontal edges, so the division never meets yj == yi, and it
            // counts a vertex shared by two edges consistently.
            if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) inside = !inside;
        }
        return inside;
    };
}

// Overlapping parts count once, so a joint is not blended twice. An empty list contains no point.
Shape Union(std::vector<Shape> shapes) {
    return [shapes = std::move(shapes)](double x, double y) {
        return std::any_of(shapes.begin(), shapes.end(), [&](const Shape& s) { return s(x, y); });
    };
}

Shape Minus(Shape shape, Shape hole) {
    return [=](double x, double y) { return shape(x, y) && !hole(x, y); };
}

Shape Intersect(Shape a, Shape b) {
    return [=](double x, double y) { return a(x, y) && b(x, y); };
}

}  // namespace art
