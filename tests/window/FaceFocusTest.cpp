#include "window/FaceFocus.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "window/FaceLayout.h"

namespace {

TEST(FaceFocus, TabWalksTheRowsInReadingOrderAndWraps) {
  // Each step from the button before; the walk ends where it began.
  const std::int16_t forward[] = {0, 1, 3, 5, 7, 9, 2, 4, 6, 8, 10, 1};
  const std::int16_t backward[] = {0, 10, 8, 6, 4, 2, 9, 7, 5, 3, 1, 10};
  for (std::size_t i = 1; i < std::size(forward); ++i) {
    EXPECT_EQ(NextFaceFocus(forward[i - 1], false), forward[i]) << "Tab from " << forward[i - 1];
    EXPECT_EQ(NextFaceFocus(backward[i - 1], true), backward[i]) << "Shift+Tab from " << backward[i - 1];
  }
  // A focus that is no button starts over as none does.
  EXPECT_EQ(NextFaceFocus(11, false), 1);
  EXPECT_EQ(NextFaceFocus(-1, true), 10);
}

class FaceFocusState : public testing::Test {
 protected:
  FaceFocusState() {
    SetFaceFocusPainter([this](std::int16_t before, std::int16_t after) { painted.emplace_back(before, after); });
    SetFaceFocusObserver([this](std::int16_t button) { observed.push_back(button); });
  }
  ~FaceFocusState() override {
    SetFaceFocusPainter({});
    SetFaceFocusObserver({});
    ShowFaceFocusMark(false);
    SetFaceFocusButton(0);
  }

  std::vector<std::pair<std::int16_t, std::int16_t>> painted;
  std::vector<std::int16_t> observed;
};

TEST_F(FaceFocusState, AClickHidesTheMarkButKeepsTheFocus) {
  using Painted = std::vector<std::pair<std::int16_t, std::int16_t>>;
  SetFaceFocusButton(3);
  EXPECT_EQ(FaceFocusMarked(), 3);
  ShowFaceFocusMark(false);
  EXPECT_EQ(FaceFocusButton(), 3);
  EXPECT_EQ(FaceFocusMarked(), 0);
  // Hiding it again changes nothing on the face.
  ShowFaceFocusMark(false);
  // A move while hidden shows the mark at once on the new button.
  SetFaceFocusButton(5);
  EXPECT_EQ(FaceFocusMarked(), 5);
  EXPECT_EQ(painted, (Painted{{0, 3}, {3, 0}, {0, 5}}));
  EXPECT_EQ(observed, (std::vector<std::int16_t>{3, 5}));
}

TEST(FaceLayout, TheFocusMarkLiesWhereEveryLookReplacesIt) {
  // A look copies 48 x 24 pixels from the rectangle's top-left corner; the
  // mark must stay inside that block, pressed or not, or a released look
  // would leave a piece of it behind, and off the button's bevel.
  for (std::int16_t button = 1; button <= kButtonCount; ++button) {
    const ButtonRect& rect = buttonRects[static_cast<std::size_t>(button)];
    for (const bool pressed : {false, true}) {
      const FocusMarkFrames frames = FocusMarkAt(button, pressed);
      const win::RECT& outer = frames.outer;
      EXPECT_GT(outer.left, rect.left) << button << " " << pressed;
      EXPECT_GT(outer.top, rect.top) << button << " " << pressed;
      EXPECT_LE(outer.right, rect.left + 45) << button << " " << pressed;
      EXPECT_LE(outer.bottom, rect.top + 23) << button << " " << pressed;
    }
    EXPECT_EQ(FocusMarkAt(button, true).outer.left, FocusMarkAt(button, false).outer.left + 1) << button;
  }
  EXPECT_EQ(FocusMarkAt(0, false).outer.right, 0);
  EXPECT_EQ(FocusMarkAt(11, true).inner.right, 0);
}

}  // namespace
