#include <gtest/gtest.h>

#include <limits>

#include "window/Gamma.h"

TEST(Gamma, TextColourAndComponentsAtTheDocumentedFactors) {
  struct Case {
    double gamma;
    win::COLORREF text;
    std::uint8_t stored;
    std::uint8_t scaled;
  };
  const Case cases[] = {
      {1.0, win::RGB(91, 179, 143), 200, 200},
      {1.5, win::RGB(136, 255, 214), 200, 255},
      {0.5, win::RGB(45, 89, 71), 255, 127},
      {0.0, win::RGB(0, 0, 0), 255, 0},
      // Factors so large that the product would overflow end at 255.
      {1e12, win::RGB(255, 255, 255), 1, 255},
      {std::numeric_limits<double>::infinity(), win::RGB(255, 255, 255), 1, 255},
      {std::numeric_limits<double>::max(), win::RGB(255, 255, 255), 3, 255},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TextColourFor(c.gamma), c.text) << "gamma " << c.gamma;
    EXPECT_EQ(ScaleComponent(c.stored, c.gamma), c.scaled) << "gamma " << c.gamma;
  }
  // A stored 0 stays black whatever the factor.
  EXPECT_EQ(ScaleComponent(0, 1e300), 0);
  EXPECT_EQ(ScaleComponent(0, std::numeric_limits<double>::quiet_NaN()), 0);
}

TEST(Gamma, NegativeFactorsKeepTheLowBitsOfTheTruncatedProduct) {
  EXPECT_EQ(ScaleComponent(91, -1.0), static_cast<std::uint8_t>(-91));
  EXPECT_EQ(ScaleComponent(10, -0.55), static_cast<std::uint8_t>(-5));
  EXPECT_EQ(ScaleComponent(200, -1e30), 0);  // limited to the most negative 32-bit value
}

TEST(Gamma, LogPaletteScalesEveryEntryInOrder) {
  StoredPalette stored{};
  for (int i = 0; i < 768; ++i) {
    stored[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i * 7);
  }
  LogPalette256 description{};
  FillLogPalette(description, stored, 0.5);
  EXPECT_EQ(description.header.palVersion, 0x300);
  EXPECT_EQ(description.header.palNumEntries, 256);
  for (int i = 0; i < 256; ++i) {
    const win::PALETTEENTRY& entry = description.Entry(i);
    const auto base = static_cast<std::size_t>(i) * 3;
    ASSERT_EQ(entry.peRed, stored[base] / 2) << "entry " << i;
    ASSERT_EQ(entry.peGreen, stored[base + 1] / 2) << "entry " << i;
    ASSERT_EQ(entry.peBlue, stored[base + 2] / 2) << "entry " << i;
    ASSERT_EQ(entry.peFlags, 0) << "entry " << i;
  }
  // The entries after the first lie right behind the structure's own one.
  EXPECT_EQ(&description.Entry(1), &description.header.palPalEntry[0] + 1);
}
