/*
 * Table-driven checks of program dialog entries and orders. Text such as "07. Intro" is built from
 * a track and a name and read back, and a selection steps through a list and wraps. A zero-ended
 * order of at most 90 bytes becomes lists of programmed and unused tracks, and entry texts become
 * such an order again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/ProgramOrder.h"
#include "dialogs/TrackEntry.h"

namespace {

TEST(TrackEntry, TextAndBackAgain) {
  struct Case {
    int track;
    const char* name;
    const char* entry;
    std::uint8_t parsedTrack;
  };
  const Case cases[] = {
      {7, "Intro", "07. Intro", 7},
      {1, "", "01. ", 1},
      {90, "Last", "90. Last", 90},
      {12, "3 of 4", "12. 3 of 4", 12},
      // An order read from a library may name a track of three digits; it
      // keeps its number.
      {200, "", "200. ", 200},
  };
  for (const Case& c : cases) {
    const std::string entry = TrackEntryText(c.track, c.name);
    EXPECT_EQ(entry, c.entry) << c.track;
    EXPECT_EQ(EntryTrack(entry), c.parsedTrack) << c.entry;
    // For track 200 only the text and the number are compared, not the name.
    if (c.track <= 90) {
      EXPECT_EQ(EntryName(entry), c.name) << c.entry;
    }
  }
  EXPECT_EQ(EntryName("01."), "");
  EXPECT_EQ(EntryTrack("x1. "), 0);
}

TEST(TrackEntry, EnterMovesToTheNextAndWrapsAfterTheLast) {
  struct Case {
    int selected, count, next;
  };
  // -1 means no selection and leads to entry 0, which is also the result for an empty list.
  const Case cases[] = {{0, 3, 1}, {1, 3, 2}, {2, 3, 0}, {-1, 3, 0}, {0, 1, 0}, {-1, 0, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(NextEntryIndex(c.selected, c.count), c.next) << c.selected << " of " << c.count;
  }
}

TEST(ProgramOrder, ListsOfAnOrder) {
  struct Case {
    const char* name;
    std::vector<std::uint8_t> order;
    int trackCount;
    std::vector<int> programmed, unused;
  };
  const Case cases[] = {
      {"empty order", {}, 3, {}, {1, 2, 3}},
      {"ends at the first zero", {3, 0, 1}, 4, {3}, {1, 2, 4}},
      {"all programmed", {2, 1, 3}, 3, {2, 1, 3}, {}},
      {"tracks beyond the disc are shown", {5, 200, 1}, 2, {5, 200, 1}, {2}},
      {"a track count above 90 is taken as 90", {}, 300, {}, {}},
  };
  for (const Case& c : cases) {
    // The array starts zeroed, so a short order ends itself. In {3, 0, 1} the 1 lies behind the
    // zero and therefore counts as unused.
    OrderBytes order{};
    std::copy(c.order.begin(), c.order.end(), order.begin());
    const ProgramLists lists = ListsForOrder(order, c.trackCount);
    EXPECT_EQ(lists.programmed, c.programmed) << c.name;
    if (c.trackCount <= 90) {
      EXPECT_EQ(lists.unused, c.unused) << c.name;
    } else {
      EXPECT_EQ(lists.unused.size(), 90u) << c.name;
    }
  }
  // A full order of 90 entries is read to its end and no further.
  OrderBytes full{};
  // Repeats stay in the programmed list, ninety 4s here, while the unused list simply lacks 4.
  full.fill(4);
  EXPECT_EQ(ListsForOrder(full, 5).programmed.size(), 90u);
  EXPECT_EQ(ListsForOrder(full, 5).unused, (std::vector<int>{1, 2, 3, 5}));
}

TEST(ProgramOrder, OrderOfTheProgrammedEntries) {
  const OrderBytes order = OrderOfEntries({"03. Three", "01. One"});
  EXPECT_EQ(order[0], 3);
  EXPECT_EQ(order[1], 1);
  for (std::size_t i = 2; i < order.size(); ++i) EXPECT_EQ(order[i], 0) << i;
  // More entries than an order holds: the first 90 count.
  std::vector<std::string> many(95, "02. ");
  // Index 89 is the last that fits; the 7 at index 90 must not reach the order.
  many[89] = "05. ";
  many[90] = "07. ";
  const OrderBytes cut = OrderOfEntries(many);
  EXPECT_EQ(cut[89], 5);
  EXPECT_EQ(cut[0], 2);
}

}  // namespace
