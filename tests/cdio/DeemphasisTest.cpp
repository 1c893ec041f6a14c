#include "platform/mci/drivers/cdio/Deemphasis.h"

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
