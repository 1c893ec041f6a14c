/*
 * Runs the text, caret and selection logic of an edit control without a window. The table test
 * replays scripts of typing, key presses and select-all on a new model and then compares the text,
 * the caret and both ends of the selection. The tests after it cover what scripts do not reach:
 * text set by the program beyond the limit, selection bounds outside the text, and a limit of 0.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/user/controls/EditModel.h"

namespace {

using win::dialog::EditKey;
using win::dialog::EditModel;

// One step of a script: a key (with Shift or not) or typed text.
struct Step {
  // Tells which other fields count: text for Type, key and shift for Key, none of them for
  // SelectAll.
  enum class Kind { Type, Key, SelectAll } kind;
  std::string text;
  EditKey key = EditKey::Left;
  bool shift = false;
};

Step Type(std::string text) { return Step{Step::Kind::Type, std::move(text)}; }
Step Press(EditKey key, bool shift = false) { return Step{Step::Kind::Key, "", key, shift}; }
Step SelectAll() { return Step{Step::Kind::SelectAll, ""}; }

TEST(EditModel, KeysAndTypingAsATable) {
  struct Case {
    const char* name;
    std::string initial;
    std::size_t limit;
    std::vector<Step> steps;
    std::string text;
    std::size_t caret;
    // Start is the lower end whichever way the selection was made; without a selection, both ends
    // equal the caret.
    std::size_t selectionStart;
    std::size_t selectionEnd;
  };
  // In the Shift row, Right puts the caret at 1 and two Shift+Rights select 1 to 3, so X replaces
  // "bc" and the caret ends at 2. Shift+Home starts at 3 and leaves the caret at 0 with 0 to 3
  // selected. The literal with \x7f is split because a hex escape takes in all hex digits that
  // follow, and "c" is one.
  const Case cases[] = {
      {"typing appends", "", 0, {Type("Intro")}, "Intro", 5, 5, 5},
      {"typing stops at the limit", "", 4, {Type("abcdef")}, "abcd", 4, 4, 4},
      {"home then type inserts in front",
       "tro",
       0,
       {Press(EditKey::End), Press(EditKey::Home), Type("In")},
       "Intro",
       2,
       2,
       2},
      {"backspace at the start does nothing", "ab", 0, {Press(EditKey::Backspace)}, "ab", 0, 0, 0},
      {"backspace before the caret", "ab", 0, {Press(EditKey::End), Press(EditKey::Backspace)}, "a", 1, 1, 1},
      {"delete after the caret", "ab", 0, {Press(EditKey::Delete)}, "b", 0, 0, 0},
      {"delete at the end does nothing", "ab", 0, {Press(EditKey::End), Press(EditKey::Delete)}, "ab", 2, 2, 2},
      {"shift extends, typing replaces",
       "abcd",
       0,
       {Press(EditKey::Right), Press(EditKey::Right, true), Press(EditKey::Right, true), Type("X")},
       "aXd",
       2,
       2,
       2},
      {"shift+home selects back to the start",
       "abcd",
       0,
       {Press(EditKey::End), Press(EditKey::Left), Press(EditKey::Home, true)},
       "abcd",
       0,
       0,
       3},
      {"left collapses a selection to its start", "abcd", 0, {SelectAll(), Press(EditKey::Left)}, "abcd", 0, 0, 0},
      {"right collapses a selection to its end", "abcd", 0, {SelectAll(), Press(EditKey::Right)}, "abcd", 4, 4, 4},
      {"backspace deletes the selection", "abcd", 0, {SelectAll(), Press(EditKey::Backspace)}, "", 0, 0, 0},
      {"whole text selected, then typed over", "Old name", 0, {SelectAll(), Type("New")}, "New", 3, 3, 3},
      {"a full edit still takes a replacement", "abcd", 4, {SelectAll(), Type("xy")}, "xy", 2, 2, 2},
      {"a full edit refuses one more", "abcd", 4, {Press(EditKey::End), Type("e")}, "abcd", 4, 4, 4},
      {"control characters are not typed",
       "",
       0,
       {Type("a\tb\x7f"
             "c")},
       "abc",
       3,
       3,
       3},
      {"the caret stays inside the text",
       "ab",
       0,
       {Press(EditKey::Left), Press(EditKey::Right), Press(EditKey::Right), Press(EditKey::Right)},
       "ab",
       2,
       2,
       2},
  };
  for (const Case& c : cases) {
    EditModel model;
    // A new model has its caret at 0 after SetText, which is why rows that work at the end press
    // End first.
    model.SetText(c.initial);
    model.SetLimit(c.limit);
    for (const Step& step : c.steps) {
      switch (step.kind) {
        case Step::Kind::Type:
          model.Insert(step.text);
          break;
        case Step::Kind::Key:
          model.Press(step.key, step.shift);
          break;
        case Step::Kind::SelectAll:
          model.SelectAll();
          break;
      }
    }
    EXPECT_EQ(model.Text(), c.text) << c.name;
    EXPECT_EQ(model.Caret(), c.caret) << c.name;
    EXPECT_EQ(model.SelectionStart(), c.selectionStart) << c.name;
    EXPECT_EQ(model.SelectionEnd(), c.selectionEnd) << c.name;
  }
}

TEST(EditModel, TheProgramsOwnTextIsNotCutToTheTypingLimit) {
  // A stored title longer than the typing limit is shown whole; the limit
  // only keeps the user from typing more.
  EditModel model;
  model.SetLimit(254);
  const std::string title(255, 'T');
  model.SetText(title);
  EXPECT_EQ(model.Text(), title);
  // End drops the selection. With the text still selected, typing would replace it, which even a
  // full edit allows.
  model.SelectAll();
  model.Press(EditKey::End, false);
  EXPECT_FALSE(model.Type('x'));
  EXPECT_EQ(model.Text(), title);
}

TEST(EditModel, SelectionIsClampedToTheText) {
  EditModel model;
  model.SetText("abc");
  // An end of 99 is cut to the length, 3.
  model.SetSelection(1, 99);
  EXPECT_EQ(model.SelectionStart(), 1u);
  EXPECT_EQ(model.SelectionEnd(), 3u);
  // An end of -1 stands for the end of the text, while a start of -1 drops the selection and
  // leaves the caret at 3, where the last one ended.
  model.SetSelection(0, -1);
  EXPECT_EQ(model.SelectionEnd(), 3u);
  model.SetSelection(-1, 0);
  EXPECT_FALSE(model.HasSelection());
  EXPECT_EQ(model.Caret(), 3u);
}

TEST(EditModel, NoLimitMeansTheDefault) {
  EditModel model;
  // A limit is set first so that 0 has something to undo.
  model.SetLimit(3);
  model.SetLimit(0);
  EXPECT_EQ(model.Limit(), EditModel::defaultLimit);
}

}  // namespace
