#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/user/controls/Dialog.h"
#include "platform/user/controls/Navigation.h"
#include "resources/DialogTemplates.h"

namespace {

using win::dialog::ControlTraits;

// What each class answers to WM_GETDLGCODE, as the controls do.
win::LRESULT CodeFor(std::string_view className, win::DWORD style) {
  if (className == "EDIT") {
    return win::DLGC_WANTCHARS | win::DLGC_HASSETSEL | win::DLGC_WANTARROWS;
  }
  if (className == "LISTBOX") {
    return win::DLGC_WANTARROWS | win::DLGC_WANTCHARS;
  }
  if (className == "BUTTON" || className == "BorBtn" || className == "BorCheck") {
    switch (style & 0x0F) {
      case win::BS_PUSHBUTTON:
        return win::DLGC_BUTTON | win::DLGC_UNDEFPUSHBUTTON;
      case win::BS_DEFPUSHBUTTON:
        return win::DLGC_BUTTON | win::DLGC_DEFPUSHBUTTON;
      default:
        return win::DLGC_BUTTON;
    }
  }
  return win::DLGC_STATIC;
}

std::vector<ControlTraits> TraitsOf(const char* name) {
  std::vector<ControlTraits> traits;
  for (const win::DialogItemTemplate& item : resources::FindDialogTemplate(name)->items) {
    ControlTraits control;
    control.id = item.id;
    control.style = item.style;
    control.visible = (item.style & win::WS_VISIBLE) != 0;
    control.dialogCode = CodeFor(item.className, item.style);
    control.text = item.text;
    traits.push_back(control);
  }
  return traits;
}

int IndexOf(const std::vector<ControlTraits>& traits, int id) {
  for (std::size_t i = 0; i < traits.size(); ++i) {
    if (traits[i].id == id) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

int IdAt(const std::vector<ControlTraits>& traits, int index) {
  return index < 0 ? -99 : traits[static_cast<std::size_t>(index)].id;
}

std::vector<int> TabWalk(const std::vector<ControlTraits>& traits, int startId, bool backward, int steps) {
  std::vector<int> ids;
  int index = IndexOf(traits, startId);
  for (int i = 0; i < steps; ++i) {
    index = win::dialog::NextTabStop(traits, index, backward);
    ids.push_back(IdAt(traits, index));
  }
  return ids;
}

void DisableDiscControls(std::vector<ControlTraits>& traits) {
  for (int id : {110, 111, 112, 103, 104}) {
    traits[static_cast<std::size_t>(IndexOf(traits, id))].enabled = false;
  }
}

TEST(Navigation, TabFollowsTheTemplateOrderOfTabStops) {
  std::vector<ControlTraits> setup = TraitsOf("setup");
  EXPECT_EQ(IdAt(setup, win::dialog::FirstFocus(setup)), 101);
  EXPECT_EQ(TabWalk(setup, 101, false, 7), (std::vector<int>{110, 111, 112, 103, 104, 1, 101}));
  EXPECT_EQ(TabWalk(setup, 101, true, 7), (std::vector<int>{1, 104, 103, 112, 111, 110, 101}));
  // Controls without WS_TABSTOP (Always On Top, Cancel) are reached by other keys only.
  EXPECT_EQ(TabWalk(setup, 102, false, 1), (std::vector<int>{110}));
  EXPECT_EQ(TabWalk(setup, 2, true, 1), (std::vector<int>{1}));
  DisableDiscControls(setup);
  EXPECT_EQ(TabWalk(setup, 101, false, 2), (std::vector<int>{1, 101}));
}

TEST(Navigation, WithoutTabStopsTheFirstControlThatIsNotStaticTakesTheFocus) {
  const std::vector<ControlTraits> welcome = TraitsOf("welcome");
  // The default button has WS_TABSTOP but is never shown.
  EXPECT_EQ(win::dialog::NextTabStop(welcome, -1, false), -1);
  EXPECT_EQ(IdAt(welcome, win::dialog::FirstFocus(welcome)), 1);
  EXPECT_EQ(win::dialog::FirstFocus({}), -1);
}

TEST(Navigation, ArrowsStayInTheGroup) {
  const std::vector<ControlTraits> setup = TraitsOf("setup");
  const int autoplay = IndexOf(setup, 101);
  const int onTop = IndexOf(setup, 102);
  // The group of the two check boxes also holds a group frame, which is skipped.
  EXPECT_EQ(win::dialog::NextInGroup(setup, autoplay, false), onTop);
  EXPECT_EQ(win::dialog::NextInGroup(setup, onTop, false), autoplay);
  EXPECT_EQ(win::dialog::NextInGroup(setup, autoplay, true), onTop);
  const int ok = IndexOf(setup, 1);
  const int cancel = IndexOf(setup, 2);
  EXPECT_EQ(win::dialog::NextInGroup(setup, cancel, false), ok);
  EXPECT_EQ(win::dialog::NextInGroup(setup, ok, true), cancel);
}

TEST(Navigation, MnemonicsAsATable) {
  struct Case {
    const char* name;
    std::vector<int> disabled;
    char key;
    int expectedId;  // -99: no target
  };
  const Case cases[] = {
      {"group frame passes on to its first control", {}, 's', 101},
      {"upper case is the same key", {}, 'S', 101},
      {"label passes on to the edit after it", {}, 'a', 110},
      {"label of the name edit", {}, 't', 111},
      {"frame, then label, then the edit", {}, 'c', 110},
      {"push button", {}, 'p', 103},
      {"unknown key", {}, 'z', -99},
      {"disabled target is not reached", {110}, 'a', -99},
      {"disabled button is not reached", {103}, 'p', -99},
  };
  for (const Case& c : cases) {
    std::vector<ControlTraits> setup = TraitsOf("setup");
    for (int id : c.disabled) {
      setup[static_cast<std::size_t>(IndexOf(setup, id))].enabled = false;
    }
    EXPECT_EQ(IdAt(setup, win::dialog::FindMnemonicTarget(setup, IndexOf(setup, 112), c.key)), c.expectedId) << c.name;
  }
}

TEST(Navigation, NoPrefixStaticsHaveNoMnemonic) {
  std::vector<ControlTraits> traits(2);
  traits[0].style = win::SS_NOPREFIX;
  traits[0].dialogCode = win::DLGC_STATIC;
  traits[0].text = "&Unused";
  traits[1].id = 7;
  traits[1].dialogCode = win::DLGC_WANTARROWS;
  EXPECT_EQ(win::dialog::FindMnemonicTarget(traits, -1, 'u'), -1);
  traits[0].style = 0;
  EXPECT_EQ(win::dialog::FindMnemonicTarget(traits, -1, 'u'), 1);
}

TEST(Navigation, TheTextOfAnEditIsNoMnemonic) {
  std::vector<ControlTraits> traits(2);
  traits[0].dialogCode = win::DLGC_WANTCHARS | win::DLGC_HASSETSEL | win::DLGC_WANTARROWS;
  traits[0].text = "Simon &Garfunkel";
  traits[1].dialogCode = win::DLGC_BUTTON | win::DLGC_UNDEFPUSHBUTTON;
  traits[1].text = "&Go";
  EXPECT_EQ(win::dialog::FindMnemonicTarget(traits, 1, 'g'), 1) << "the button, never the edit";
}

TEST(Navigation, MnemonicOfACaption) {
  struct Case {
    const char* text;
    char expected;
  };
  const Case cases[] = {
      {"&Settings", 's'}, {"Title/&Artist:", 'a'}, {"R&&B &Mix", 'm'}, {"&&", 0}, {"End&", 0}, {"", 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(win::dialog::MnemonicOf(c.text), c.expected) << c.text;
  }
}

TEST(Navigation, EnterCommandsIdokUnlessAPushButtonHasTheFocus) {
  const std::vector<ControlTraits> setup = TraitsOf("setup");
  struct Case {
    int focusId;
    int expected;
  };
  const Case cases[] = {{110, win::IDOK}, {111, win::IDOK},   {101, win::IDOK}, {112, win::IDOK},
                        {103, 103},       {2, win::IDCANCEL}, {1, win::IDOK}};
  for (const Case& c : cases) {
    EXPECT_EQ(win::dialog::EnterCommand(setup, IndexOf(setup, c.focusId), win::IDOK), c.expected)
        << "focus on " << c.focusId;
  }
  EXPECT_EQ(win::dialog::EnterCommand(setup, -1, win::IDOK), win::IDOK);
}

}  // namespace
