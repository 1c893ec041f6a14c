/*
 * Tests list boxes as windows inside real dialog templates: messages sent by the program, clicks
 * and keys from the user, and the notifications the dialog receives. An onInit hook fills the
 * lists when the dialog opens, the steps act on them while it waits, and the checks follow once it
 * has closed. Whatever needs the list's window is therefore read inside a step and kept in a local
 * variable. Notifications arrive through the shared Record.
 */
#include <string>
#include <vector>

#include "HeadlessDialog.h"

namespace controls_test {
namespace {

using ListBoxWindow = HeadlessDialogTest;
using Commands = std::vector<std::pair<int, int>>;

// Both lists get the same entries in the same unsorted order, so a difference between them comes
// from the list itself: 101 sorts, 102 keeps the order of arrival.
void FillPrograms(win::HWND dialog) {
  for (const char* entry : {"03. Three", "01. One", "02. Two"}) {
    win::SendDlgItemMessage(dialog, 101, win::LB_ADDSTRING, 0, reinterpret_cast<win::LPARAM>(entry));
    win::SendDlgItemMessage(dialog, 102, win::LB_ADDSTRING, 0, reinterpret_cast<win::LPARAM>(entry));
  }
}

std::string Entry(win::HWND list, int index) {
  const auto length = win::SendMessage(list, win::LB_GETTEXTLEN, static_cast<win::WPARAM>(index), 0);
  if (length < 0) {
    return "<error>";
  }
  // LB_GETTEXTLEN leaves out the terminating null, but LB_GETTEXT writes it, so the buffer is one
  // longer and is trimmed afterwards.
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  win::SendMessage(list, win::LB_GETTEXT, static_cast<win::WPARAM>(index), reinterpret_cast<win::LPARAM>(text.data()));
  text.resize(static_cast<std::size_t>(length));
  return text;
}

TEST_F(ListBoxWindow, MessagesThroughTheWindow) {
  TheRecord().onInit = FillPrograms;
  std::vector<std::string> sorted;
  std::vector<std::string> unsorted;
  win::LRESULT missing = 0;
  RunDialog("program", {[&] {
              for (int i = 0; i < 3; ++i) {
                sorted.push_back(Entry(Item(101), i));
                unsorted.push_back(Entry(Item(102), i));
              }
              // Index 3 is one past the last of the three entries.
              missing = win::SendMessage(Item(101), win::LB_GETTEXTLEN, 3, 0);
            }});
  EXPECT_EQ(sorted, (std::vector<std::string>{"01. One", "02. Two", "03. Three"}));
  EXPECT_EQ(unsorted, (std::vector<std::string>{"03. Three", "01. One", "02. Two"}));
  EXPECT_EQ(missing, win::LB_ERR);
}

TEST_F(ListBoxWindow, UserActionsAndTheirNotificationsAsATable) {
  struct Case {
    const char* name;
    std::function<void(HeadlessDialogTest&)> setup;  // before the action, no notification expected
    std::function<void(HeadlessDialogTest&)> action;
    Commands notifications;
    int selection;
  };
  using P = std::pair<int, int>;
  // Entries count from 0, and a selection of -1 means none. List 102 holds "03. Three", "01. One",
  // "02. Two" in that order, list 101 the same entries sorted. Only what the user does is
  // announced: a selection set by message, as in the last row, sends no notification, and neither
  // does an action that leaves the selection as it was.
  const Case cases[] = {
      {"a click selects and notifies",
       nullptr,
       [](HeadlessDialogTest& t) { t.backend->Click(t.Item(102), t.EntryPoint(102, 1)); },
       {P{102, win::LBN_SELCHANGE}},
       1},
      {"a click on the selected entry says nothing",
       [](HeadlessDialogTest& t) { win::SendMessage(t.Item(102), win::LB_SETCURSEL, 1, 0); },
       [](HeadlessDialogTest& t) { t.backend->Click(t.Item(102), t.EntryPoint(102, 1)); },
       {},
       1},
      {"a double click selects, then tells of the double click",
       nullptr,
       [](HeadlessDialogTest& t) { t.backend->DoubleClick(t.Item(102), t.EntryPoint(102, 2)); },
       {P{102, win::LBN_SELCHANGE}, P{102, win::LBN_DBLCLK}},
       2},
      {"a double click below the entries tells nothing",
       nullptr,
       [](HeadlessDialogTest& t) { t.backend->DoubleClick(t.Item(102), t.EntryPoint(102, 5)); },
       {},
       -1},
      {"the down arrow moves the selection",
       [](HeadlessDialogTest& t) {
         win::SendMessage(t.Item(101), win::LB_SETCURSEL, 0, 0);
         win::SetFocus(t.Item(101));
       },
       [](HeadlessDialogTest& t) { t.backend->Key(win::VK_DOWN); },
       {P{101, win::LBN_SELCHANGE}},
       1},
      {"the up arrow at the top stays",
       [](HeadlessDialogTest& t) {
         win::SendMessage(t.Item(101), win::LB_SETCURSEL, 0, 0);
         win::SetFocus(t.Item(101));
       },
       [](HeadlessDialogTest& t) { t.backend->Key(win::VK_UP); },
       {},
       0},
      {"a typed character selects the next entry beginning with it",
       [](HeadlessDialogTest& t) {
         // All three entries begin with "0", so the search has to start after the selected entry 0
         // to arrive at 1.
         win::SendMessage(t.Item(101), win::LB_SETCURSEL, 0, 0);
         win::SetFocus(t.Item(101));
       },
       [](HeadlessDialogTest& t) { t.backend->Type("0"); },
       {P{101, win::LBN_SELCHANGE}},
       1},
      {"the program's own selection says nothing",
       nullptr,
       [](HeadlessDialogTest& t) {
         // A start of -1 searches from the top; "02" is the third entry of the unsorted list,
         // index 2.
         win::SendMessage(t.Item(102), win::LB_SELECTSTRING, static_cast<win::WPARAM>(-1),
                          reinterpret_cast<win::LPARAM>("02"));
       },
       {},
       2},
  };
  for (const Case& c : cases) {
    // The framework calls SetUp once for the whole test, so each row renews the platform by hand.
    // The hook must come after that, because SetUp clears the Record.
    TearDown();
    SetUp();
    TheRecord().onInit = FillPrograms;
    // No row expects -5, so a second step that did not run shows up as a failure.
    int selection = -5;
    Commands seen;
    const std::string name = c.name;
    // The row's name decides which list is read at the end: names with "arrow" or "typed" mean
    // 101, the others 102. A new row that acts on 101 needs one of these words.
    const int list = name.find("arrow") != std::string::npos || name.find("typed") != std::string::npos ? 101 : 102;
    RunDialog("program", {[&] {
                            if (c.setup) c.setup(*this);
                            // Forgets the commands from opening the dialog and from the setup, so
                            // that those of the action remain.
                            TheRecord().commands.clear();
                            c.action(*this);
                          },
                          [&] {
                            // This step runs when the dialog waits for input again, after the
                            // action's messages are handled. Other notification codes and other
                            // controls are left out.
                            for (const auto& command : TheRecord().commands) {
                              if (command.first == 101 || command.first == 102) {
                                if (command.second == win::LBN_SELCHANGE || command.second == win::LBN_DBLCLK) {
                                  seen.push_back(command);
                                }
                              }
                            }
                            selection = static_cast<int>(win::SendMessage(Item(list), win::LB_GETCURSEL, 0, 0));
                          }});
    EXPECT_EQ(seen, c.notifications) << c.name;
    EXPECT_EQ(selection, c.selection) << c.name;
  }
}

TEST_F(ListBoxWindow, TheScrollBarScrollsALongList) {
  TheRecord().onInit = [](win::HWND dialog) {
    for (int i = 1; i <= 40; ++i) {
      // The leading zero gives every number two digits, so text order and number order agree.
      std::string entry = i < 10 ? "0" : "";
      entry += std::to_string(i) + ". ";
      win::SendDlgItemMessage(dialog, 112, win::LB_ADDSTRING, 0, reinterpret_cast<win::LPARAM>(entry.c_str()));
    }
  };
  std::vector<int> tops;
  int rowsInView = 0;
  const auto top = [&] { tops.push_back(static_cast<int>(win::SendMessage(Item(112), win::LB_GETTOPINDEX, 0, 0))); };
  // Clicks 4 pixels in from the right edge and 4 from the top or bottom, which lands on one of the
  // bar's arrows.
  const auto clickBar = [&](bool bottom) {
    win::RECT client{};
    win::GetClientRect(Item(112), &client);
    backend->Click(Item(112), win::POINT{client.right - 4, bottom ? client.bottom - 4 : 4});
  };
  // Each step notes the top entry before it clicks, so it sees the effect of the step before: 0 at
  // first, 1 and 2 after two clicks down, 1 after one click up.
  RunDialog("setup", {[&] {
                        top();
                        clickBar(true);
                      },
                      [&] {
                        top();
                        clickBar(true);
                      },
                      [&] {
                        top();
                        clickBar(false);
                      },
                      [&] {
                        top();
                        // Selecting the last entry brings it into view.
                        win::SendMessage(Item(112), win::LB_SETCURSEL, 39, 0);
                        top();
                        const auto row = static_cast<int>(win::SendMessage(Item(112), win::LB_GETITEMHEIGHT, 0, 0));
                        win::RECT client{};
                        win::GetClientRect(Item(112), &client);
                        // The division drops a partly visible row, so this counts whole rows.
                        rowsInView = client.bottom / row;
                      }});
  // The size is asserted first because the checks below index into the vector.
  ASSERT_EQ(tops.size(), 5u);
  EXPECT_EQ(tops[0], 0);
  EXPECT_EQ(tops[1], 1);
  EXPECT_EQ(tops[2], 2);
  EXPECT_EQ(tops[3], 1);
  ASSERT_GT(rowsInView, 0);
  // With 10 rows in view, for example, the top would be 30 and entry 39 would fill the last row.
  EXPECT_EQ(tops[4], 40 - rowsInView) << "the last entry at the bottom of the view";
}

}  // namespace
}  // namespace controls_test
