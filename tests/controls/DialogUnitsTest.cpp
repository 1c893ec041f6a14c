/*
 * Checks the arithmetic between dialog units and pixels with plain numbers, without opening a
 * window. A horizontal unit is a quarter of the base width and a vertical one an eighth of the
 * base height, and both go through the same rounded multiply and divide. The tests go from that
 * rounding to base units, whole rectangles, a real template and the way back.
 */
#include <gtest/gtest.h>

#include "platform/user/controls/DialogUnits.h"
#include "resources/DialogTemplates.h"

namespace {

using win::dialog::BaseUnits;

TEST(DialogUnits, MulDivRoundsHalfAwayFromZero) {
  struct Case {
    std::int32_t value, numerator, denominator, expected;
  };
  const Case cases[] = {
      {10, 7, 4, 18},    // 17.5 rounds up
      {-10, 7, 4, -18},  // and down when negative
      {9, 7, 4, 16},     // 15.75
      {-1, 8, 4, -2},    // the -1 of a template place
      {5, 3, 0, 0},      // no denominator: nothing
  };
  for (const Case& c : cases) {
    EXPECT_EQ(win::dialog::MulDivRounded(c.value, c.numerator, c.denominator), c.expected)
        << c.value << " * " << c.numerator << " / " << c.denominator;
  }
}

// The first argument is the width of the 52 letters, so x is their rounded average; the height
// becomes y as it is. Zero measurements give 8 by 16.
TEST(DialogUnits, BaseUnitsComeFromTheAlphabetAndTheHeight) {
  EXPECT_EQ(win::dialog::BaseUnitsFromFont(52 * 8, 16).x, 8);
  EXPECT_EQ(win::dialog::BaseUnitsFromFont(52 * 7 + 30, 15).x, 8);  // 7.58 rounds to 8
  EXPECT_EQ(win::dialog::BaseUnitsFromFont(52 * 7 + 20, 15).x, 7);  // 7.38 rounds to 7
  EXPECT_EQ(win::dialog::BaseUnitsFromFont(52 * 7, 15).y, 15);
  const BaseUnits fallback = win::dialog::BaseUnitsFromFont(0, 0);
  EXPECT_EQ(fallback.x, 8);
  EXPECT_EQ(fallback.y, 16);
}

TEST(DialogUnits, EachNumberOfAPlaceIsConvertedOnItsOwn) {
  // Sizes do not depend on the place: 3 units wide is the same anywhere.
  const BaseUnits units{7, 15};
  // Converting the edges instead would make the height depend on the place: at 7 by 15, units 1 to
  // 4 give rows 2 to 8, but units 2 to 5 give rows 4 to 9.
  const win::RECT first = win::dialog::DialogRectToPixels(1, 1, 3, 3, units);
  const win::RECT second = win::dialog::DialogRectToPixels(2, 2, 3, 3, units);
  EXPECT_EQ(first.right - first.left, second.right - second.left);
  EXPECT_EQ(first.bottom - first.top, second.bottom - second.top);
  EXPECT_EQ(first.left, 2);   // 1.75
  EXPECT_EQ(second.left, 4);  // 3.5
  EXPECT_EQ(first.top, 2);    // 1.875
}

TEST(DialogUnits, TheSetupTemplateAtClassicUnits) {
  const win::DialogTemplate* setup = resources::FindDialogTemplate("setup");
  ASSERT_NE(setup, nullptr);
  // At 8 by 16 a unit is two pixels both ways, so the expected numbers are twice those of the
  // template.
  const BaseUnits classic{8, 16};
  const win::RECT dialog = win::dialog::DialogRectToPixels(setup->x, setup->y, setup->cx, setup->cy, classic);
  EXPECT_EQ(dialog.left, 36);
  EXPECT_EQ(dialog.right - dialog.left, 338);
  EXPECT_EQ(dialog.bottom - dialog.top, 298);
  const win::DialogItemTemplate& list = setup->items[8];
  // Makes sure that index 8 is still the list the numbers below belong to.
  ASSERT_EQ(list.id, 112);
  const win::RECT place = win::dialog::DialogRectToPixels(list.x, list.y, list.cx, list.cy, classic);
  EXPECT_EQ(place.left, 108);
  EXPECT_EQ(place.top, 150);
  EXPECT_EQ(place.right, 328);
  EXPECT_EQ(place.bottom, 234);
}

// A unit is wider than a pixel here, so rounding to a pixel loses nothing: 13 across is 22.75, so
// 23, and 23 * 4 / 7 = 13.1 gives 13 again.
TEST(DialogUnits, PixelsBackToUnits) {
  const BaseUnits units{7, 15};
  for (std::int32_t value : {0, 4, 13, 100, 321}) {
    const win::RECT pixels = win::dialog::DialogRectToPixels(value, value, 0, 0, units);
    EXPECT_EQ(win::dialog::PixelsToDialogX(pixels.left, units), value) << value;
    EXPECT_EQ(win::dialog::PixelsToDialogY(pixels.top, units), value) << value;
  }
}

}  // namespace
