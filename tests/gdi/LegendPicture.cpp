/*
 * Turns rows of characters into a surface through the legend; the first row sets the width, and a
 * shorter row or an unknown character throws std::out_of_range.
 */
#include "LegendPicture.h"

namespace gditest {

win::gdi::Surface Picture(const std::vector<std::string>& rows, const Legend& legend) {
  const auto height = static_cast<std::int32_t>(rows.size());
  const auto width = static_cast<std::int32_t>(rows.empty() ? 0 : rows.front().size());
  win::gdi::Surface surface(width, height);
  for (std::int32_t y = 0; y < height; ++y) {
    for (std::int32_t x = 0; x < width; ++x) {
      surface.Set(x, y, legend.at(rows[static_cast<std::size_t>(y)].at(static_cast<std::size_t>(x))));
    }
  }
  return surface;
}

}  // namespace gditest
