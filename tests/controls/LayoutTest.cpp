/*
 * Checks the pure geometry and text rules behind the controls, with no window or backend. Scroll
 * bar metrics go in and thumb spans, hit parts and top entries come out; label text is stripped of
 * its prefixes and wrapped to a width; a message box is laid out from the size of its text and
 * buttons. The expected values are exact pixels or relations between rectangles, so a change of
 * rounding shows up here first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/bwcc/MessageBoxLayout.h"
#include "platform/user/controls/ScrollBar.h"
#include "platform/user/controls/TextLayout.h"

namespace {

using win::dialog::ScrollPart;

TEST(ScrollBar, ThumbAndPartsFollowTheTopEntry) {
  // 100 pixels: arrows of 16, a track of 68; 20 entries with 5 in view.
  win::dialog::ScrollMetrics metrics{100, 16, 20, 5, 0};
  // The thumb takes 5/20 of the 68 pixel track, which is 17 pixels, so it spans 16 to 33 with the
  // bottom exclusive.
  const win::dialog::ThumbSpan atTop = win::dialog::Thumb(metrics);
  EXPECT_EQ(atTop.top, 16);
  EXPECT_EQ(atTop.bottom, 33);  // a quarter of the track
  EXPECT_EQ(win::dialog::PartAt(metrics, 0), ScrollPart::UpArrow);
  EXPECT_EQ(win::dialog::PartAt(metrics, 20), ScrollPart::Thumb);
  EXPECT_EQ(win::dialog::PartAt(metrics, 50), ScrollPart::PageDown);
  EXPECT_EQ(win::dialog::PartAt(metrics, 99), ScrollPart::DownArrow);
  // Pixels run from 0 to 99, so 100 is already outside the bar.
  EXPECT_EQ(win::dialog::PartAt(metrics, 100), ScrollPart::None);
  // 15 is the last possible top, 20 entries less 5 in view. The thumb then ends at 84, where the
  // lower arrow begins, and pixel 40 lies above it.
  metrics.top = 15;
  const win::dialog::ThumbSpan atBottom = win::dialog::Thumb(metrics);
  EXPECT_EQ(atBottom.bottom, 84);
  EXPECT_EQ(win::dialog::PartAt(metrics, 40), ScrollPart::PageUp);
  // Dragging the thumb back and forth lands on the entries it shows.
  for (long top = 0; top <= 15; ++top) {
    // The thumb can travel 68 - 17 = 51 pixels for 15 steps, about 3.4 pixels each, so every top
    // has a position of its own and the way back can be exact.
    metrics.top = top;
    EXPECT_EQ(win::dialog::TopForThumb(metrics, win::dialog::Thumb(metrics).top), top) << top;
  }
  // Positions beyond either end of the track are clamped to the first and last top.
  EXPECT_EQ(win::dialog::TopForThumb(metrics, -50), 0);
  EXPECT_EQ(win::dialog::TopForThumb(metrics, 500), 15);
}

TEST(ScrollBar, NothingToScrollHasNoThumb) {
  // Three entries fit into five rows. The thumb is then an empty span, and a hit on the track
  // counts as no part at all.
  const win::dialog::ScrollMetrics metrics{100, 16, 3, 5, 0};
  const win::dialog::ThumbSpan thumb = win::dialog::Thumb(metrics);
  EXPECT_EQ(thumb.top, thumb.bottom);
  EXPECT_EQ(win::dialog::PartAt(metrics, 50), ScrollPart::None);
  EXPECT_EQ(win::dialog::TopForThumb(metrics, 50), 0);
}

TEST(TextLayout, PrefixesAsATable) {
  struct Case {
    const char* text;
    bool noPrefix;
    const char* shown;
    long underline;
  };
  // The underline is an index into the shown text, not the source, and -1 means none. In "&&&Go"
  // the first pair gives a literal ampersand and the third marks the G, now at index 1. With two
  // marks the first one counts, and a lone ampersand at the end is dropped.
  const Case cases[] = {
      {"&Settings", false, "Settings", 0},
      {"Title/&Artist:", false, "Title/Artist:", 6},
      {"R&&B", false, "R&B", -1},
      {"&&&Go", false, "&Go", 1},
      {"End&", false, "End", -1},
      {"&a&b", false, "ab", 0},
      {"Unused &Tracks", true, "Unused &Tracks", -1},
  };
  for (const Case& c : cases) {
    const win::dialog::PrefixedText result = win::dialog::StripPrefix(c.text, c.noPrefix);
    EXPECT_EQ(result.shown, c.shown) << c.text;
    EXPECT_EQ(result.underline, c.underline) << c.text;
  }
}

TEST(TextLayout, WrapsAtBlanksAndInsideLongWords) {
  // Every character one pixel wide.
  const win::dialog::MeasureText measure = [](std::string_view text) { return static_cast<std::int32_t>(text.size()); };
  struct Case {
    const char* text;
    std::int32_t width;
    std::vector<std::string> lines;
  };
  // "one two" is exactly 7 wide and still fits. Blanks at a break vanish, even a run of four,
  // while a word wider than the line is cut. "\r\n" counts as one break, so the "\n" after it
  // makes an empty line, and empty text still yields one line.
  const Case cases[] = {
      {"one two three", 7, {"one two", "three"}}, {"one two three", 20, {"one two three"}},
      {"abcdefghij", 4, {"abcd", "efgh", "ij"}},  {"a\nb", 10, {"a", "b"}},
      {"a\r\n\nb", 10, {"a", "", "b"}},           {"", 10, {""}},
      {"word    next", 5, {"word", "next"}},
  };
  for (const Case& c : cases) {
    const std::vector<std::string_view> lines = win::dialog::WrapText(c.text, c.width, measure);
    // WrapText returns views, so they are copied into strings to compare with the expected lines.
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.end()), c.lines) << c.text << " at " << c.width;
  }
}

TEST(MessageBoxLayout, IconTextAndButtons) {
  const win::POINT button{64, 40};
  const win::bwcc::BoxLayout plain = win::bwcc::LayOutBox(win::POINT{200, 16}, false, 1, button);
  EXPECT_EQ(plain.text.left, win::bwcc::kMargin);
  EXPECT_EQ(plain.client.x, 200 + 2 * win::bwcc::kMargin);
  // One button, centred.
  EXPECT_EQ(plain.buttons[0].left + plain.buttons[0].right, plain.client.x);
  EXPECT_GE(plain.buttons[0].top, plain.text.bottom);

  const win::bwcc::BoxLayout withIcon = win::bwcc::LayOutBox(win::POINT{200, 16}, true, 2, button);
  EXPECT_EQ(withIcon.text.left, withIcon.icon.right + win::bwcc::kMargin);
  // A line lower than the icon is centred on it.
  EXPECT_EQ(withIcon.text.top + withIcon.text.bottom, withIcon.icon.top + withIcon.icon.bottom);
  EXPECT_EQ(withIcon.buttons[1].left - withIcon.buttons[0].right, win::bwcc::kButtonGap);
  // Left edge plus right edge equals the client width when the margins on both sides match, here
  // for the two buttons as a group.
  EXPECT_EQ(withIcon.buttons[0].left + withIcon.buttons[1].right, withIcon.client.x);
  EXPECT_GE(withIcon.buttons[0].top, withIcon.icon.bottom);

  // A short text still leaves room for the buttons.
  const win::bwcc::BoxLayout narrow = win::bwcc::LayOutBox(win::POINT{10, 16}, false, 2, button);
  // Two buttons of 64 need far more than the 10 pixels of text, so the client width has to follow
  // the button row.
  EXPECT_GE(narrow.buttons[0].left, win::bwcc::kMargin);
  EXPECT_LE(narrow.buttons[1].right, narrow.client.x - win::bwcc::kMargin);
}

}  // namespace
