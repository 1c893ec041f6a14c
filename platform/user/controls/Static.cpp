// Static texts: left, centred or right, with or without "&" prefixes; or a
// picture, centred, in place of the text.
#include <memory>
#include <string>

#include "platform/gdi/Gdi.h"
#include "platform/gdi/Surface.h"

#include "platform/user/controls/ControlPaint.h"
#include "platform/user/controls/ControlState.h"
#include "platform/user/controls/Controls.h"
#include "platform/user/controls/Dialog.h"

namespace win::controls {

namespace {

struct BitmapFree {
  void operator()(HBITMAP bitmap) const noexcept { (void)DeleteObject(bitmap); }
};

struct StaticState {
  HFONT font = nullptr;
  // The picture the control owns, if any.
  std::unique_ptr<std::remove_pointer_t<HBITMAP>, BitmapFree> picture;
};

void PaintPicture(HDC dc, const RECT& client, HBITMAP picture) {
  const gdi::Surface* surface = BitmapSurface(picture);
  if (surface == nullptr) return;
  const int width = client.right - client.left;
  const int height = client.bottom - client.top;
  HDC source = CreateCompatibleDC(dc);
  if (source == nullptr) return;
  const HGDIOBJ before = SelectObject(source, picture);
  (void)BitBlt(dc, client.left + (width - surface->width) / 2, client.top + (height - surface->height) / 2,
               surface->width, surface->height, source, 0, 0, SRCCOPY);
  (void)SelectObject(source, before);
  (void)DeleteDC(source);
}

ControlStates<StaticState>& States() {
  static ControlStates<StaticState> states;
  return states;
}

void Paint(HWND control, const StaticState& state) {
  PaintScope paint(control);
  FillSolid(paint.Dc(), paint.Client(), ParentFace(control));
  if (state.picture) {
    PaintPicture(paint.Dc(), paint.Client(), state.picture.get());
    return;
  }
  FontScope font(paint.Dc(), state.font);
  char text[1024] = {};
  DefWindowProc(control, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
  const DWORD style = GetWindowLong(control, GWL_STYLE);
  CaptionStyle caption;
  switch (style & 0x0F) {
    case SS_CENTER:
      caption.align = Align::Centre;
      break;
    case SS_RIGHT:
      caption.align = Align::Right;
      break;
    default:
      caption.align = Align::Left;
      break;
  }
  caption.noPrefix = (style & SS_NOPREFIX) != 0;
  caption.wrap = true;
  caption.colour = IsWindowEnabled(control) != FALSE ? kText : kGrayText;
  DrawCaption(paint.Dc(), paint.Client(), text, caption);
}

LRESULT StaticProcedure(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
  if (States().DropAtEnd(control, message)) {
    return DefWindowProc(control, message, wParam, lParam);
  }
  StaticState& state = States().For(control, [] { return StaticState{}; });
  switch (message) {
    case WM_SETFONT:
      state.font = reinterpret_cast<HFONT>(wParam);
      if (lParam != 0) {
        InvalidateRect(control, nullptr, FALSE);
      }
      return 0;
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(state.font);
    case WM_GETDLGCODE:
      return DLGC_STATIC;
    case STM_SETIMAGE:
      state.picture.reset(reinterpret_cast<HBITMAP>(lParam));
      InvalidateRect(control, nullptr, FALSE);
      return 0;
    case STM_GETIMAGE:
      return reinterpret_cast<LRESULT>(state.picture.get());
    case WM_SETTEXT:
    case WM_ENABLE: {
      const LRESULT result = DefWindowProc(control, message, wParam, lParam);
      InvalidateRect(control, nullptr, FALSE);
      return result;
    }
    case WM_PAINT:
      Paint(control, state);
      return 0;
    case WM_ERASEBKGND:
      return 1;
    default:
      return DefWindowProc(control, message, wParam, lParam);
  }
}

}  // namespace

WNDPROC StaticWindowProcedure() noexcept { return StaticProcedure; }

}  // namespace win::controls
