// BorShade: group frames cut into the face, and raised or recessed lines.
#include "platform/bwcc/Bwcc.h"
#include "platform/bwcc/BwccControls.h"
#include "platform/bwcc/Look.h"
#include "platform/user/controls/ControlPaint.h"
#include "platform/user/controls/ControlState.h"
#include "platform/user/controls/Dialog.h"

namespace win::bwcc {

namespace {

// The font is kept as a bare handle; the control never deletes it.
struct ShadeState {
  HFONT font = nullptr;
};

// Built on first use and shared by every BorShade window, with one entry looked up per window
// handle.
controls::ControlStates<ShadeState>& States() {
  static controls::ControlStates<ShadeState> states;
  return states;
}

// Two touching one-pixel lines meet at the middle: in a client from 0 to 10 they lie at 4 and 5.
// The colour order alone makes the line look sunken (dark first) or raised (light first).
void PaintLine(HDC dc, const RECT& client, bool horizontal, COLORREF first, COLORREF second) {
  if (horizontal) {
    const int middle = (client.top + client.bottom) / 2;
    controls::HorizontalLine(dc, client.left, client.right, middle - 1, first);
    controls::HorizontalLine(dc, client.left, client.right, middle, second);
  } else {
    const int middle = (client.left + client.right) / 2;
    controls::VerticalLine(dc, middle - 1, client.top, client.bottom, first);
    controls::VerticalLine(dc, middle, client.top, client.bottom, second);
  }
}

void PaintGroup(HWND shade, HDC dc, const RECT& client, DWORD style, HFONT font) {
  // The groove follows the client's edge and the caption is drawn inside it, so the text never
  // interrupts the frame.
  Groove(dc, client);
  if ((style & kShadeCaption) == 0) {
    return;
  }
  char text[256] = {};
  // Asks DefWindowProc directly, where WM_SETTEXT left the text, without going back through
  // ShadeProcedure. A caption longer than 255 characters is cut to fit the buffer with its
  // terminator.
  DefWindowProc(shade, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
  if (text[0] == '\0') {
    return;
  }
  controls::FontScope scope(dc, font);
  controls::CaptionStyle caption;
  caption.colour = IsWindowEnabled(shade) != FALSE ? kInk : kGrayInk;
  const RECT area{client.left + 6, client.top + 3, client.right - 6, client.bottom - 3};
  controls::DrawCaption(dc, area, text, caption);
}

void Paint(HWND shade, const ShadeState& state) {
  controls::PaintScope paint(shade);
  HDC dc = paint.Dc();
  const RECT client = paint.Client();
  // The whole client is filled first because WM_ERASEBKGND is answered without drawing anything.
  controls::FillSolid(dc, client, controls::ParentFace(shade));
  const DWORD style = GetWindowLong(shade, GWL_STYLE);
  switch (ShadeKind(style)) {
    case kShadeHorizontalDip:
      PaintLine(dc, client, true, kDark, kLight);
      break;
    case kShadeVerticalDip:
      PaintLine(dc, client, false, kDark, kLight);
      break;
    case kShadeHorizontalBump:
      PaintLine(dc, client, true, kLight, kDark);
      break;
    case kShadeVerticalBump:
      PaintLine(dc, client, false, kLight, kDark);
      break;
    // Takes kShadeGroup, 0 and the values from 6 to 15. Only here does the caption flag count; the
    // line kinds ignore it.
    default:
      PaintGroup(shade, dc, client, style, state.font);
      break;
  }
}

LRESULT ShadeProcedure(HWND shade, UINT message, WPARAM wParam, LPARAM lParam) {
  // Must come before the lookup below: once DropAtEnd returns true, the message goes to
  // DefWindowProc and this window's state is not asked for again.
  if (States().DropAtEnd(shade, message)) {
    return DefWindowProc(shade, message, wParam, lParam);
  }
  ShadeState& state = States().For(shade, [] { return ShadeState{}; });
  switch (message) {
    case WM_SETFONT:
      state.font = reinterpret_cast<HFONT>(wParam);
      return 0;
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(state.font);
    case WM_GETDLGCODE:
      return DLGC_STATIC;
    case WM_SETTEXT:
    case WM_ENABLE: {
      // The default handling runs first so that the new text or enabled state is in place when the
      // control repaints. No erase is requested, since Paint fills the background itself.
      const LRESULT result = DefWindowProc(shade, message, wParam, lParam);
      InvalidateRect(shade, nullptr, FALSE);
      return result;
    }
    case WM_PAINT:
      Paint(shade, state);
      return 0;
    case WM_ERASEBKGND:
      return 1;
    default:
      return DefWindowProc(shade, message, wParam, lParam);
  }
}

}  // namespace

// Keeps the low four bits, so a captioned group, 0x8001, gives 1 and the window style bits drop
// out too.
DWORD ShadeKind(DWORD style) noexcept { return style & 0x0F; }

WNDPROC ShadeWindowProcedure() noexcept { return ShadeProcedure; }

}  // namespace win::bwcc
