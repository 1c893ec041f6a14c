// Simple drawing for the platform's own controls: rectangles, pixels, lines
// and the narrowing of the clip.

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "platform/gdi/Clip.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/Paint.h"

namespace win {
namespace {

RECT ToSurface(const gdi::DeviceContext& dc, const RECT& rect) noexcept { return gdi::Offset(rect, dc.origin); }

// Stamps a square of the pen's width around the point. The pen must have a colour, which LineTo
// checks beforehand.
void PlotPen(gdi::DeviceContext& dc, const std::vector<RECT>& clip, std::int64_t x, std::int64_t y,
             const gdi::PenObject& pen) {
  // Points this far out are never visible on any surface.
  if (std::llabs(x) > INT32_MAX / 2 || std::llabs(y) > INT32_MAX / 2) {
    return;
  }
  const std::int32_t width = std::max(1, pen.width);
  // An odd width is centred: width 3 at x = 10 covers 9 to 11. An even one leans left: width 2
  // covers 9 and 10.
  const auto left = static_cast<std::int32_t>(x - width / 2);
  const auto top = static_cast<std::int32_t>(y - width / 2);
  gdi::FillArea(*dc.surface, clip, RECT{left, top, left + width, top + width}, *pen.pixel);
}

// Lines longer than this are first cut to the visible area, so that a far-off
// end point cannot make the line take billions of steps.
constexpr std::int64_t kLongLine = 1 << 14;

// Held in 64 bits because adding the origin to a caller's 32-bit coordinates may exceed 32 bits.
struct Segment {
  std::int64_t x0, y0, x1, y1;
};

// Cuts the segment to `box` (Liang and Barsky's method); none when it misses.
std::optional<Segment> CutToBox(const Segment& line, const RECT& box) {
  const double dx = static_cast<double>(line.x1 - line.x0);
  const double dy = static_cast<double>(line.y1 - line.y0);
  double enter = 0;
  double leave = 1;
  // The four pairs stand for the left, right, top and bottom edges. `p` is the direction across
  // the edge and `q` the distance from the start point to it, negative when the start lies
  // outside. The right and bottom edges use -1 because the box is half-open.
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {static_cast<double>(line.x0 - box.left), static_cast<double>(box.right - 1 - line.x0),
                       static_cast<double>(line.y0 - box.top), static_cast<double>(box.bottom - 1 - line.y0)};
  for (int i = 0; i < 4; ++i) {
    // The line runs parallel to this edge: it is either outside for its whole length or not
    // limited by it, and dividing would be invalid.
    if (p[i] == 0) {
      if (q[i] < 0) {
        return std::nullopt;
      }
      continue;
    }
    // For (0, 0) to (20000, 0) and a box with x in [100, 200), the left edge gives enter = 100 /
    // 20000 = 0.005 and the right edge leave = 199 / 20000 = 0.00995. The segment is cut to x from
    // 100 to 199.
    const double t = q[i] / p[i];
    if (p[i] < 0) {
      enter = std::max(enter, t);
    } else {
      leave = std::min(leave, t);
    }
  }
  // The line leaves through one edge before it has entered through another, so it passes beside
  // the box.
  if (enter > leave) {
    return std::nullopt;
  }
  return Segment{line.x0 + std::llround(enter * dx), line.y0 + std::llround(enter * dy),
                 line.x0 + std::llround(leave * dx), line.y0 + std::llround(leave * dy)};
}

RECT Bounds(const std::vector<RECT>& clip, std::int32_t margin) {
  // Starts inside out so that the first rectangle replaces all four edges. The list must not be
  // empty, or the margin would overflow these extremes; LineTo returns earlier in that case.
  RECT box{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
  for (const RECT& rect : clip) {
    box = RECT{std::min(box.left, rect.left), std::min(box.top, rect.top), std::max(box.right, rect.right),
               std::max(box.bottom, rect.bottom)};
  }
  return RECT{box.left - margin, box.top - margin, box.right + margin, box.bottom + margin};
}

}  // namespace

HBRUSH CreateSolidBrush(COLORREF colour) {
  auto brush = std::make_unique<gdi::BrushObject>();
  brush->pixel = gdi::PixelFromColour(colour);
  return gdi::AddBrush(std::move(brush));
}

HPEN CreatePen(int style, int width, COLORREF colour) {
  if (style != PS_SOLID && style != PS_NULL) {
    return nullptr;
  }
  auto pen = std::make_unique<gdi::PenObject>();
  // A PS_NULL pen keeps its colour unset, which LineTo takes as a sign to move without drawing.
  if (style == PS_SOLID) {
    pen->pixel = gdi::PixelFromColour(colour);
  }
  // Width 0 becomes a one-pixel pen, and the upper bound limits the square PlotPen fills for each
  // step.
  pen->width = std::clamp(width, 1, 64);
  return gdi::AddPen(std::move(pen));
}

int FillRect(HDC handle, const RECT* rect, HBRUSH brushHandle) {
  gdi::DeviceContext* dc = gdi::FindDc(handle);
  const gdi::BrushObject* brush = gdi::FindBrush(brushHandle);
  if (dc == nullptr || rect == nullptr || brush == nullptr) {
    return 0;
  }
  // A missing surface or a brush without colour paints nothing but still counts as success; 0 is
  // kept for invalid arguments.
  if (dc->surface != nullptr && brush->pixel) {
    gdi::FillArea(*dc->surface, gdi::EffectiveClip(*dc), ToSurface(*dc, *rect), *brush->pixel);
  }
  return 1;
}

int FrameRect(HDC handle, const RECT* rect, HBRUSH brushHandle) {
  gdi::DeviceContext* dc = gdi::FindDc(handle);
  const gdi::BrushObject* brush = gdi::FindBrush(brushHandle);
  if (dc == nullptr || rect == nullptr || brush == nullptr) {
    return 0;
  }
  const RECT r = ToSurface(*dc, *rect);
  if (dc->surface == nullptr || !brush->pixel || gdi::IsEmpty(r)) {
    return 1;
  }
  const std::vector<RECT> clip = gdi::EffectiveClip(*dc);
  // The top and bottom strips take the corners, and the side strips start one row below and end
  // one row above them. A 5 x 4 frame thus paints 5 + 5 + 2 + 2 = 14 pixels.
  const RECT sides[] = {
      {r.left, r.top, r.right, r.top + 1},
      {r.left, r.bottom - 1, r.right, r.bottom},
      {r.left, r.top + 1, r.left + 1, r.bottom - 1},
      {r.right - 1, r.top + 1, r.right, r.bottom - 1},
  };
  for (const RECT& side : sides) {
    gdi::FillArea(*dc->surface, clip, side, *brush->pixel);
  }
  return 1;
}

COLORREF SetPixel(HDC handle, int x, int y, COLORREF colour) {
  gdi::DeviceContext* dc = gdi::FindDc(handle);
  if (dc == nullptr) {
    return CLR_INVALID;
  }
  const std::int32_t sx = gdi::ClampCoordinate(std::int64_t{x} + dc->origin.x);
  const std::int32_t sy = gdi::ClampCoordinate(std::int64_t{y} + dc->origin.y);
  // A point outside the clip gives the same result as a bad handle. Clamped far-off coordinates
  // end up here too, as they lie beyond any clip rectangle.
  if (!gdi::Contains(gdi::EffectiveClip(*dc), sx, sy)) {
    return CLR_INVALID;
  }
  dc->surface->Set(sx, sy, gdi::PixelFromColour(colour));
  return colour & 0x00FFFFFF;
}

COLORREF GetPixel(HDC handle, int x, int y) {
  const gdi::DeviceContext* dc = gdi::FindDc(handle);
  if (dc == nullptr) {
    return CLR_INVALID;
  }
  const std::int32_t sx = gdi::ClampCoordinate(std::int64_t{x} + dc->origin.x);
  const std::int32_t sy = gdi::ClampCoordinate(std::int64_t{y} + dc->origin.y);
  // Reading obeys the clip as well, so a pixel that exists on the surface but is clipped away
  // cannot be read.
  if (!gdi::Contains(gdi::EffectiveClip(*dc), sx, sy)) {
    return CLR_INVALID;
  }
  return gdi::ColourFromPixel(dc->surface->At(sx, sy));
}

BOOL MoveToEx(HDC handle, int x, int y, POINT* previous) {
  gdi::DeviceContext* dc = gdi::FindDc(handle);
  if (dc == nullptr) {
    return FALSE;
  }
  if (previous != nullptr) {
    *previous = dc->position;
  }
  // Stored without the origin, which LineTo adds when it draws.
  dc->position = POINT{x, y};
  return TRUE;
}

BOOL LineTo(HDC handle, int x, int y) {
  gdi::DeviceContext* dc = gdi::FindDc(handle);
  if (dc == nullptr) {
    return FALSE;
  }
  const gdi::PenObject* pen = gdi::FindPen(dc->pen);
  const POINT from = dc->position;
  // The position moves before the early returns below, so a line that draws nothing still sets the
  // start of the next one.
  dc->position = POINT{x, y};
  if (dc->surface == nullptr || pen == nullptr || !pen->pixel) {
    return TRUE;
  }
  const std::vector<RECT> clip = gdi::EffectiveClip(*dc);
  if (clip.empty()) {
    return TRUE;
  }
  // Bresenham's line from the current position up to, but not including, the
  // end point, so that joined lines do not draw their corners twice.
  Segment line{static_cast<std::int64_t>(from.x) + dc->origin.x, static_cast<std::int64_t>(from.y) + dc->origin.y,
               static_cast<std::int64_t>(x) + dc->origin.x, static_cast<std::int64_t>(y) + dc->origin.y};
  bool drawEnd = false;
  if (std::llabs(line.x1 - line.x0) > kLongLine || std::llabs(line.y1 - line.y0) > kLongLine) {
    // The box is widened by the pen's width, because a thick line can show inside the clip while
    // its centre runs just outside.
    const std::optional<Segment> cut = CutToBox(line, Bounds(clip, pen->width));
    if (!cut) {
      return TRUE;
    }
    // If the far end was cut off, the new end is an inner point of the original line and has to be
    // drawn. If it is the original end, it stays undrawn.
    drawEnd = cut->x1 != line.x1 || cut->y1 != line.y1;
    line = *cut;
  }
  std::int64_t cx = line.x0;
  std::int64_t cy = line.y0;
  const std::int64_t dx = std::llabs(line.x1 - cx);
  const std::int64_t dy = -std::llabs(line.y1 - cy);
  const std::int64_t stepX = cx < line.x1 ? 1 : -1;
  const std::int64_t stepY = cy < line.y1 ? 1 : -1;
  // `dy` is negative, so the error weighs steps in x against steps in y. From (0, 0) to (3, 1) it
  // starts at 3 - 1 = 2, and the loop plots (0, 0), (1, 0) and (2, 1), then stops at (3, 1).
  std::int64_t error = dx + dy;
  while (cx != line.x1 || cy != line.y1) {
    PlotPen(*dc, clip, cx, cy, *pen);
    // Taken once before both tests, so that the x step's change to the error does not influence
    // the decision about y.
    const std::int64_t twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      cx += stepX;
    }
    if (twice <= dx) {
      error += dx;
      cy += stepY;
    }
  }
  if (drawEnd) {
    PlotPen(*dc, clip, cx, cy, *pen);
  }
  return TRUE;
}

int IntersectClipRect(HDC handle, int left, int top, int right, int bottom) {
  gdi::DeviceContext* dc = gdi::FindDc(handle);
  if (dc == nullptr) {
    return RGN_ERROR;
  }
  // The clip can only shrink here, and pieces of disjoint rectangles stay disjoint, so the list
  // needs no new pass through Disjoint. A rectangle that misses the clip leaves it empty.
  dc->clip = gdi::IntersectAll(dc->clip, ToSurface(*dc, RECT{left, top, right, bottom}));
  if (dc->clip.empty()) {
    return NULLREGION;
  }
  return dc->clip.size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

}  // namespace win
