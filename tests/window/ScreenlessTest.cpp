/*
 * Compares the single line that stands in for a message box or a dialog, as a whole UTF-8 string,
 * with the line expected from its caption and texts.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/user/controls/DialogTemplate.h"
#include "window/Screenless.h"

namespace {

TEST(Screenless, ABoxIsOneLineOfUtf8) {
  struct Case {
    const char* caption;
    std::string text;
    std::string line;
  };
  // A \n, a \r\n pair and a lone \r each turn into one space. A null caption reads as Error, and
  // the Windows-1252 byte E9 comes out as C3 A9.
  const Case cases[] = {
      {"Vantor CD", "Play it.", "vantr: Vantor CD: Play it."},
      {"Vantor CD", "One\nTwo\r\nThree\rFour", "vantr: Vantor CD: One Two Three Four"},
      {nullptr, "Out of memory", "vantr: Error: Out of memory"},
      {"Caf\xE9", "\x93quoted\x94", "vantr: Caf\xC3\xA9: \xE2\x80\x9Cquoted\xE2\x80\x9D"},
  };
  for (const Case& c : cases) EXPECT_EQ(UnseenBoxLine(c.caption, c.text), c.line) << c.text;
}

TEST(Screenless, ADialogIsItsCaptionAndItsStaticTexts) {
  // The shade, the button's OK and the empty static text must leave no trace, not even a second
  // space.
  const win::DialogItemTemplate items[] = {
      {101, "BorShade", "", 0, 0, 10, 10, 0},       {1, "BorBtn", "OK", 0, 0, 10, 10, 0},
      {-1, "BorStatic", "First.", 0, 0, 10, 10, 0}, {-1, "BorStatic", "", 0, 0, 10, 10, 0},
      {-1, "STATIC", "Second.", 0, 0, 10, 10, 0},
  };
  win::DialogTemplate dialog;
  dialog.caption = "Hello";
  dialog.items = items;
  EXPECT_EQ(UnseenDialogLine(dialog), "vantr: Hello: First. Second.");
}

}  // namespace
