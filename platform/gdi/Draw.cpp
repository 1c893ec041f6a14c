// Simple drawing for the platform's own controls: rectangles, pixels, lines
// and the narrowing of the clip.

#include <algorithm>
#include <cstdlib>

#include "platform/gdi/Clip.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/Paint.h"

namespace win {
namespace {

RECT ToSurface(const gdi::DeviceContext& dc, const RECT& rect) noexcept { return gdi::Offset(rect, dc.origin); }

void PlotPen(gdi::DeviceContext& dc, const std::vector<RECT>& clip, std::int32_t x, std::int32_t y,
             const gdi::PenObject& pen) {
  const std::int32_t width = std::max(1, pen.width);
  const std::int32_t left = x - width / 2;
  const std::int32_t top = y - width / 2;
  gdi::FillArea(*dc.surface, clip, RECT{left, top, left + width, top + width}, *pen.pixel);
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
  if (style == PS_SOLID) {
    pen->pixel = gdi::PixelFromColour(colour);
  }
  pen->width = std::clamp(width, 1, 64);
  return gdi::AddPen(std::move(pen));
}

int FillRect(HDC handle, const RECT* rect, HBRUSH brushHandle) {
  gdi::DeviceContext* dc = gdi::FindDc(handle);
  const gdi::BrushObject* brush = gdi::FindBrush(brushHandle);
  if (dc == nullptr || rect == nullptr || brush == nullptr) {
    return 0;
  }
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
  const std::int32_t sx = x + dc->origin.x;
  const std::int32_t sy = y + dc->origin.y;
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
  const std::int32_t sx = x + dc->origin.x;
  const std::int32_t sy = y + dc->origin.y;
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
  dc->position = POINT{x, y};
  if (dc->surface == nullptr || pen == nullptr || !pen->pixel) {
    return TRUE;
  }
  const std::vector<RECT> clip = gdi::EffectiveClip(*dc);
  // Bresenham's line from the current position up to, but not including, the
  // end point, so that joined lines do not draw their corners twice.
  std::int64_t cx = from.x + dc->origin.x;
  std::int64_t cy = from.y + dc->origin.y;
  const std::int64_t ex = static_cast<std::int64_t>(x) + dc->origin.x;
  const std::int64_t ey = static_cast<std::int64_t>(y) + dc->origin.y;
  const std::int64_t dx = std::llabs(ex - cx);
  const std::int64_t dy = -std::llabs(ey - cy);
  const std::int64_t stepX = cx < ex ? 1 : -1;
  const std::int64_t stepY = cy < ey ? 1 : -1;
  std::int64_t error = dx + dy;
  while (cx != ex || cy != ey) {
    if (cx >= INT32_MIN && cx <= INT32_MAX && cy >= INT32_MIN && cy <= INT32_MAX) {
      PlotPen(*dc, clip, static_cast<std::int32_t>(cx), static_cast<std::int32_t>(cy), *pen);
    }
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
  return TRUE;
}

int IntersectClipRect(HDC handle, int left, int top, int right, int bottom) {
  gdi::DeviceContext* dc = gdi::FindDc(handle);
  if (dc == nullptr) {
    return RGN_ERROR;
  }
  dc->clip = gdi::IntersectAll(dc->clip, ToSurface(*dc, RECT{left, top, right, bottom}));
  if (dc->clip.empty()) {
    return NULLREGION;
  }
  return dc->clip.size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

}  // namespace win
