#include <gtest/gtest.h>

#include "window/FaceLayout.h"
#include "window/TitleLayout.h"

TEST(FaceLayout, ButtonsAreHitInsideTheirEdgesOnly) {
  struct Case {
    std::int16_t x;
    std::int16_t y;
    std::int16_t button;
  };
  const Case cases[] = {
      {11, 100, 0},  {12, 100, 1},  {56, 100, 1},  {57, 100, 0},  {30, 93, 0},   {30, 94, 1},
      {30, 117, 1},  {30, 118, 0},  {30, 122, 2},  {58, 100, 0},  {60, 100, 3},  {80, 130, 4},
      {120, 100, 5}, {120, 130, 6}, {160, 100, 7}, {160, 130, 8}, {220, 100, 9}, {248, 145, 10},
      {249, 145, 0}, {248, 146, 0}, {-30, 100, 0}, {30, -20, 0},  {100, 80, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HitTestButton(c.x, c.y), c.button) << "(" << c.x << ", " << c.y << ")";
  }
}

TEST(FaceLayout, TopStripZonesAtTheirEdgePixels) {
  struct Case {
    std::int16_t x;
    std::int16_t y;
    FaceZone zone;
  };
  constexpr std::int32_t kWidth = 325;
  const Case cases[] = {
      {10, 5, FaceZone::Close},    {0, 0, FaceZone::Close},      {19, 15, FaceZone::Close},
      {20, 5, FaceZone::Buttons},  {21, 5, FaceZone::Drag},      {304, 15, FaceZone::Drag},
      {305, 5, FaceZone::Buttons}, {306, 5, FaceZone::Minimise}, {324, 0, FaceZone::Minimise},
      {10, 16, FaceZone::Buttons}, {100, 16, FaceZone::Buttons}, {320, 16, FaceZone::Buttons},
      {-5, 5, FaceZone::Close},    {100, -3, FaceZone::Drag},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ZoneAt(c.x, c.y, kWidth), c.zone) << "(" << c.x << ", " << c.y << ")";
  }
}

TEST(FaceLayout, StartPositionFallsBackOnlyWhenTheDragStripIsOffEveryScreen) {
  struct Case {
    std::int32_t openX;
    std::int32_t openY;
    win::POINT start;
  };
  const win::RECT screen{0, 0, 640, 480};
  const Case cases[] = {
      {30, 30, {30, 30}},     {-25, 40, {-25, 40}},   {-304, 0, {-304, 0}},  // 1 strip pixel left
      {-305, 0, {30, 30}},    {618, 100, {618, 100}}, {619, 100, {30, 30}},  // strip starts at x + 21
      {100, -15, {100, -15}}, {100, -16, {30, 30}},   {100, 479, {100, 479}},
      {100, 480, {30, 30}},   {5000, 5000, {30, 30}}, {65536 + 40, 50, {40, 50}},  // low 16 bits
      {65535, 20, {-1, 20}},
  };
  for (const Case& c : cases) {
    const win::POINT start = StartPosition(c.openX, c.openY, 325, screen);
    EXPECT_EQ(start.x, c.start.x) << c.openX << ", " << c.openY;
    EXPECT_EQ(start.y, c.start.y) << c.openX << ", " << c.openY;
  }
}

TEST(FaceLayout, AFaceTooNarrowForADragStripIsJudgedByItsTopBand) {
  const win::RECT screen{0, 0, 640, 480};
  EXPECT_EQ(DragStripAt(0, 0, 41).left, DragStripAt(0, 0, 41).right);
  EXPECT_EQ(DragStripAt(0, 0, 42).right - DragStripAt(0, 0, 42).left, 1);
  struct Case {
    std::int32_t openX;
    std::int32_t width;
    std::int32_t startX;
  };
  const Case cases[] = {{-15, 16, -15}, {-16, 16, 30}, {639, 16, 639}, {640, 16, 30}, {5000, 0, 5000}};
  for (const Case& c : cases) {
    EXPECT_EQ(StartPosition(c.openX, 100, c.width, screen).x, c.startX) << c.openX << ", width " << c.width;
  }
}

TEST(TitleLayout, CentresThePictureWithItsFrameOnTheDesktop) {
  const win::RECT rect = TitleWindowRect({0, 0, 640, 480}, 300, 200);
  EXPECT_EQ(rect.left, 166);
  EXPECT_EQ(rect.top, 136);
  EXPECT_EQ(rect.right - rect.left, 308);
  EXPECT_EQ(rect.bottom - rect.top, 208);
  // Odd sizes halve down on both sides.
  const win::RECT odd = TitleWindowRect({0, 0, 1025, 769}, 301, 199);
  EXPECT_EQ(odd.left, 512 - 154);
  EXPECT_EQ(odd.top, 384 - 103);

  const win::POINT text = VersionTextOrigin(300, 200, 85);
  EXPECT_EQ(text.x, 150 - 42);
  EXPECT_EQ(text.y, 180);
}
