// Platform faces: installed fonts found through fontconfig, drawn and measured
// at the pixel size asked for.

#include <gtest/gtest.h>

#include "platform/gdi/FontConfig.h"
#include "platform/gdi/Gdi.h"
#include "tests/support/ImageCompare.h"

using namespace win;

namespace {

// Measures and draws text with fonts requested by height and face name, then checks the metrics
// and the resulting pixels. Widths are tested as relations or ranges, since they depend on the
// installed fonts. Each font must be selected before measuring or drawing, and deselected before
// it is deleted.
HFONT PlatformFont(int height, const char* face) {
  return CreateFont(height, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                    DEFAULT_QUALITY, DEFAULT_PITCH, face);
}

struct Ink {
  int pixels = 0;
  // The box starts inside out, so the first ink pixel sets all four edges. Without ink it stays
  // that way, and right and bottom are exclusive otherwise.
  RECT box{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
  bool onlyInkOrBackground = true;
};

// Every pixel that isn't background counts towards the total and the box, even one in a third
// colour. Such a pixel also clears onlyInkOrBackground for good.
Ink InkOf(const gdi::Surface& surface, std::uint32_t background, std::uint32_t ink) {
  Ink result;
  for (int y = 0; y < surface.height; ++y) {
    for (int x = 0; x < surface.width; ++x) {
      const std::uint32_t pixel = surface.At(x, y);
      if (pixel == background) {
        continue;
      }
      result.onlyInkOrBackground = result.onlyInkOrBackground && pixel == ink;
      ++result.pixels;
      result.box = RECT{std::min(result.box.left, x), std::min(result.box.top, y), std::max(result.box.right, x + 1),
                        std::max(result.box.bottom, y + 1)};
    }
  }
  return result;
}

TEST(PlatformFont, FacesAreMeasuredAtTheHeightAsked) {
  struct Case {
    const char* face;
    int height;
    // A value of 0 marks a row that is checked by character height instead: for -11, tmHeight less
    // the internal leading must be 11.
    std::int32_t cellHeight;
  };
  for (const Case c : {Case{"Small Fonts", 16, 16}, Case{"MS Sans Serif", 13, 13}, Case{"Helv", -11, 0},
                       Case{"Courier", 12, 12}, Case{"Nothing Like This", 20, 20}}) {
    HDC dc = CreateCompatibleDC(nullptr);
    HFONT font = PlatformFont(c.height, c.face);
    ASSERT_NE(font, nullptr) << c.face;
    HGDIOBJ previous = SelectObject(dc, font);
    TEXTMETRIC metrics;
    ASSERT_TRUE(GetTextMetrics(dc, &metrics));
    if (c.cellHeight != 0) {
      EXPECT_EQ(metrics.tmHeight, c.cellHeight) << c.face;
    } else {
      // A negative height asks for the character height; the cell is taller.
      EXPECT_EQ(metrics.tmHeight - metrics.tmInternalLeading, -c.height) << c.face;
    }
    EXPECT_EQ(metrics.tmAscent + metrics.tmDescent, metrics.tmHeight) << c.face;
    // GetTextExtent packs the width into the low word and the height into the high word.
    const DWORD hello = GetTextExtent(dc, "Hello", 5);
    const DWORD longer = GetTextExtent(dc, "Hello, world", 12);
    EXPECT_EQ(HIWORD(hello), metrics.tmHeight) << c.face;
    // Loose bounds that fit no particular font: with a cell height of 16, the five letters must be
    // wider than 16 and narrower than 80 pixels.
    EXPECT_GT(LOWORD(hello), 5 * metrics.tmHeight / 5) << c.face;
    EXPECT_LT(LOWORD(hello), 5 * metrics.tmHeight) << c.face;
    EXPECT_GT(LOWORD(longer), LOWORD(hello)) << c.face;
    EXPECT_EQ(LOWORD(GetTextExtent(dc, "", 0)), 0) << c.face;
    SelectObject(dc, previous);
    DeleteObject(font);
    DeleteDC(dc);
  }
}

TEST(PlatformFont, ProportionalAndFixedPitch) {
  HDC dc = CreateCompatibleDC(nullptr);
  HFONT sans = PlatformFont(16, "Small Fonts");
  HGDIOBJ previous = SelectObject(dc, sans);
  EXPECT_LT(LOWORD(GetTextExtent(dc, "iiii", 4)), LOWORD(GetTextExtent(dc, "WWWW", 4)));
  HFONT mono = PlatformFont(16, "Courier");
  // Selecting the second font releases the first. The return value can be dropped because previous
  // already holds the font to restore, after which both fonts can be deleted.
  SelectObject(dc, mono);
  EXPECT_EQ(LOWORD(GetTextExtent(dc, "iiii", 4)), LOWORD(GetTextExtent(dc, "WWWW", 4)));
  SelectObject(dc, previous);
  DeleteObject(sans);
  DeleteObject(mono);
  DeleteDC(dc);
}

TEST(PlatformFont, TextIsDrawnCrispInsideItsCell) {
  gdi::Surface surface(120, 24, 0x204060);
  HDC dc = CreateSurfaceDC(surface, POINT{0, 0}, {RECT{0, 0, 120, 24}});
  HFONT font = PlatformFont(16, "Small Fonts");
  HGDIOBJ previous = SelectObject(dc, font);
  // In opaque mode the cells would be filled with the background colour, and InkOf would count
  // that fill as ink.
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(255, 255, 0));
  // Eight bytes for "Vantage " and two more letters make the count of 10 used below; the
  // terminating zero isn't drawn.
  const char text[] = "Vantage \xE9\x80";  // Windows-1252: e acute, euro sign
  ASSERT_TRUE(TextOut(dc, 4, 4, text, 10));
  // Both extents are measured while the font is still selected, since they depend on it.
  const DWORD extent = GetTextExtent(dc, text, 10);
  const DWORD prefix = GetTextExtent(dc, text, 8);
  SelectObject(dc, previous);
  DeleteObject(font);
  DeleteDC(dc);

  const Ink ink = InkOf(surface, 0x204060, 0xFFFF00);
  // The ink may pass the measured width by one pixel on the right, but vertically it must stay in
  // rows 4 to 19. The minimum pixel count keeps a blank surface from passing.
  const bool sane = ink.onlyInkOrBackground && ink.pixels > 60 && ink.box.left >= 4 &&
                    ink.box.right <= 4 + LOWORD(extent) + 1 && ink.box.top >= 4 && ink.box.bottom <= 4 + 16;
  if (!sane) {
    const std::string saved = testsupport::SaveActual(surface, "platform_text");
    ADD_FAILURE() << "the text is not drawn in the text colour alone inside its cell (4, 4)-(" << 4 + LOWORD(extent)
                  << ", 20): ink at (" << ink.box.left << ", " << ink.box.top << ")-(" << ink.box.right << ", "
                  << ink.box.bottom << "), " << ink.pixels << " pixels"
                  << (saved.empty() ? "" : "; actual image " + saved);
  }
  // The two Windows-1252 letters after "Vantage " are drawn as letters, with ink.
  gdi::Surface tail(surface.width - (4 + LOWORD(prefix)), surface.height);
  for (int y = 0; y < tail.height; ++y) {
    for (int x = 0; x < tail.width; ++x) {
      tail.Set(x, y, surface.At(x + 4 + LOWORD(prefix), y));
    }
  }
  EXPECT_GT(InkOf(tail, 0x204060, 0xFFFF00).pixels, 20);
}

TEST(PlatformFont, OpaqueCellsTakeTheBackgroundColour) {
  gdi::Surface surface(60, 20, 0x808080);
  HDC dc = CreateSurfaceDC(surface, POINT{0, 0}, {RECT{0, 0, 60, 20}});
  // The background mode is left at its default, opaque. Black and white both differ from the grey
  // surface, so a cell pixel that was not painted is noticed.
  SetBkColor(dc, RGB(0, 0, 0));
  SetTextColor(dc, RGB(255, 255, 255));
  // No font selected: the platform's default font.
  TEXTMETRIC metrics;
  ASSERT_TRUE(GetTextMetrics(dc, &metrics));
  EXPECT_EQ(metrics.tmHeight, 16);
  ASSERT_TRUE(TextOut(dc, 2, 2, "Ver", 3));
  const int width = LOWORD(GetTextExtent(dc, "Ver", 3));
  DeleteDC(dc);
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 60; ++x) {
      // The cell begins at (2, 2) and is 16 high, so it covers rows 2 to 17; everything around it
      // must still be grey.
      const bool inCell = x >= 2 && x < 2 + width && y >= 2 && y < 2 + 16;
      const std::uint32_t pixel = surface.At(x, y);
      if (inCell) {
        ASSERT_TRUE(pixel == 0 || pixel == 0xFFFFFF) << "cell pixel " << x << "," << y;
      } else {
        ASSERT_EQ(pixel, 0x808080u) << "outside pixel " << x << "," << y;
      }
    }
  }
}

TEST(PlatformFont, LargeTextIsSmoothedBetweenTheTwoColours) {
  gdi::Surface surface(80, 48, 0x808080);
  HDC dc = CreateSurfaceDC(surface, POINT{0, 0}, {RECT{0, 0, 80, 48}});
  HFONT font = PlatformFont(40, "Small Fonts");
  HGDIOBJ previous = SelectObject(dc, font);
  SetBkColor(dc, RGB(0, 0, 255));
  SetTextColor(dc, RGB(255, 255, 0));
  ASSERT_TRUE(TextOut(dc, 0, 0, "Os", 2));
  SelectObject(dc, previous);
  DeleteObject(font);
  DeleteDC(dc);
  // Every pixel of the cell is a mix of blue and yellow: red and green rise
  // together while blue falls by as much.
  int mixed = 0;
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 20; ++x) {
      const std::uint32_t pixel = surface.At(x, y);
      const std::uint32_t red = pixel >> 16;
      const std::uint32_t green = (pixel >> 8) & 0xFF;
      const std::uint32_t blue = pixel & 0xFF;
      ASSERT_EQ(red, green) << x << "," << y;
      // A quarter of yellow over blue gives about red 64, green 64 and blue 191, which adds up to
      // 255 for red and blue. The tolerance of 1 allows for rounding.
      ASSERT_NEAR(static_cast<int>(red + blue), 255, 1) << x << "," << y;
      // Only pixels whose red is neither 0 nor 255 count, so text made purely of the two colours
      // fails the check below.
      mixed += red != 0 && red != 255 ? 1 : 0;
    }
  }
  EXPECT_GT(mixed, 10);
}

}  // namespace

// A new device context draws with the stock system font, which is looked for
// among the installed fonts only when text first needs it; fontconfig may be
// made ready on a thread of its own before that.
TEST(PlatformFont, TheStockSystemFontIsFoundWhenTextFirstNeedsIt) {
  gdi::PrepareInstalledFonts();
  // A repeated call must leave the text functions below working.
  gdi::PrepareInstalledFonts();
  HDC fresh = CreateCompatibleDC(nullptr);
  TEXTMETRIC stock;
  ASSERT_TRUE(GetTextMetrics(fresh, &stock));
  const DWORD stockExtent = GetTextExtent(fresh, "Hello", 5);

  HDC asked = CreateCompatibleDC(nullptr);
  // Height and weight are both 0, so the mapper supplies its defaults for "System", and the result
  // can be compared with the stock font.
  HFONT system = CreateFont(0, 0, 0, 0, 0, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                            DEFAULT_QUALITY, DEFAULT_PITCH, "System");
  ASSERT_NE(system, nullptr);
  HGDIOBJ previous = SelectObject(asked, system);
  TEXTMETRIC named;
  ASSERT_TRUE(GetTextMetrics(asked, &named));
  EXPECT_EQ(stock.tmHeight, named.tmHeight);
  EXPECT_EQ(stock.tmWeight, named.tmWeight);
  // Comparing the whole DWORD covers width and height together; the next check rules out two
  // equally empty widths.
  EXPECT_EQ(stockExtent, GetTextExtent(asked, "Hello", 5));
  EXPECT_GT(LOWORD(stockExtent), 0);
  SelectObject(asked, previous);
  DeleteObject(system);
  DeleteDC(asked);
  DeleteDC(fresh);
}
