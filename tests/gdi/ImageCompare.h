#pragma once
// Pixel comparison for the drawing tests. Pictures are written as rows of
// characters, one a pixel, through a legend; a mismatch saves the actual and
// the expected picture as PNG files in the working directory and names them.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/gdi/Surface.h"

namespace gditest {

using Legend = std::map<char, std::uint32_t>;

// A surface from rows of legend characters; all rows must be equally long.
[[nodiscard]] win::gdi::Surface Picture(const std::vector<std::string>& rows, const Legend& legend);

// Success when both surfaces are equal; otherwise a message with the first
// differing pixel and the paths of "<name>.actual.png" and "<name>.expected.png".
[[nodiscard]] ::testing::AssertionResult SameImage(const win::gdi::Surface& actual,
                                                   const win::gdi::Surface& expected, const std::string& name);

}  // namespace gditest
