// Device contexts: making and deleting them, selecting objects, and the colour
// and background state that text drawing reads.

#include <strings.h>

#include "platform/gdi/Clip.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/Objects.h"

namespace win {
namespace {

// Starting with stock objects in the slots means the first SelectObject has a previous handle to
// return, which callers can use to restore the context.
std::unique_ptr<gdi::DeviceContext> NewDc() {
  auto dc = std::make_unique<gdi::DeviceContext>();
  dc->font = static_cast<HFONT>(gdi::Stock(SYSTEM_FONT));
  dc->brush = static_cast<HBRUSH>(gdi::Stock(WHITE_BRUSH));
  dc->pen = static_cast<HPEN>(gdi::Stock(BLACK_PEN));
  dc->palette = static_cast<HPALETTE>(gdi::Stock(DEFAULT_PALETTE));
  return dc;
}

HGDIOBJ SelectBitmap(gdi::DeviceContext& dc, HBITMAP handle) {
  gdi::BitmapObject* bitmap = gdi::FindBitmap(handle);
  // Only memory contexts accept bitmaps; window and display contexts keep the surface they were
  // made with.
  if (!dc.isMemory || bitmap == nullptr) {
    return nullptr;
  }
  // A bitmap belongs to at most one memory context at a time.
  if (bitmap->selectedInto != nullptr && bitmap->selectedInto != &dc) {
    return nullptr;
  }
  HBITMAP previous = dc.bitmap;
  // The old bitmap is released before the new one is attached. When both are the same bitmap, the
  // reverse order would clear the mark of a bitmap still in use.
  if (gdi::BitmapObject* old = gdi::FindBitmap(previous); old != nullptr && old->selectedInto == &dc) {
    old->selectedInto = nullptr;
  }
  gdi::AttachBitmap(dc, handle);
  gdi::CountSelection(handle);
  return previous;
}

template <typename Handle>
HGDIOBJ Swap(Handle& slot, Handle handle) {
  // The new handle is counted here, before SelectObject reports the old one as deselected, so
  // reselecting the current object counts it up before it is let go.
  Handle previous = slot;
  slot = handle;
  gdi::CountSelection(handle);
  return previous;
}

}  // namespace

HDC CreateSurfaceDC(gdi::Surface& surface, POINT origin, const std::vector<RECT>& clip) {
  auto dc = NewDc();
  // The context keeps a pointer, not a copy, so the surface must outlive it.
  dc->surface = &surface;
  dc->origin = origin;
  // Cutting to the surface comes first, so the stored rectangles stay within its pixels. Drawing
  // code indexes pixels through this list and depends on that.
  dc->clip = gdi::Disjoint(gdi::IntersectAll(clip, RECT{0, 0, surface.width, surface.height}));
  return gdi::AddDc(std::move(dc));
}

HDC CreateDC(const char* driver, const char*, const char*, const void*) {
  if (driver == nullptr || strcasecmp(driver, "Display") != 0) {
    return nullptr;
  }
  // No surface is assigned, so such a context serves for queries and for creating compatible
  // objects, while BitBlt refuses it.
  return gdi::AddDc(NewDc());
}

HDC CreateCompatibleDC(HDC dc) {
  if (dc != nullptr && gdi::FindDc(dc) == nullptr) {
    return nullptr;
  }
  auto memory = NewDc();
  memory->isMemory = true;
  // A new memory context starts with the stock bitmap, which SelectObject returns when the first
  // real bitmap is selected.
  gdi::AttachBitmap(*memory, gdi::StockBitmap());
  return gdi::AddDc(std::move(memory));
}

BOOL DeleteDC(HDC dc) {
  if (gdi::FindDc(dc) == nullptr) {
    return FALSE;
  }
  gdi::RemoveDc(dc);
  return TRUE;
}

HGDIOBJ SelectObject(HDC handle, HGDIOBJ object) {
  gdi::DeviceContext* dc = gdi::FindDc(handle);
  if (dc == nullptr || !gdi::IsUsable(object)) {
    return nullptr;
  }
  HGDIOBJ previous = nullptr;
  // The unchecked dereference relies on the IsUsable test above having turned away handles without
  // a kind.
  switch (*gdi::KindOf(object)) {
    case gdi::ObjectKind::Bitmap:
      previous = SelectBitmap(*dc, static_cast<HBITMAP>(object));
      break;
    case gdi::ObjectKind::Font:
      previous = Swap(dc->font, static_cast<HFONT>(object));
      break;
    case gdi::ObjectKind::Brush:
      previous = Swap(dc->brush, static_cast<HBRUSH>(object));
      break;
    case gdi::ObjectKind::Pen:
      previous = Swap(dc->pen, static_cast<HPEN>(object));
      break;
    case gdi::ObjectKind::Palette:
      // Palettes are selected with SelectPalette only.
      return nullptr;
  }
  // Reported only after the slot holds its new object, when this context no longer refers to the
  // old one. A null here means the selection failed and nothing changed.
  if (previous != nullptr) {
    gdi::ObjectDeselected(previous);
  }
  return previous;
}

BOOL DeleteObject(HGDIOBJ object) { return gdi::ReleaseObject(object) ? TRUE : FALSE; }

HGDIOBJ GetStockObject(int which) { return gdi::Stock(which); }

COLORREF SetBkColor(HDC handle, COLORREF colour) {
  gdi::DeviceContext* dc = gdi::FindDc(handle);
  if (dc == nullptr) {
    return CLR_INVALID;
  }
  const COLORREF previous = dc->backgroundColour;
  // Only the three colour bytes are kept: 0x02FF0000 is stored as 0x00FF0000. A stored colour
  // therefore cannot be mistaken for CLR_INVALID.
  dc->backgroundColour = colour & 0x00FFFFFF;
  return previous;
}

COLORREF SetTextColor(HDC handle, COLORREF colour) {
  gdi::DeviceContext* dc = gdi::FindDc(handle);
  if (dc == nullptr) {
    return CLR_INVALID;
  }
  const COLORREF previous = dc->textColour;
  dc->textColour = colour & 0x00FFFFFF;
  return previous;
}

int SetBkMode(HDC handle, int mode) {
  gdi::DeviceContext* dc = gdi::FindDc(handle);
  // Zero signals failure, as it is neither of the two modes, and the current mode is left alone.
  if (dc == nullptr || (mode != TRANSPARENT && mode != OPAQUE)) {
    return 0;
  }
  const int previous = dc->backgroundMode;
  dc->backgroundMode = mode;
  return previous;
}

}  // namespace win
