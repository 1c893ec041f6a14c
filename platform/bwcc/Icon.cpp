// The icon of the message box: a sign drawn for the MB_ICON value in its style.
#include "platform/bwcc/BwccControls.h"
#include "platform/bwcc/Look.h"
#include "platform/gdi/Gdi.h"
#include "platform/user/controls/ControlPaint.h"
#include "platform/user/controls/ControlState.h"
#include "platform/user/controls/Dialog.h"

namespace win::bwcc {

namespace {

// A filled disc of `colour` with a dark rim, `size` pixels across.
void Disc(HDC dc, int size, COLORREF colour) {
  const int centre2 = size - 1;  // twice the centre, to stay in integers
  // Distances are doubled as well, so the radius compares as size. At size 32 a pixel belongs to
  // the disc up to 32 squared, 1024, and to the rim from 29 squared, 841. In row 15, columns 0 and
  // 1 (962 and 842) are rim and column 2 (730) is filled.
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const int dx = 2 * x - centre2;
      const int dy = 2 * y - centre2;
      const int distance = dx * dx + dy * dy;
      if (distance <= size * size) {
        SetPixel(dc, x, y, distance >= (size - 3) * (size - 3) ? kDarker : colour);
      }
    }
  }
}

// Widens by one pixel per side every two rows. At size 32, row 1 covers columns 15 and 16 and row
// 31 the full width; that last row is dark as the base, and the end pixels of each row form the
// sides.
void Triangle(HDC dc, int size, COLORREF colour) {
  for (int y = 1; y < size; ++y) {
    const int half = y / 2 + 1;
    const int middle = size / 2;
    controls::HorizontalLine(dc, middle - half, middle + half, y, y == size - 1 ? kDarker : colour);
    SetPixel(dc, middle - half, y, kDarker);
    SetPixel(dc, middle + half - 1, y, kDarker);
  }
}

// Uses whatever font is selected in the DC, so Paint sets up its FontScope before calling this.
void Sign(HDC dc, const RECT& box, const char* text, COLORREF colour) {
  controls::CaptionStyle caption;
  caption.align = controls::Align::Centre;
  caption.centreVertically = true;
  caption.noPrefix = true;
  caption.colour = colour;
  controls::DrawCaption(dc, box, text, caption);
}

void Paint(HWND icon) {
  controls::PaintScope paint(icon);
  HDC dc = paint.Dc();
  const RECT client = paint.Client();
  controls::FillSolid(dc, client, controls::ParentFace(icon));
  // The sign is drawn in the largest square that fits, from the top left corner.
  const int size = std::min(client.right - client.left, client.bottom - client.top);
  const RECT box{0, 0, size, size};
  HFONT font = CreateFont(size * 3 / 4, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                          CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, VARIABLE_PITCH, "System");
  controls::FontScope scope(dc, font);
  // The same four bits that MessageBox masks out and puts into the icon's style.
  switch (GetWindowLong(icon, GWL_STYLE) & 0xF0) {
    case MB_ICONHAND:
      Disc(dc, size, RGB(200, 24, 24));
      Cross(dc, size / 4 + 1, size / 4 + 1, size / 2, kLight);
      break;
    case MB_ICONQUESTION:
      Disc(dc, size, RGB(40, 80, 200));
      Sign(dc, box, "?", kLight);
      break;
    case MB_ICONEXCLAMATION:
      Triangle(dc, size, RGB(240, 200, 0));
      // The box starts a sixth of the way down, 5 pixels at size 32, moving the mark into the
      // wider part of the triangle.
      Sign(dc, RECT{0, size / 6, size, size}, "!", kInk);
      break;
    // MB_ICONASTERISK and any value without a case of its own get the information sign.
    default:
      Disc(dc, size, RGB(40, 80, 200));
      Sign(dc, box, "i", kLight);
      break;
  }
  DeleteObject(font);
}

// Keeps no state per window: the style is read afresh at each paint.
LRESULT IconProcedure(HWND icon, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_GETDLGCODE:
      return DLGC_STATIC;
    case WM_PAINT:
      Paint(icon);
      return 0;
    case WM_ERASEBKGND:
      return 1;
    default:
      return DefWindowProc(icon, message, wParam, lParam);
  }
}

}  // namespace

WNDPROC IconWindowProcedure() noexcept { return IconProcedure; }

}  // namespace win::bwcc
