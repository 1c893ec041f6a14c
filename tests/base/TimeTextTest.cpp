// The "M:SS.FF" disc time: one parse rule, one format, and the conversions
// between frames, MSF and the parts.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/base/TimeText.h"

namespace {

TEST(TimeText, ParsesOnlyWellFormedTimes) {
  struct Case {
    const char* text;
    std::optional<std::uint32_t> frames;
  };
  // Expected counts use 75 frames to a second, so 12:05.74 is 725 * 75 + 74 = 54449. Minutes take
  // one to three digits up to 255, while seconds and frames need exactly two digits, below 60 and
  // below 75.
  const Case cases[] = {
      {"0:00.00", 0},
      {"9:30.00", (9 * 60 + 30) * 75},
      {"12:05.74", (12 * 60 + 5) * 75 + 74},
      {"255:59.74", (255 * 60 + 59) * 75 + 74},
      {"05:00.00", 5 * 60 * 75},  // leading zeros of the minutes are taken
      {"000:00.01", 1},
      {"256:00.00", std::nullopt},
      {"0005:00.00", std::nullopt},
      {"1:60.00", std::nullopt},
      {"1:00.75", std::nullopt},
      {"1:5.00", std::nullopt},
      {"1:05.0", std::nullopt},
      {"1:05.000", std::nullopt},
      {":05.00", std::nullopt},
      {"1.05.00", std::nullopt},
      {"1:05:00", std::nullopt},
      {"-1:05.00", std::nullopt},
      {"+1:05.00", std::nullopt},
      {" 1:05.00", std::nullopt},
      {"1:05.00 ", std::nullopt},
      {"1:0a.00", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    const std::optional<base::DiscTime> time = base::ParseTimeText(c.text);
    // Must be an ASSERT: if a refused text were parsed after all, the lines below would read the
    // empty expected value.
    ASSERT_EQ(time.has_value(), c.frames.has_value()) << c.text;
    if (time) {
      EXPECT_EQ(time->TotalFrames(), *c.frames) << c.text;
    }
  }
}

TEST(TimeText, FormatsPartsAsTheyAre) {
  struct Case {
    base::DiscTime time;
    const char* text;
  };
  // Formatting pads but neither carries nor clips: seconds of 99 and frames of 200 stay as they
  // are, and 1000 minutes print although the parser stops at 255.
  const Case cases[] = {
      {{0, 0, 0}, "0:00.00"},       {{9, 30, 0}, "9:30.00"},    {{12, 5, 74}, "12:05.74"},
      {{255, 59, 74}, "255:59.74"}, {{1, 99, 200}, "1:99.200"},  // a damaged stored value shows unchanged
      {{1000, 0, 9}, "1000:00.09"},
  };
  for (const Case& c : cases) EXPECT_EQ(base::TimeText(c.time), c.text) << c.text;
}

TEST(TimeText, ConvertsBetweenFramesMsfAndParts) {
  const base::DiscTime time = base::DiscTime::FromFrames((61 * 60 + 2) * 75 + 3);
  EXPECT_EQ(time.minutes, 61U);
  EXPECT_EQ(time.seconds, 2U);
  EXPECT_EQ(time.frames, 3U);
  // Minutes sit in the low byte, seconds in the next and frames in the third: 61, 2 and 3 give
  // 0x3D, 0x02 and 0x03.
  EXPECT_EQ(time.Msf(), 0x03023DU);
  const base::DiscTime back = base::DiscTime::FromMsf(0x4A3BFFU);
  EXPECT_EQ(base::TimeText(back), "255:59.74");
  EXPECT_EQ(back.Msf(), 0x4A3BFFU);
}

}  // namespace
