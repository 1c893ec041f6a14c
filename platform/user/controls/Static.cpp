// Static texts: left, centred or right, with or without "&" prefixes.
#include <string>

#include "platform/user/controls/ControlPaint.h"
#include "platform/user/controls/ControlState.h"
#include "platform/user/controls/Controls.h"
#include "platform/user/controls/Dialog.h"

namespace win::controls {

namespace {

struct StaticState {
  HFONT font = nullptr;
};

ControlStates<StaticState>& States() {
  static ControlStates<StaticState> states;
  return states;
}

void Paint(HWND control, const StaticState& state) {
  PaintScope paint(control);
  FillSolid(paint.Dc(), paint.Client(), ParentFace(control));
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
