/*
 * Provides the rectangle arithmetic that keeps drawing inside visible areas. Emptiness and
 * intersection are the base; subtraction builds on both, and Disjoint applies subtraction
 * repeatedly to remove overlaps from a list. The functions share no state and return new values,
 * so a clip list changes only when a caller stores the result.
 */
#include "platform/gdi/Clip.h"

#include <algorithm>

namespace win::gdi {

bool IsEmpty(const RECT& rect) noexcept { return rect.right <= rect.left || rect.bottom <= rect.top; }

RECT Intersect(const RECT& a, const RECT& b) noexcept {
  RECT result{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
              std::min(a.bottom, b.bottom)};
  // Rectangles that miss each other would give inverted edges; they are replaced by the zero
  // rectangle.
  if (IsEmpty(result)) {
    return RECT{};
  }
  return result;
}

std::int32_t ClampCoordinate(std::int64_t value) noexcept {
  constexpr std::int64_t kLimit = std::int64_t{1} << 30;
  return static_cast<std::int32_t>(std::clamp(value, -kLimit, kLimit));
}

RECT Offset(const RECT& rect, POINT by) noexcept {
  return RECT{ClampCoordinate(std::int64_t{rect.left} + by.x), ClampCoordinate(std::int64_t{rect.top} + by.y),
              ClampCoordinate(std::int64_t{rect.right} + by.x), ClampCoordinate(std::int64_t{rect.bottom} + by.y)};
}

std::vector<RECT> Subtract(const RECT& from, const RECT& cut) {
  const RECT overlap = Intersect(from, cut);
  if (IsEmpty(from)) {
    return {};
  }
  if (IsEmpty(overlap)) {
    return {from};
  }
  // Bands above and below the overlap take the full width; the two side pieces
  // take only the overlap's rows, so the pieces never share a pixel.
  std::vector<RECT> pieces;
  // Cutting {3, 4, 6, 20} from {0, 0, 10, 10} leaves {0, 0, 10, 4} above, {0, 4, 3, 10} left and
  // {6, 4, 10, 10} right. The band below has no height and is dropped.
  const RECT candidates[] = {
      {from.left, from.top, from.right, overlap.top},
      {from.left, overlap.bottom, from.right, from.bottom},
      {from.left, overlap.top, overlap.left, overlap.bottom},
      {overlap.right, overlap.top, from.right, overlap.bottom},
  };
  for (const RECT& piece : candidates) {
    if (!IsEmpty(piece)) {
      pieces.push_back(piece);
    }
  }
  return pieces;
}

std::vector<RECT> Disjoint(const std::vector<RECT>& rects) {
  std::vector<RECT> result;
  for (const RECT& rect : rects) {
    // Earlier rectangles keep their area and later ones lose what is already taken. A duplicate is
    // cut away completely and adds nothing.
    std::vector<RECT> remaining{rect};
    for (const RECT& taken : result) {
      std::vector<RECT> next;
      for (const RECT& piece : remaining) {
        std::vector<RECT> cut = Subtract(piece, taken);
        next.insert(next.end(), cut.begin(), cut.end());
      }
      remaining = std::move(next);
    }
    for (const RECT& piece : remaining) {
      if (!IsEmpty(piece)) {
        result.push_back(piece);
      }
    }
  }
  return result;
}

std::vector<RECT> IntersectAll(const std::vector<RECT>& clip, const RECT& bounds) {
  std::vector<RECT> result;
  for (const RECT& rect : clip) {
    const RECT piece = Intersect(rect, bounds);
    if (!IsEmpty(piece)) {
      result.push_back(piece);
    }
  }
  return result;
}

}  // namespace win::gdi
