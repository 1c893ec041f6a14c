#include "platform/mci/drivers/cdio/Deemphasis.h"
#include "platform/mci/drivers/cdio/DigitalPlayback.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using win::mci::cdio::Deemphasis;

std::vector<std::uint8_t> Steady(std::int16_t left, std::int16_t right, std::size_t frames) {
  std::vector<std::uint8_t> bytes;
  for (std::size_t i = 0; i < frames; ++i) {
    for (std::int16_t value : {left, right}) {
      auto sample = static_cast<std::uint16_t>(value);
      bytes.push_back(static_cast<std::uint8_t>(sample & 0xFF));
      bytes.push_back(static_cast<std::uint8_t>(sample >> 8));
    }
  }
  return bytes;
}

// A stretch that starts away from zero (a seek into loud music, a flagged
// track after an unflagged one) comes out without a step: a steady signal
// passes unchanged from its first sample, after every reset.
TEST(Deemphasis, AStretchStartsWithoutAStepAfterEveryReset) {
  Deemphasis filter;
  for (std::int16_t level : {std::int16_t{12000}, std::int16_t{-32768}, std::int16_t{32767}}) {
    filter.Reset();
    std::vector<std::uint8_t> bytes = Steady(level, static_cast<std::int16_t>(-level / 2), 588);
    const std::vector<std::uint8_t> stored = bytes;
    filter.Process(bytes.data(), 588);
    EXPECT_EQ(bytes, stored) << level;
  }
}

}  // namespace

namespace {

TEST(ScaleSamples, EachSampleTimesTheGainRoundedToTheNearest) {
  const struct {
    double gain;
    std::int16_t in;
    std::int16_t out;
  } cases[] = {
      {1.0, 12345, 12345}, {1.0, -32768, -32768}, {0.5, 1001, 501},  {0.5, -1001, -500},
      {0.5, 32767, 16384}, {0.5, -32768, -16384}, {0.25, 1000, 250}, {0.0, 32767, 0},
      {0.0, -32768, 0},    {2.0, 1000, 1000},     {-1.0, 1000, 0},   {0.1, 30000, 3000},
  };
  for (const auto& c : cases) {
    std::uint8_t bytes[4] = {static_cast<std::uint8_t>(c.in & 0xFF), static_cast<std::uint8_t>((c.in >> 8) & 0xFF),
                             0x34, 0x12};
    win::mci::cdio::ScaleSamples(bytes, 2, c.gain);
    EXPECT_EQ(static_cast<std::int16_t>(bytes[0] | bytes[1] << 8), c.out) << c.gain << " x " << c.in;
    EXPECT_EQ(bytes[2], 0x34) << "a byte past the count was touched";
  }
}

}  // namespace
