#pragma once
// Pictures for the drawing tests, written as rows of characters, one a pixel,
// through a legend.

#include <map>
#include <string>
#include <vector>

#include "platform/gdi/Surface.h"

namespace gditest {

using Legend = std::map<char, std::uint32_t>;

// A surface from rows of legend characters; all rows must be equally long.
[[nodiscard]] win::gdi::Surface Picture(const std::vector<std::string>& rows, const Legend& legend);

}  // namespace gditest
