/*
 * Checks how invalid areas of a window turn into WM_PAINT messages and how those rank against
 * timers. The window procedure counts its paints in a shared counter and picks its fill colour
 * from that count, so a pixel tells which paint last reached it. A test shows a window, lets the
 * screen run until idle, invalidates or validates rectangles, runs again and then reads the
 * counter and the composed pixels. The last test has a procedure of its own that leaves the
 * invalid area standing.
 */
#include "Fixture.h"

#include "platform/gdi/Gdi.h"

namespace win::testing {
namespace {

// A class whose paint fills the whole client area with the colour of the
// paint count: only what BeginPaint's clip lets through changes.
int paints = 0;
// Taken from the latest BeginPaint, so it is only meaningful once a paint has run.
RECT lastPaintRect{};
const COLORREF kPaintColours[] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255), RGB(255, 255, 0)};

LRESULT FillingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_PAINT) return DefWindowProc(window, message, wParam, lParam);
  PAINTSTRUCT paint;
  // BeginPaint also validates the update region, which is what keeps the same area from asking for
  // another paint.
  HDC dc = BeginPaint(window, &paint);
  lastPaintRect = paint.rcPaint;
  RECT client;
  GetClientRect(window, &client);
  // The colour is chosen before the count goes up: the first paint after a reset uses entry 0
  // (red), the second entry 1 (green), and the fifth is red again.
  HBRUSH brush = CreateSolidBrush(kPaintColours[paints % 4]);
  FillRect(dc, &client, brush);
  DeleteObject(brush);
  ++paints;
  EndPaint(window, &paint);
  return 0;
}

class PaintTest : public UserTest {
 protected:
  PaintTest() {
    WNDCLASS windowClass;
    windowClass.lpfnWndProc = &FillingProc;
    windowClass.lpszClassName = "Filling";
    RegisterClass(&windowClass);
    // The counter outlives a single test, so it goes back to zero here; otherwise the first paint
    // of a later test would not be red.
    paints = 0;
  }
  // Pixels read back as 0xRRGGBB, whereas a COLORREF keeps red in its low byte: RGB(255, 0, 0) is
  // 0x0000FF as a COLORREF but is expected here as 0xFF0000.
  std::uint32_t PixelAt(HWND window, int x, int y) { return user::ComposeWindow(window).At(x, y); }
};

TEST_F(PaintTest, OnlyTheInvalidatedRectangleIsRepainted) {
  const HWND window = Popup(10, 10, 20, 10, nullptr, "Filling");
  screen->RunUntilIdle();
  ASSERT_EQ(paints, 1);
  EXPECT_EQ(PixelAt(window, 0, 0), 0xFF0000u);

  const RECT region{4, 2, 9, 6};
  InvalidateRect(window, &region, FALSE);
  screen->RunUntilIdle();
  ASSERT_EQ(paints, 2);
  EXPECT_EQ(lastPaintRect.left, 4);
  EXPECT_EQ(lastPaintRect.bottom, 6);
  struct Probe {
    int x, y;
    std::uint32_t pixel;
  };
  // Inside the rectangle the new colour; on its far edges (exclusive) and
  // outside, the old one.
  const Probe probes[] = {{4, 2, 0x00FF00}, {8, 5, 0x00FF00}, {9, 5, 0xFF0000},
                          {8, 6, 0xFF0000}, {3, 2, 0xFF0000}, {19, 9, 0xFF0000}};
  for (const Probe& probe : probes) {
    EXPECT_EQ(PixelAt(window, probe.x, probe.y), probe.pixel) << "at " << probe.x << "," << probe.y;
  }
}

TEST_F(PaintTest, InvalidationsAddUpIntoOnePaintAndValidateRemoves) {
  const HWND window = Popup(0, 0, 20, 10, nullptr, "Filling");
  screen->RunUntilIdle();
  const RECT first{0, 0, 2, 2};
  const RECT second{10, 5, 12, 7};
  const RECT third{15, 0, 20, 10};
  InvalidateRect(window, &first, FALSE);
  InvalidateRect(window, &second, FALSE);
  InvalidateRect(window, &third, FALSE);
  // The validation has to come before the loop runs, while the third rectangle is still waiting to
  // be painted.
  ValidateRect(window, &third);
  screen->RunUntilIdle();
  EXPECT_EQ(paints, 2) << "one paint for all the invalidations";
  EXPECT_EQ(PixelAt(window, 1, 1), 0x00FF00u);
  EXPECT_EQ(PixelAt(window, 11, 6), 0x00FF00u);
  // This point lies in the bounding box of the first two rectangles (0,0 to 12,7) but in neither
  // of them, so red here means the region is kept exactly and not widened to its bounds.
  EXPECT_EQ(PixelAt(window, 5, 5), 0xFF0000u);
  EXPECT_EQ(PixelAt(window, 16, 5), 0xFF0000u) << "a validated rectangle is not repainted";
}

TEST_F(PaintTest, HiddenWindowsPaintWhenShownAndInvalidRectsOutsideAreDropped) {
  // WS_VISIBLE is left out on purpose, so the window starts hidden.
  const HWND window = CreateWindow("Filling", "", WS_POPUP, 0, 0, 8, 8, nullptr, nullptr, nullptr, nullptr);
  screen->RunUntilIdle();
  EXPECT_EQ(paints, 0) << "no paint while hidden";
  ShowWindow(window, SW_SHOW);
  screen->RunUntilIdle();
  EXPECT_EQ(paints, 1);
  const RECT outside{20, 20, 30, 30};
  InvalidateRect(window, &outside, FALSE);
  screen->RunUntilIdle();
  EXPECT_EQ(paints, 1) << "a rectangle outside the client area adds nothing";
}

TEST_F(PaintTest, PaintComesBeforeTheNextTimer) {
  const HWND window = Popup(0, 0, 8, 8, nullptr, "Filling");
  screen->RunUntilIdle();
  SetTimer(window, 1, 100, nullptr);
  // The clock moves by the full 100 ms period, so the timer is due at the same moment as the paint
  // requested next.
  screen->AdvanceTimeNow(100);
  InvalidateRect(window, nullptr, FALSE);
  MSG message;
  ASSERT_TRUE(PeekMessage(&message, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(message.message, WM_PAINT);
}

TEST_F(PaintTest, ContextsOfADestroyedWindowDieWithIt) {
  const HWND window = Popup(0, 0, 8, 8, nullptr, "Filling");
  HDC dc = GetDC(window);
  ASSERT_NE(dc, nullptr);
  DestroyWindow(window);
  // The handle was obtained before the window was destroyed, and both calls check that it no
  // longer works.
  EXPECT_EQ(SetPixel(dc, 1, 1, RGB(1, 2, 3)), CLR_INVALID) << "drawing through it does nothing";
  EXPECT_EQ(ReleaseDC(window, dc), 0);
}

}  // namespace
}  // namespace win::testing

namespace win::testing {
namespace {

LRESULT NeglectfulProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT) return 0;  // never validates
  return DefWindowProc(window, message, wParam, lParam);
}

using NeglectTest = UserTest;

// The update region stays invalid after this handler returns, so a loop that simply posted
// WM_PAINT while anything is invalid would never go idle.
TEST_F(NeglectTest, APaintThatValidatesNothingDoesNotComeBackForEver) {
  WNDCLASS windowClass;
  windowClass.lpfnWndProc = &NeglectfulProc;
  windowClass.lpszClassName = "Neglectful";
  RegisterClass(&windowClass);
  CreateWindow("Neglectful", "", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  EXPECT_TRUE(screen->RunUntilIdle()) << "the loop comes to rest";
}

}  // namespace
}  // namespace win::testing
