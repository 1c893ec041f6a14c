// Clip-list arithmetic: the pieces cover exactly the area given, once.

#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "platform/gdi/Clip.h"

using win::RECT;

namespace {

// Checks the clip-list functions by turning lists of rectangles into collections of pixel
// coordinates. PixelsOf stores a coordinate once for each rectangle that holds it, with right and
// bottom exclusive, and UnionOf reduces that to a set. Comparing a result's multiset with the
// input's set exposes both overlaps and gaps.
std::multiset<std::pair<int, int>> PixelsOf(const std::vector<RECT>& rects) {
  std::multiset<std::pair<int, int>> pixels;
  for (const RECT& r : rects) {
    for (int y = r.top; y < r.bottom; ++y) {
      for (int x = r.left; x < r.right; ++x) {
        pixels.emplace(x, y);
      }
    }
  }
  return pixels;
}

std::set<std::pair<int, int>> UnionOf(const std::vector<RECT>& rects) {
  const auto pixels = PixelsOf(rects);
  return {pixels.begin(), pixels.end()};
}

TEST(Clip, DisjointCoversTheUnionOnce) {
  struct Case {
    const char* name;
    std::vector<RECT> rects;
  };
  const std::vector<Case> cases = {
      {"apart", {{0, 0, 2, 2}, {4, 4, 6, 6}}},
      {"overlapping", {{0, 0, 4, 4}, {2, 2, 6, 6}}},
      {"inside", {{0, 0, 6, 6}, {1, 1, 3, 3}}},
      {"cross", {{2, 0, 4, 6}, {0, 2, 6, 4}}},
      {"repeated and empty", {{1, 1, 3, 3}, {1, 1, 3, 3}, {5, 5, 5, 9}, {2, 0, 3, 5}}},
  };
  for (const Case& c : cases) {
    const std::vector<RECT> pieces = win::gdi::Disjoint(c.rects);
    const auto covered = PixelsOf(pieces);
    const auto wanted = UnionOf(c.rects);
    // Equal sizes alone could hide one pixel doubled and another lost, so the sets are compared
    // too. For "overlapping" the union has 16 + 16 - 4 = 28 pixels.
    EXPECT_EQ(covered.size(), wanted.size()) << c.name << ": a pixel is covered twice or missing";
    const std::set<std::pair<int, int>> distinct(covered.begin(), covered.end());
    EXPECT_EQ(distinct, wanted) << c.name;
  }
}

TEST(Clip, IntersectionDropsEmptyPieces) {
  const std::vector<RECT> clip = {{0, 0, 2, 2}, {3, 3, 5, 5}, {10, 10, 12, 12}};
  const std::vector<RECT> cut = win::gdi::IntersectAll(clip, RECT{1, 1, 4, 4});
  ASSERT_EQ(cut.size(), 2u);
  EXPECT_EQ(PixelsOf(cut), PixelsOf({{1, 1, 2, 2}, {3, 3, 4, 4}}));
  // The rectangles touch at x = 2 but share no pixel, because right is exclusive.
  EXPECT_TRUE(win::gdi::IsEmpty(win::gdi::Intersect(RECT{0, 0, 2, 2}, RECT{2, 0, 4, 2})));
}

}  // namespace
