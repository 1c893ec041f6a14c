/*
 * Compares two pictures of a window row by row and copies rectangles of pixels to an enlarged
 * target. ChangedAreas builds its bands from the column range RowChange finds in each row, and
 * those bands are in source pixels, the unit CopyScaled takes for its area. Crop works apart from
 * both, and no state is kept between calls.
 */
#include "platform/backend/sdl/Damage.h"

#include <algorithm>
#include <cstring>

namespace win::sdl {

namespace {

// The first and one past the last column where the rows differ; first ==
// last when they are equal.
void RowChange(const std::uint32_t* before, const std::uint32_t* after, std::int32_t width, std::int32_t& first,
               std::int32_t& last) noexcept {
  // Equal rows run the first scan to width, which leaves the second nothing to step over, so both
  // end at width. With changes in columns 1 and 3 of 5, the result is 1 and 4.
  first = 0;
  while (first < width && before[first] == after[first]) ++first;
  last = width;
  while (last > first && before[last - 1] == after[last - 1]) --last;
}

}  // namespace

std::vector<RECT> ChangedAreas(const gdi::Surface& before, const gdi::Surface& after) {
  if (after.width <= 0 || after.height <= 0) return {};
  // This must come before the comparison, since one offset indexes both pixel arrays.
  if (before.width != after.width || before.height != after.height) return {{0, 0, after.width, after.height}};
  std::vector<RECT> areas;
  bool open = false;
  for (std::int32_t row = 0; row < after.height; ++row) {
    const std::size_t offset = static_cast<std::size_t>(row) * static_cast<std::size_t>(after.width);
    std::int32_t first = 0;
    std::int32_t last = 0;
    RowChange(before.pixels.data() + offset, after.pixels.data() + offset, after.width, first, last);
    if (first == last) {
      open = false;
      continue;
    }
    // While open is set, the last band ends at the row above. Columns 1 to 3 changed in row 2 and
    // 5 to 6 in row 3 give one band, {1, 2, 7, 4}.
    if (open) {
      RECT& band = areas.back();
      band.left = std::min(band.left, first);
      band.right = std::max(band.right, last);
      band.bottom = row + 1;
    } else {
      areas.push_back({first, row, last, row + 1});
      open = true;
    }
  }
  return areas;
}

gdi::Surface Crop(const gdi::Surface& source, std::int32_t left, std::int32_t top, std::int32_t width,
                  std::int32_t height) {
  gdi::Surface part(std::max(width, 0), std::max(height, 0));
  for (std::int32_t y = 0; y < part.height; ++y) {
    const std::int32_t sourceY = top + y;
    if (sourceY < 0 || sourceY >= source.height) continue;
    for (std::int32_t x = 0; x < part.width; ++x) {
      const std::int32_t sourceX = left + x;
      if (sourceX >= 0 && sourceX < source.width) part.Set(x, y, source.At(sourceX, sourceY));
    }
  }
  return part;
}

void CopyScaled(const gdi::Surface& source, RECT area, int scale, const PixelTarget& target) noexcept {
  if (scale < 1 || target.pixels == nullptr) return;
  area.left = std::max<std::int32_t>(area.left, 0);
  area.top = std::max<std::int32_t>(area.top, 0);
  // The division rounds down so that only whole blocks are written: a target 101 pixels wide at
  // scale 2 takes 50 source columns.
  area.right = std::min({area.right, source.width, target.width / scale});
  area.bottom = std::min({area.bottom, source.height, target.height / scale});
  if (area.right <= area.left || area.bottom <= area.top) return;
  for (std::int32_t y = area.top; y < area.bottom; ++y) {
    // The pitch counts bytes, so the row is found on the byte pointer before the cast to pixels.
    auto* row = reinterpret_cast<std::uint32_t*>(target.pixels + static_cast<std::ptrdiff_t>(y) * scale * target.pitch);
    for (std::int32_t x = area.left; x < area.right; ++x) {
      const std::uint32_t pixel = source.At(x, y);
      std::fill_n(row + static_cast<std::ptrdiff_t>(x) * scale, scale, pixel);
    }
    // The first desktop row of this pixel row is done; the others repeat it.
    const std::size_t bytes = static_cast<std::size_t>(area.right - area.left) * scale * sizeof(std::uint32_t);
    const std::size_t from = static_cast<std::size_t>(area.left) * scale * sizeof(std::uint32_t);
    for (int copy = 1; copy < scale; ++copy) {
      std::uint8_t* line = target.pixels + (static_cast<std::ptrdiff_t>(y) * scale + copy) * target.pitch;
      std::memcpy(line + from, reinterpret_cast<const std::uint8_t*>(row) + from, bytes);
    }
  }
}

}  // namespace win::sdl
