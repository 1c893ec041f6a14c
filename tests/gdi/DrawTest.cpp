// The simple drawing used by the platform's own controls.

#include <gtest/gtest.h>

#include "LegendPicture.h"
#include "platform/gdi/Gdi.h"
#include "tests/support/ImageCompare.h"

using namespace win;

namespace {

// Draws through a device context onto a small surface in memory and compares the result with a
// picture spelled in these legend characters. Legend colours are 0xRRGGBB, while RGB() builds a
// COLORREF with red in the low byte. Pens are deselected before they are deleted, as GDI requires.
const gditest::Legend kLegend = {{'.', 0x000000}, {'r', 0xFF0000}, {'g', 0x00FF00}, {'b', 0x0000FF}};

TEST(Draw, RectanglesLinesAndPixelsRespectTheNarrowedClip) {
  gdi::Surface surface(8, 6, 0);
  // The origin moves logical x by 1, so the frame's columns 0 to 3 appear in columns 1 to 4 of the
  // picture.
  HDC dc = CreateSurfaceDC(surface, POINT{1, 0}, {RECT{0, 0, 8, 6}});
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  HBRUSH green = CreateSolidBrush(RGB(0, 255, 0));
  HPEN blue = CreatePen(PS_SOLID, 1, RGB(0, 0, 255));

  const RECT frame{0, 0, 4, 4};
  EXPECT_TRUE(FrameRect(dc, &frame, red));
  const RECT inner{1, 1, 3, 3};
  EXPECT_TRUE(FillRect(dc, &inner, green));
  // Lines stop short of their end point.
  HGDIOBJ oldPen = SelectObject(dc, blue);
  MoveToEx(dc, 4, 5, nullptr);
  EXPECT_TRUE(LineTo(dc, 7, 5));
  // Nothing outside the narrowed clip changes.
  EXPECT_EQ(IntersectClipRect(dc, 0, 0, 6, 6), SIMPLEREGION);
  // Logical x = 5 is the last column inside the clip, so of this rectangle only surface column 6
  // turns green.
  const RECT wide{5, 0, 9, 2};
  FillRect(dc, &wide, green);
  EXPECT_EQ(SetPixel(dc, 6, 3, RGB(0, 0, 255)), CLR_INVALID);
  EXPECT_EQ(SetPixel(dc, 5, 3, RGB(0, 0, 255)), RGB(0, 0, 255));
  EXPECT_EQ(GetPixel(dc, 1, 1), RGB(0, 255, 0));
  EXPECT_EQ(GetPixel(dc, 6, 0), CLR_INVALID);
  EXPECT_EQ(IntersectClipRect(dc, 20, 20, 30, 30), NULLREGION);

  SelectObject(dc, oldPen);
  DeleteObject(blue);
  DeleteObject(red);
  DeleteObject(green);
  DeleteDC(dc);
  EXPECT_TRUE(testsupport::SameImage(
      surface, gditest::Picture({".rrrr.g.", ".rggr.g.", ".rggr...", ".rrrr.b.", "........", ".....bbb"}, kLegend),
      "draw_primitives"));
}

TEST(Draw, FarOffLinesDrawOnlyTheirVisiblePart) {
  gdi::Surface surface(4, 3, 0);
  HDC dc = CreateSurfaceDC(surface, POINT{0, 0}, {RECT{0, 0, 4, 3}});
  HPEN blue = CreatePen(PS_SOLID, 1, RGB(0, 0, 255));
  HGDIOBJ oldPen = SelectObject(dc, blue);
  // The two ends are 4,000,000,000 apart, more than a signed 32-bit difference can hold.
  MoveToEx(dc, -2000000000, 1, nullptr);
  EXPECT_TRUE(LineTo(dc, 2000000000, 1));
  // This line ends far above the surface, so it must leave no pixel.
  MoveToEx(dc, 2, -2000000000, nullptr);
  EXPECT_TRUE(LineTo(dc, 2, -1900000000));
  SelectObject(dc, oldPen);
  DeleteObject(blue);
  DeleteDC(dc);
  EXPECT_TRUE(testsupport::SameImage(surface, gditest::Picture({"....", "bbbb", "...."}, kLegend), "draw_far_line"));
}

}  // namespace
