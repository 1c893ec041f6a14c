/*
 * Draws the library's bevels and marks directly onto the given DC, keeping nothing between calls.
 * Each frame is two nested one-pixel bevels, so content starts two pixels in. Frames leave their
 * middle untouched, so callers fill the face first.
 */
#include "platform/bwcc/Look.h"

#include "platform/user/controls/ControlPaint.h"

namespace win::bwcc {

using controls::Bevel;
using controls::FillSolid;

void Groove(HDC dc, const RECT& rect) {
  Bevel(dc, rect, kDark, kLight, 1);
  Bevel(dc, RECT{rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1}, kLight, kDark, 1);
}

void Raised(HDC dc, const RECT& rect) {
  Bevel(dc, rect, kLight, kDarker, 1);
  Bevel(dc, RECT{rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1}, kFace, kDark, 1);
}

void Recessed(HDC dc, const RECT& rect) {
  Bevel(dc, rect, kDark, kLight, 1);
  Bevel(dc, RECT{rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1}, kDarker, kFace, 1);
}

void Tick(HDC dc, int x, int y, int size, COLORREF colour) {
  // The short stroke falls to the lowest point, the long one rises from it.
  const int low = size * 2 / 5;
  for (int i = 0; i <= low; ++i) {
    FillSolid(dc, RECT{x + i, y + size - low + i - 2, x + i + 2, y + size - low + i + 1}, colour);
  }
  // Starts at x + low, the column where the short stroke ended, so the two join.
  for (int i = 0; i < size - low; ++i) {
    FillSolid(dc, RECT{x + low + i, y + size - 2 - i - 1, x + low + i + 2, y + size - i}, colour);
  }
}

void Cross(HDC dc, int x, int y, int size, COLORREF colour) {
  // Stops one step early because each block is two pixels wide: at size 12 the last starts at 10
  // and ends flush with the square.
  for (int i = 0; i < size - 1; ++i) {
    FillSolid(dc, RECT{x + i, y + i, x + i + 2, y + i + 2}, colour);
    FillSolid(dc, RECT{x + size - 2 - i, y + i, x + size - i, y + i + 2}, colour);
  }
}

}  // namespace win::bwcc
