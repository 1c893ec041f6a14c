/*
 * Checks the generated beep samples by measurable traits: length, loudness, quiet ends and pitch,
 * the last judged by counting sign changes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "platform/backend/sdl/Tone.h"
#include "platform/kernel/MessageBoxHook.h"

namespace {

int SignChanges(const std::vector<std::int16_t>& samples) {
  int changes = 0;
  for (std::size_t at = 1; at < samples.size(); ++at) {
    // Zero counts as positive, so a wave that touches zero and turns back adds no change.
    if ((samples[at - 1] < 0) != (samples[at] < 0)) ++changes;
  }
  return changes;
}

TEST(BeepTone, ShortQuietAndWithoutClicks) {
  for (const win::UINT type : {win::MB_OK, win::MB_ICONHAND, win::MB_ICONEXCLAMATION}) {
    const std::vector<std::int16_t> samples = win::sdl::BeepTone(type);
    ASSERT_GT(samples.size(), 100U) << type;
    // A quarter of the samples per second means at most 250 ms.
    EXPECT_LE(samples.size(), static_cast<std::size_t>(win::sdl::kToneRate / 4)) << type;
    const auto loudest = std::max_element(samples.begin(), samples.end(),
                                          [](std::int16_t a, std::int16_t b) { return std::abs(a) < std::abs(b); });
    // The peak must lie between about a quarter and a third of full scale, 8192 to 10923.
    EXPECT_LE(std::abs(*loudest), 32767 / 3 + 1) << type;
    EXPECT_GT(std::abs(*loudest), 32767 / 4) << type;
    // Starting or ending far from silence would be a jump in the signal, heard as a click.
    EXPECT_LE(std::abs(samples.front()), 200) << type;
    EXPECT_LE(std::abs(samples.back()), 200) << type;
  }
}

TEST(BeepTone, TheErrorBeepIsLower) {
  EXPECT_LT(SignChanges(win::sdl::BeepTone(win::MB_ICONHAND)), SignChanges(win::sdl::BeepTone(win::MB_OK)));
}

}  // namespace
