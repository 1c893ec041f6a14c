#pragma once

// A true-colour picture to paint into, with coverage-based drawing so that
// shapes get smooth edges; the painters work in it and quantise at the end.

#include <cstdint>
#include <functional>
#include <vector>

namespace art {

struct Rgb {
    double r = 0, g = 0, b = 0;
};

[[nodiscard]] constexpr Rgb Hex(std::uint32_t rgb) noexcept {
    return {static_cast<double>((rgb >> 16) & 0xFF), static_cast<double>((rgb >> 8) & 0xFF),
            static_cast<double>(rgb & 0xFF)};
}
[[nodiscard]] Rgb Mix(Rgb a, Rgb b, double t) noexcept;
[[nodiscard]] Rgb Scale(Rgb a, double factor) noexcept;

// Whether a point (in pixel units, pixel centres at .5) lies inside a shape.
using Shape = std::function<bool(double x, double y)>;

class Image {
public:
    Image(int width, int height, Rgb fill = {});

    [[nodiscard]] int Width() const noexcept { return width_; }
    [[nodiscard]] int Height() const noexcept { return height_; }
    [[nodiscard]] Rgb At(int x, int y) const noexcept;
    [[nodiscard]] double AlphaAt(int x, int y) const noexcept;
    // Pixels outside the picture are ignored by every drawing operation.
    void Set(int x, int y, Rgb colour, double alpha = 1.0) noexcept;
    void Blend(int x, int y, Rgb colour, double amount) noexcept;

    void FillRect(int left, int top, int right, int bottom, Rgb colour) noexcept;  // right, bottom exclusive
    void HLine(int left, int right, int y, Rgb colour) noexcept;                   // right exclusive
    void VLine(int x, int top, int bottom, Rgb colour) noexcept;                   // bottom exclusive
    void VerticalGradient(int left, int top, int right, int bottom, Rgb from, Rgb to) noexcept;
    // Blends `colour` over the pixels of the box by how much of each pixel the
    // shape covers (8 × 8 samples a pixel).
    void FillShape(int left, int top, int right, int bottom, Rgb colour, const Shape& inside);
    // As FillShape, with the colour taken per pixel.
    void FillShapeWith(int left, int top, int right, int bottom, const std::function<Rgb(int x, int y)>& colour,
                       const Shape& inside);

private:
    int width_, height_;
    std::vector<Rgb> pixels_;
    std::vector<double> alpha_;
};

// Shapes in pixel coordinates.
[[nodiscard]] Shape Circle(double cx, double cy, double radius);
[[nodiscard]] Shape Ring(double cx, double cy, double inner, double outer);
[[nodiscard]] Shape RoundRect(double left, double top, double right, double bottom, double radius);
[[nodiscard]] Shape Capsule(double x0, double y0, double x1, double y1, double halfWidth);
[[nodiscard]] Shape Polygon(std::vector<std::pair<double, double>> points);
[[nodiscard]] Shape Union(std::vector<Shape> shapes);
[[nodiscard]] Shape Minus(Shape shape, Shape hole);
[[nodiscard]] Shape Intersect(Shape a, Shape b);

}  // namespace art
