/*
 * Checks the pixel work between a drawn surface and the screen: finding which areas changed
 * between two surfaces, cutting out a part, and copying enlarged pixels into a raw buffer.
 * Rectangles exclude their right and bottom edges throughout. The sources are filled with values
 * that tell their pixels apart, so a wrong offset shows up as a wrong number.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/backend/sdl/Damage.h"

namespace {

using win::RECT;
using win::gdi::Surface;
using win::sdl::ChangedAreas;

bool Same(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST(Damage, OnlyTheChangedBandsAreShownAgain) {
  const Surface before(8, 6, 0x111111);
  struct Change {
    int x;
    int y;
  };
  struct Case {
    const char* name;
    std::vector<Change> changes;
    std::vector<RECT> areas;
  };
  // Changed rows that touch form one band, as wide as its outermost changes: rows 1 to 3 with
  // columns 1, 6 and 4 give {1, 1, 7, 4}. Unchanged rows between changes split them, but a gap
  // within a row doesn't.
  const Case cases[] = {
      {"nothing changed", {}, {}},
      {"one pixel", {{3, 2}}, {{3, 2, 4, 3}}},
      {"a band of rows as wide as its changes", {{1, 1}, {6, 2}, {4, 3}}, {{1, 1, 7, 4}}},
      {"two bands apart", {{0, 0}, {7, 5}}, {{0, 0, 1, 1}, {7, 5, 8, 6}}},
      {"corners", {{0, 0}, {7, 0}}, {{0, 0, 8, 1}}},
  };
  for (const Case& c : cases) {
    Surface after = before;
    for (const Change& change : c.changes) after.Set(change.x, change.y, 0xFFFFFF);
    const std::vector<RECT> areas = ChangedAreas(before, after);
    // Must stop the test on a mismatch, because the next loop indexes both lists by the same
    // position.
    ASSERT_EQ(areas.size(), c.areas.size()) << c.name;
    for (std::size_t at = 0; at < areas.size(); ++at) EXPECT_TRUE(Same(areas[at], c.areas[at])) << c.name;
  }
}

TEST(Damage, ANewSizeOrNothingShownYetIsTheWholeWindow) {
  const Surface after(5, 4, 0x222222);
  // An empty surface, one a column too narrow and one a row too short: the colour is the same in
  // the sized ones, so only the size can cause the redraw.
  for (const Surface& before : {Surface(), Surface(4, 4, 0x222222), Surface(5, 3, 0x222222)}) {
    const std::vector<RECT> areas = ChangedAreas(before, after);
    ASSERT_EQ(areas.size(), 1U) << before.width << "x" << before.height;
    EXPECT_TRUE(Same(areas[0], RECT{0, 0, 5, 4}));
  }
  EXPECT_TRUE(ChangedAreas(Surface(5, 4), Surface()).empty());
}

TEST(Damage, CropKeepsThePartAndBlackensWhatLiesBeyond) {
  Surface source(4, 3);
  for (int y = 0; y < 3; ++y) {
    // The added 1 keeps every source pixel from being 0, so a 0 in the result can only come from
    // outside the source.
    for (int x = 0; x < 4; ++x) source.Set(x, y, static_cast<std::uint32_t>(y * 16 + x + 1));
  }
  const Surface part = win::sdl::Crop(source, 2, 1, 3, 3);
  ASSERT_EQ(part.width, 3);
  ASSERT_EQ(part.height, 3);
  // Part pixel (0, 0) is source pixel (2, 1): 1 * 16 + 2 + 1 = 19. Likewise (1, 1) is (3, 2),
  // giving 36.
  EXPECT_EQ(part.At(0, 0), 19U);
  EXPECT_EQ(part.At(1, 1), 36U);
  EXPECT_EQ(part.At(2, 0), 0U);  // beyond the right edge
  EXPECT_EQ(part.At(0, 2), 0U);  // beyond the bottom edge
}

TEST(Damage, CopyScaledFillsBlocksWithinTheTargetOnly) {
  Surface source(3, 2);
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 3; ++x) source.Set(x, y, static_cast<std::uint32_t>(0x100 * (y + 1) + x));
  }
  // A target of 5 x 3 desktop pixels at 2x holds 2 x 1 source pixels whole;
  // its rows have room to spare, which must stay untouched.
  constexpr int kPitchPixels = 7;
  constexpr std::uint32_t kUntouched = 0xDEADBEEF;
  // Four rows although the target has three, so that a write below its bottom edge is seen.
  std::vector<std::uint32_t> buffer(kPitchPixels * 4, kUntouched);
  // The pitch is given in bytes: 7 pixels of 4 bytes make 28.
  const win::sdl::PixelTarget target{reinterpret_cast<std::uint8_t*>(buffer.data()), 5, 3,
                                     kPitchPixels * static_cast<int>(sizeof(std::uint32_t))};
  win::sdl::CopyScaled(source, {0, 0, 3, 2}, 2, target);
  const auto at = [&](int x, int y) { return buffer[static_cast<std::size_t>(y * kPitchPixels + x)]; };
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 4; ++x) EXPECT_EQ(at(x, y), source.At(x / 2, 0)) << x << "," << y;
    // Column 4 belongs to the target but has no room for a whole 2x block; columns 5 and 6 are the
    // spare room of the row.
    for (int x = 4; x < kPitchPixels; ++x) EXPECT_EQ(at(x, y), kUntouched) << x << "," << y;
  }
  for (int y = 2; y < 4; ++y) {
    for (int x = 0; x < kPitchPixels; ++x) EXPECT_EQ(at(x, y), kUntouched) << x << "," << y;
  }
  // An area wholly outside the source or the target writes nothing.
  std::vector<std::uint32_t> copy = buffer;
  win::sdl::CopyScaled(source, {5, 5, 9, 9}, 2, target);
  // The area ends at column -1, left of the source, so clipping must leave nothing rather than a
  // negative width.
  win::sdl::CopyScaled(source, {-4, 0, -1, 2}, 3, target);
  EXPECT_EQ(buffer, copy);
}

}  // namespace
