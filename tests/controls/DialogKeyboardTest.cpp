#include <string>
#include <vector>

#include "HeadlessDialog.h"

namespace controls_test {
namespace {

using DialogKeyboard = HeadlessDialogTest;

struct KeyPress {
  win::UINT key;
  bool shift = false;
  bool alt = false;
};

TEST_F(DialogKeyboard, TabAndShiftTabWalkTheTabStops) {
  std::vector<int> forward;
  std::vector<int> backward;
  std::vector<Step> steps;
  for (int i = 0; i < 7; ++i) {
    steps.push_back([&] {
      forward.push_back(FocusId());
      backend->Key(win::VK_TAB);
    });
  }
  for (int i = 0; i < 7; ++i) {
    steps.push_back([&] {
      backward.push_back(FocusId());
      backend->Key(win::VK_TAB, true);
    });
  }
  steps.push_back([&] { backward.push_back(FocusId()); });
  RunDialog("setup", steps);
  EXPECT_EQ(forward, (std::vector<int>{101, 110, 111, 112, 103, 104, 1}));
  EXPECT_EQ(backward, (std::vector<int>{101, 1, 104, 103, 112, 111, 110, 101}));
}

TEST_F(DialogKeyboard, DisabledControlsAreSkipped) {
  std::vector<int> seen;
  TheRecord().onInit = [](win::HWND dialog) {
    for (int id : {110, 111, 112, 103, 104}) {
      win::EnableWindow(win::GetDlgItem(dialog, id), win::FALSE);
    }
  };
  RunDialog("setup", {[&] {
                        seen.push_back(FocusId());
                        backend->Key(win::VK_TAB);
                      },
                      [&] {
                        seen.push_back(FocusId());
                        backend->Key(win::VK_TAB);
                      },
                      [&] { seen.push_back(FocusId()); }});
  EXPECT_EQ(seen, (std::vector<int>{101, 1, 101}));
}

TEST_F(DialogKeyboard, KeysAsATable) {
  struct Case {
    const char* name;
    std::vector<KeyPress> keys;
    int result;                                 // what the dialog closed with; IDCANCEL also when input ran out
    std::vector<std::pair<int, int>> commands;  // the commands the dialog procedure saw, in order
  };
  using P = std::pair<int, int>;
  const int clicked = win::BN_CLICKED;
  const Case cases[] = {
      {"Enter on a check box is OK", {{win::VK_RETURN}}, win::IDOK, {P{1, clicked}}},
      {"Enter in the title edit is OK", {{win::VK_TAB}, {win::VK_RETURN}}, win::IDOK, {P{1, clicked}}},
      {"Escape is Cancel", {{win::VK_ESCAPE}}, win::IDCANCEL, {P{2, clicked}}},
      {"Enter on a push button is that button",
       {{'P', false, true}, {win::VK_RETURN}, {win::VK_ESCAPE}},
       win::IDCANCEL,
       {P{103, clicked}, P{103, clicked}, P{2, clicked}}},
      {"Enter on Cancel cancels",
       {{win::VK_TAB, true}, {win::VK_RIGHT}, {win::VK_RETURN}},
       win::IDCANCEL,
       {P{2, clicked}}},
      {"Alt with the group frame's letter clicks its first check box",
       {{'S', false, true}, {win::VK_ESCAPE}},
       win::IDCANCEL,
       {P{101, clicked}, P{2, clicked}}},
  };
  for (const Case& c : cases) {
    TearDown();
    SetUp();
    std::vector<Step> steps;
    for (const KeyPress& press : c.keys) {
      steps.push_back([this, press] { backend->Key(press.key, press.shift, false, press.alt); });
    }
    EXPECT_EQ(RunDialog("setup", steps), c.result) << c.name;
    // Only the clicks: the edits also tell of their focus and changes.
    std::vector<std::pair<int, int>> clicks;
    for (const auto& command : TheRecord().commands) {
      if (command.second == win::BN_CLICKED) {
        clicks.push_back(command);
      }
    }
    EXPECT_EQ(clicks, c.commands) << c.name;
  }
}

TEST_F(DialogKeyboard, AGreyedDefaultButtonIsNotPressed) {
  TheRecord().onInit = [](win::HWND dialog) { win::EnableWindow(win::GetDlgItem(dialog, win::IDOK), win::FALSE); };
  RunDialog("setup", {[&] { backend->Key(win::VK_RETURN); }});
  EXPECT_TRUE(TheRecord().commands.empty());
}

TEST_F(DialogKeyboard, AnotherDefaultButtonTakesEnterAndTheLook) {
  win::LRESULT okCode = 0;
  win::LRESULT cancelCode = 0;
  const int result = RunDialog("setup", {[&] {
                                 win::SendMessage(TheRecord().dialog, win::DM_SETDEFID, win::IDCANCEL, 0);
                                 okCode = win::SendMessage(Item(win::IDOK), win::WM_GETDLGCODE, 0, 0);
                                 cancelCode = win::SendMessage(Item(win::IDCANCEL), win::WM_GETDLGCODE, 0, 0);
                                 backend->Key(win::VK_RETURN);
                               }});
  EXPECT_EQ(result, win::IDCANCEL);
  EXPECT_NE(okCode & win::DLGC_UNDEFPUSHBUTTON, 0);
  EXPECT_NE(cancelCode & win::DLGC_DEFPUSHBUTTON, 0);
}

TEST_F(DialogKeyboard, MnemonicsMoveTheFocus) {
  struct Case {
    char letter;
    int focus;
  };
  const Case cases[] = {{'A', 110}, {'T', 111}, {'C', 110}};
  for (const Case& c : cases) {
    TearDown();
    SetUp();
    int focus = 0;
    RunDialog("setup", {[&] { backend->Key(static_cast<win::UINT>(c.letter), false, false, true); },
                        [&] { focus = FocusId(); }});
    EXPECT_EQ(focus, c.focus) << "Alt+" << c.letter;
  }
}

TEST_F(DialogKeyboard, ArrowsMoveWithinTheGroupOfCheckBoxes) {
  std::vector<int> seen;
  RunDialog("setup", {[&] { backend->Key(win::VK_RIGHT); },
                      [&] {
                        seen.push_back(FocusId());
                        backend->Key(win::VK_DOWN);
                      },
                      [&] { seen.push_back(FocusId()); }});
  EXPECT_EQ(seen, (std::vector<int>{102, 101}));
}

TEST_F(DialogKeyboard, SpaceTogglesACheckBox) {
  win::UINT checked = 99;
  RunDialog("setup", {[&] { backend->Key(win::VK_SPACE); },
                      [&] { checked = win::IsDlgButtonChecked(TheRecord().dialog, 101); }});
  EXPECT_EQ(checked, win::BST_CHECKED);
  EXPECT_EQ(TheRecord().commands, (std::vector<std::pair<int, int>>{{101, win::BN_CLICKED}}));
}

}  // namespace
}  // namespace controls_test
