#pragma once

// The product's name in large geometric capitals, as shapes.

#include "tools/artpaint/Image.h"

#include <string_view>

namespace art {

struct WordmarkStyle {
    double height = 34;  // cap height in pixels
    double stroke = 6;   // stroke thickness
    double width = 27;   // letter width
    double spacing = 6;  // gap between letters
};

// The width of `text` set in the style.
[[nodiscard]] double WordmarkWidth(std::string_view text, const WordmarkStyle& style);
// The shape of `text` with its top-left corner at (x, y). Letters other than
// those of the product's name (A C D N O R T V) and the space are left blank.
[[nodiscard]] Shape WordmarkShape(std::string_view text, double x, double y, const WordmarkStyle& style);

}  // namespace art
