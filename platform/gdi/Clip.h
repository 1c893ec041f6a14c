#pragma once
// Rectangle arithmetic for clip lists. Rectangles are half-open: a rectangle
// covers the pixels x in [left, right) and y in [top, bottom).

#include <cstdint>
#include <vector>

#include "platform/Types.h"

namespace win::gdi {

[[nodiscard]] bool IsEmpty(const RECT& rect) noexcept;
[[nodiscard]] RECT Intersect(const RECT& a, const RECT& b) noexcept;
// Coordinates far beyond any surface are held at +-2^30, so that sums of
// coordinates and sizes given by callers can never overflow.
[[nodiscard]] std::int32_t ClampCoordinate(std::int64_t value) noexcept;
[[nodiscard]] RECT Offset(const RECT& rect, POINT by) noexcept;

// The parts of `from` outside `cut`: at most four disjoint rectangles.
[[nodiscard]] std::vector<RECT> Subtract(const RECT& from, const RECT& cut);

// The same area as `rects` as disjoint, non-empty rectangles, so that drawing
// through every rectangle of the list touches each pixel once.
[[nodiscard]] std::vector<RECT> Disjoint(const std::vector<RECT>& rects);

// Every rectangle of `clip` cut to `bounds`; empty pieces are dropped.
[[nodiscard]] std::vector<RECT> IntersectAll(const std::vector<RECT>& clip, const RECT& bounds);

}  // namespace win::gdi
