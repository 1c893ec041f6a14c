/*
 * Tests the edit controls inside the running "setup" dialog: typing limits, selection by keys and
 * by Tab, the clipboard, and reading text into a buffer. Control 110 is the title edit and 111 the
 * name edit; the onInit hook sets their limits and starting text before the first step. Steps then
 * send keys and messages, and a later step copies the text into a local variable, because the
 * controls are gone once RunDialog returns. The clipboard lasts longer than a dialog, so tests
 * that use it set its content first.
 */
#include <string>
#include <vector>

#include "HeadlessDialog.h"
#include "platform/user/controls/Clipboard.h"

namespace controls_test {
namespace {

using EditWindow = HeadlessDialogTest;

// The buffer takes 511 characters and the closing zero, more than the longest text these tests
// read through it.
std::string TextOf(win::HWND window) {
  char text[512] = {};
  win::GetWindowText(window, text, sizeof text);
  return text;
}

// Used as an onInit hook. "Intro" is five characters long, which is where the caret positions in
// the tests come from.
void LimitNames(win::HWND dialog) {
  win::SendDlgItemMessage(dialog, 110, win::EM_LIMITTEXT, 254, 0);
  win::SendDlgItemMessage(dialog, 111, win::EM_LIMITTEXT, 49, 0);
  win::SetDlgItemText(dialog, 111, "Intro");
}

TEST_F(EditWindow, TypingStopsAtTheLimit) {
  TheRecord().onInit = LimitNames;
  std::string name;
  std::string title;
  RunDialog("setup", {[&] { win::SetFocus(Item(111)); },
                      [&] {
                        // The selection is packed into the last argument, start in the low word
                        // and end in the high word; 0xFFFF reaches past the text and so selects
                        // all of it. The typed letters then replace "Intro"; without this the
                        // result could not be 49 times n.
                        win::SendMessage(Item(111), win::EM_SETSEL, 0,
                                         static_cast<win::LPARAM>(win::MAKELONG(0, 0xFFFF)));
                        backend->Type(std::string(60, 'n'));
                      },
                      [&] {
                        name = TextOf(Item(111));
                        win::SetFocus(Item(110));
                        backend->Type(std::string(300, 't'));
                      },
                      [&] { title = TextOf(Item(110)); }});
  EXPECT_EQ(name, std::string(49, 'n'));
  EXPECT_EQ(title.size(), 254u);
}

TEST_F(EditWindow, TabbingIntoAnEditSelectsItsText) {
  TheRecord().onInit = LimitNames;
  std::string name;
  // From the title edit one Tab reaches the name edit, whose text is then typed over.
  RunDialog("setup", {[&] { backend->Key(win::VK_TAB); }, [&] { backend->Key(win::VK_TAB); },
                      [&] { backend->Type("Overture"); }, [&] { name = TextOf(Item(111)); }});
  EXPECT_EQ(name, "Overture");
}

TEST_F(EditWindow, EditingKeysAsATable) {
  struct Case {
    const char* name;
    std::vector<win::UINT> keys;  // pressed after the caret was put at the end
    const char* typed;
    const char* text;
  };
  // In the third row two Lefts move the caret from 5 to 3, and Delete takes the r, which leaves
  // "Into".
  const Case cases[] = {
      {"home then typing", {win::VK_HOME}, "The ", "The Intro"},
      {"backspace", {win::VK_BACK, win::VK_BACK}, "", "Int"},
      {"left then delete", {win::VK_LEFT, win::VK_LEFT, win::VK_DELETE}, "", "Into"},
      {"home then delete", {win::VK_HOME, win::VK_DELETE}, "", "ntro"},
      {"end then typing", {win::VK_HOME, win::VK_END}, "!", "Intro!"},
  };
  for (const Case& c : cases) {
    TearDown();
    SetUp();
    // The hook is set again after SetUp so that each row starts from "Intro" and the same limits.
    TheRecord().onInit = LimitNames;
    std::string text;
    std::vector<Step> steps{[&] {
      win::SetFocus(Item(111));
      // Start and end both at 5: nothing is selected and the caret stands behind the last letter.
      win::SendMessage(Item(111), win::EM_SETSEL, 0, static_cast<win::LPARAM>(win::MAKELONG(5, 5)));
    }};
    for (const win::UINT key : c.keys) {
      // key is captured by value since the step runs after this loop has ended; c can go by
      // reference in the steps below because it lives until RunDialog returns.
      steps.push_back([this, key] { backend->Key(key); });
    }
    steps.push_back([&] { backend->Type(c.typed); });
    steps.push_back([&] { text = TextOf(Item(111)); });
    RunDialog("setup", steps);
    EXPECT_EQ(text, c.text) << c.name;
  }
}

// The end at 5 stays fixed while each Shift+Left moves the caret, first to 4 and then to 3.
// EM_GETSEL gives the lower end in the low word, although the selection was made backwards.
TEST_F(EditWindow, ShiftWithArrowsSelects) {
  TheRecord().onInit = LimitNames;
  win::LRESULT selection = 0;
  RunDialog("setup", {[&] {
                        win::SetFocus(Item(111));
                        win::SendMessage(Item(111), win::EM_SETSEL, 0, static_cast<win::LPARAM>(win::MAKELONG(5, 5)));
                        backend->Key(win::VK_LEFT, true);
                      },
                      [&] { backend->Key(win::VK_LEFT, true); },
                      [&] { selection = win::SendMessage(Item(111), win::EM_GETSEL, 0, 0); }});
  EXPECT_EQ(win::LOWORD(static_cast<win::DWORD>(selection)), 3);
  EXPECT_EQ(win::HIWORD(static_cast<win::DWORD>(selection)), 5);
}

TEST_F(EditWindow, CutCopyAndPaste) {
  TheRecord().onInit = LimitNames;
  // Emptied first, so that "Intro" at the end can only come from this test.
  win::SetClipboardText("");
  std::string clipboard;
  std::string title;
  std::string name;
  const auto selectAll = [this](int id) {
    win::SetFocus(Item(id));
    win::SendMessage(Item(id), win::EM_SETSEL, 0, static_cast<win::LPARAM>(win::MAKELONG(0, 0xFFFF)));
  };
  // Ctrl+C copies the name, and two pastes into the title put one copy behind the other, as the
  // caret moves past what was pasted. Shift+Delete then cuts the name, which empties it and puts
  // "Intro" on the clipboard again.
  RunDialog("setup", {[&] {
                        selectAll(111);
                        backend->Key('C', false, true);
                      },
                      [&] {
                        win::SetFocus(Item(110));
                        backend->Key('V', false, true);
                      },
                      [&] { backend->Key('V', false, true); },
                      [&] {
                        selectAll(111);
                        backend->Key(win::VK_DELETE, true);
                      },
                      [&] {
                        clipboard = win::GetClipboardText();
                        title = TextOf(Item(110));
                        name = TextOf(Item(111));
                      }});
  EXPECT_EQ(clipboard, "Intro");
  EXPECT_EQ(title, "IntroIntro");
  EXPECT_EQ(name, "");
}

TEST_F(EditWindow, PastingKeepsToOneLineAndTheLimit) {
  struct Case {
    const char* clipboard;
    const char* text;
  };
  // Text is taken up to the first line break, whether it starts with a carriage return or a line
  // feed. The last row pastes 60 digits and keeps 49.
  const Case cases[] = {
      {"Side A\r\nSide B", "Side A"},
      {"Line\nnext", "Line"},
      {"", ""},
      {"123456789012345678901234567890123456789012345678901234567890",
       "1234567890123456789012345678901234567890123456789"},
  };
  for (const Case& c : cases) {
    TearDown();
    SetUp();
    // No starting text is set here, so the edit holds nothing but what was pasted.
    TheRecord().onInit = [](win::HWND dialog) { win::SendDlgItemMessage(dialog, 111, win::EM_LIMITTEXT, 49, 0); };
    win::SetClipboardText(c.clipboard);
    std::string text;
    RunDialog("setup", {[&] { win::SendMessage(Item(111), win::WM_PASTE, 0, 0); }, [&] { text = TextOf(Item(111)); }});
    EXPECT_EQ(text, c.text) << c.clipboard;
  }
}

TEST_F(EditWindow, ReadingIntoASmallBufferIsCut) {
  TheRecord().onInit = [](win::HWND dialog) { win::SetDlgItemText(dialog, 110, std::string(255, 'x').c_str()); };
  int copied = 0;
  std::string text;
  RunDialog("setup", {[&] {
              // The count includes the closing zero, so 254 of the 255 characters fit, and the
              // returned length leaves the zero out.
              char buffer[255];
              copied = win::GetWindowText(Item(110), buffer, sizeof buffer);
              text = buffer;
            }});
  EXPECT_EQ(copied, 254);
  EXPECT_EQ(text, std::string(254, 'x'));
}

}  // namespace
}  // namespace controls_test
