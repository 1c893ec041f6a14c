/*
 * Tests the list box's state without a window: entries, selection, search and scroll position.
 * Most rules stand in a table whose rows are small scripts; each Op carries its arguments and the
 * answer it must give, Apply sends it to the model, and Items reads the final entries back. Two
 * further tests cover the keyboard targets and the scrolling, where the number of visible rows
 * matters too.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/user/controls/ListBoxModel.h"

namespace {

using win::dialog::ListBoxModel;
// One value serves both for a failed call and for "nothing selected", so Select(-1) answers it
// although it did its work.
constexpr long kError = ListBoxModel::error;

// One list-box message and the result it must give.
struct Op {
  // Apply maps each kind to one call on the model, so a new kind needs a case there as well.
  enum class Kind { Add, Insert, Delete, Select, SelectPrefix, Find, TextLength, Count, Selection } kind;
  // A position for most kinds, but for Find and SelectPrefix the entry after which the search
  // starts; -1 starts at the top.
  long index = 0;
  std::string text;
  long result = 0;
};

// The helpers keep the table short; their last argument is the expected answer. For Add and Insert
// that is the index where the entry lands, for Delete the count left.
Op Add(std::string text, long result) { return {Op::Kind::Add, 0, std::move(text), result}; }
Op Insert(long index, std::string text, long result) { return {Op::Kind::Insert, index, std::move(text), result}; }
Op Delete(long index, long result) { return {Op::Kind::Delete, index, "", result}; }
Op Select(long index, long result) { return {Op::Kind::Select, index, "", result}; }
Op SelectPrefix(long start, std::string prefix, long result) {
  return {Op::Kind::SelectPrefix, start, std::move(prefix), result};
}
Op Find(long start, std::string prefix, long result) { return {Op::Kind::Find, start, std::move(prefix), result}; }
Op Length(long index, long result) { return {Op::Kind::TextLength, index, "", result}; }
Op Count(long result) { return {Op::Kind::Count, 0, "", result}; }
Op Selection(long result) { return {Op::Kind::Selection, 0, "", result}; }

long Apply(ListBoxModel& list, const Op& op) {
  switch (op.kind) {
    case Op::Kind::Add:
      return list.Add(op.text);
    case Op::Kind::Insert:
      return list.Insert(op.index, op.text);
    case Op::Kind::Delete:
      return list.Delete(op.index);
    case Op::Kind::Select:
      return list.Select(op.index);
    case Op::Kind::SelectPrefix:
      return list.SelectPrefix(op.index, op.text);
    case Op::Kind::Find:
      return list.Find(op.index, op.text);
    case Op::Kind::TextLength:
      return list.TextLength(op.index);
    case Op::Kind::Count:
      return list.Count();
    case Op::Kind::Selection:
      return list.Selection();
  }
  // Every kind returns inside the switch, so only a value outside the enumeration gets here.
  return -100;
}

std::vector<std::string> Items(const ListBoxModel& list) {
  std::vector<std::string> items;
  for (long i = 0; i < list.Count(); ++i) {
    // Item gives something to dereference, which is why the loop stays strictly below Count.
    items.push_back(*list.Item(i));
  }
  return items;
}

TEST(ListBoxModel, MessagesAndResultsAsATable) {
  struct Case {
    const char* name;
    bool sorted;
    std::vector<Op> ops;
    std::vector<std::string> items;
  };
  // The order of the steps matters, since each works on the state the one before left. Sorted adds
  // of "03. C", "01. A" and "02. B" answer 0, 0 and 1, the place of each at that moment. In
  // "deleting above", Delete(0, 1) expects one entry left, and the selection slides from 1 to 0 to
  // stay on "b". The search rows show that the start entry itself is tried last: Find(0, "a")
  // passes over "ab" and gives 1, and from 1 it wraps to 0.
  const Case cases[] = {
      {"unsorted appends", false, {Add("02. B", 0), Add("01. A", 1), Count(2)}, {"02. B", "01. A"}},
      {"sorted places by text", true, {Add("03. C", 0), Add("01. A", 0), Add("02. B", 1)}, {"01. A", "02. B", "03. C"}},
      {"sorting ignores case", true, {Add("b", 0), Add("A", 0), Add("c", 2)}, {"A", "b", "c"}},
      {"insert -1 appends", false, {Add("a", 0), Insert(-1, "z", 1)}, {"a", "z"}},
      {"insert does not sort", true, {Add("b", 0), Insert(0, "z", 0)}, {"z", "b"}},
      {"insert at the end is allowed", false, {Add("a", 0), Insert(1, "b", 1)}, {"a", "b"}},
      {"insert beyond the end fails", false, {Add("a", 0), Insert(2, "b", kError), Insert(-2, "b", kError)}, {"a"}},
      {"delete answers the count left", false, {Add("a", 0), Add("b", 1), Delete(0, 1)}, {"b"}},
      {"delete out of range fails", false, {Add("a", 0), Delete(1, kError), Delete(-1, kError)}, {"a"}},
      {"no selection at first", false, {Add("a", 0), Selection(kError)}, {"a"}},
      {"select and read back", false, {Add("a", 0), Add("b", 1), Select(1, 1), Selection(1)}, {"a", "b"}},
      {"select -1 clears and answers error",
       false,
       {Add("a", 0), Select(0, 0), Select(-1, kError), Selection(kError)},
       {"a"}},
      {"select out of range keeps the selection",
       false,
       {Add("a", 0), Select(0, 0), Select(5, kError), Selection(0)},
       {"a"}},
      {"deleting the selected entry leaves none",
       false,
       {Add("a", 0), Add("b", 1), Select(1, 1), Delete(1, 1), Selection(kError)},
       {"a"}},
      {"deleting above moves the selection up",
       false,
       {Add("a", 0), Add("b", 1), Select(1, 1), Delete(0, 1), Selection(0)},
       {"b"}},
      {"inserting above moves the selection down",
       false,
       {Add("a", 0), Select(0, 0), Insert(0, "z", 0), Selection(1)},
       {"z", "a"}},
      {"prefix search from the top",
       false,
       {Add("01. A", 0), Add("02. B", 1), SelectPrefix(-1, "02", 1), Selection(1)},
       {"01. A", "02. B"}},
      {"prefix search starts after start and wraps",
       false,
       {Add("ab", 0), Add("ac", 1), Find(0, "a", 1), Find(1, "a", 0)},
       {"ab", "ac"}},
      {"prefix search ignores case", false, {Add("Intro", 0), Find(-1, "iNT", 0)}, {"Intro"}},
      {"prefix not found keeps the selection",
       false,
       {Add("a", 0), Select(0, 0), SelectPrefix(-1, "b", kError), Selection(0)},
       {"a"}},
      {"empty prefix matches the next entry", false, {Add("a", 0), Add("b", 1), Find(0, "", 1)}, {"a", "b"}},
      {"text lengths",
       false,
       {Add("", 0), Add("abc", 1), Length(0, 0), Length(1, 3), Length(2, kError), Length(-1, kError)},
       {"", "abc"}},
      {"empty list", false, {Find(-1, "a", kError), Select(0, kError), Delete(0, kError), Count(0)}, {}},
  };
  for (const Case& c : cases) {
    // A new list for each row keeps the rows independent of each other.
    ListBoxModel list(c.sorted);
    for (std::size_t i = 0; i < c.ops.size(); ++i) {
      // The step number counts from 0 and points at the failing Op in the row.
      EXPECT_EQ(Apply(list, c.ops[i]), c.ops[i].result) << c.name << ", step " << i;
    }
    EXPECT_EQ(Items(list), c.items) << c.name;
  }
}

TEST(ListBoxModel, KeysMoveTheSelection) {
  using Key = ListBoxModel::Key;
  ListBoxModel list(false);
  for (const char* text : {"a", "b", "c", "d", "e", "f"}) {
    list.Add(text);
  }
  list.SetVisibleRows(3);
  EXPECT_EQ(list.KeyTarget(Key::Down), 0) << "nothing selected: the first";
  // KeyTarget only answers where a key would lead and leaves the selection alone, so the next four
  // checks all start from entry 0. With 3 rows in view, PageDown gives 2.
  list.Select(0);
  EXPECT_EQ(list.KeyTarget(Key::Up), 0);
  EXPECT_EQ(list.KeyTarget(Key::Down), 1);
  EXPECT_EQ(list.KeyTarget(Key::PageDown), 2);
  EXPECT_EQ(list.KeyTarget(Key::End), 5);
  // From the last entry Down stays put; it does not wrap to the top.
  list.Select(5);
  EXPECT_EQ(list.KeyTarget(Key::Down), 5);
  EXPECT_EQ(list.KeyTarget(Key::Home), 0);
  // An empty list has no entry to move to, so the answer is the error value.
  EXPECT_EQ(ListBoxModel(false).KeyTarget(Key::Down), kError);
}

TEST(ListBoxModel, SelectingScrollsTheEntryIntoView) {
  ListBoxModel list(false);
  for (int i = 0; i < 10; ++i) {
    list.Add(std::to_string(i));
  }
  list.SetVisibleRows(4);
  // Ten entries less four rows leave 6 as the last top that still fills the view.
  EXPECT_EQ(list.MaxTopIndex(), 6);
  // Entry 7 lies below the view 0 to 3. The list scrolls just far enough to show it in the last
  // row, so the top is 7 - 3 = 4.
  list.Select(7);
  EXPECT_EQ(list.TopIndex(), 4);
  // Entry 2 lies above the view, so it becomes the top row.
  list.Select(2);
  EXPECT_EQ(list.TopIndex(), 2);
  list.ScrollTo(99);
  EXPECT_EQ(list.TopIndex(), 6);
  // Deleting entries never leaves the view past the end.
  for (int i = 0; i < 5; ++i) {
    list.Delete(0);
  }
  // Five entries are left for four rows, so the top is pulled back from 6 to 1.
  EXPECT_EQ(list.TopIndex(), 1);
  // Now all five entries fit into eight rows, which forces the top to 0 and leaves nothing to
  // scroll.
  list.SetVisibleRows(8);
  EXPECT_EQ(list.TopIndex(), 0);
  EXPECT_FALSE(list.CanScroll());
}

}  // namespace
