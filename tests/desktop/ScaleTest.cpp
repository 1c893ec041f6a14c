/*
 * Checks how the whole-number display scale is chosen and applied. A valid setting forces it;
 * otherwise it comes from the screen's density, limited by the room left, and Unscale then maps
 * desktop coordinates back to core pixels.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/backend/sdl/Scale.h"

namespace {

using win::sdl::ChooseScale;
using win::sdl::ForcedScale;
using win::sdl::Unscale;

TEST(Scale, ForcedOnlyByOneDigitFromOneToThree) {
  struct Case {
    std::string setting;
    std::optional<int> forced;
  };
  const Case cases[] = {
      {"1", 1},
      {"2", 2},
      {"3", 3},
      {"", std::nullopt},
      {"0", std::nullopt},
      {"4", std::nullopt},
      {"2x", std::nullopt},
      {"-1", std::nullopt},
      {"two", std::nullopt},
      {" 2", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ForcedScale(c.setting), c.forced) << "\"" << c.setting << "\"";
}

TEST(Scale, ChosenFromDensityWithinTheDesktop) {
  struct Case {
    const char* name;
    std::optional<int> forced;
    float dpi;
    int width;
    int height;
    int scale;
  };
  // The density is divided by 96 and rounded down, so 191.9 stays at 1. At 300 dpi the result is
  // 3, but 1200 / 3 = 400 rows is below 480, so it drops to 2. A forced 3 skips that limit even on
  // 1024 x 768.
  const Case cases[] = {
      {"ordinary screen", std::nullopt, 96.0F, 1920, 1080, 1},
      {"density unknown", std::nullopt, 0.0F, 3840, 2160, 1},
      {"just below 2x", std::nullopt, 191.9F, 3840, 2160, 1},
      {"2x from 192 dpi", std::nullopt, 192.0F, 3840, 2160, 2},
      {"3x from 288 dpi", std::nullopt, 288.0F, 3840, 2160, 3},
      {"3x would leave less than 640 x 480", std::nullopt, 300.0F, 1920, 1200, 2},
      {"a tiny dense screen stays at 1x", std::nullopt, 400.0F, 1024, 768, 1},
      {"forced wins over the density", 3, 96.0F, 1024, 768, 3},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ChooseScale(c.forced, c.dpi, c.width, c.height), c.scale) << c.name;
  }
}

TEST(Scale, DesktopPixelsFallIntoTheirCorePixel) {
  struct Case {
    int desktop;
    int scale;
    int core;
  };
  // Division rounds down, not toward zero: -1 at 2x is core pixel -1, where plain integer division
  // would give 0 and merge it with the first pixel inside.
  const Case cases[] = {{0, 2, 0}, {1, 2, 0}, {2, 2, 1}, {5, 3, 1}, {-1, 2, -1}, {-2, 2, -1}, {-3, 2, -2}, {7, 1, 7}};
  for (const Case& c : cases) {
    EXPECT_EQ(Unscale(c.desktop, c.scale), c.core) << c.desktop << " at " << c.scale << "x";
  }
}

}  // namespace
