/*
 * Computes the beep as a sine wave multiplied, sample by sample, by a fade envelope.
 */
#include "platform/backend/sdl/Tone.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/kernel/MessageBoxHook.h"

namespace win::sdl {

std::vector<std::int16_t> BeepTone(UINT type) {
  const double frequency = (type & 0x00F0) == MB_ICONHAND ? 440.0 : 880.0;
  // At 22050 samples a second, 120 ms is 2646 samples and the 10 ms fade 220, rounded down.
  constexpr int kSamples = kToneRate * 120 / 1000;
  constexpr int kFade = kToneRate * 10 / 1000;
  constexpr double kAmplitude = 32767.0 / 3.0;
  std::vector<std::int16_t> samples(kSamples);
  for (int index = 0; index < kSamples; ++index) {
    // A linear fade at both ends keeps the speaker from clicking.
    const double envelope =
        std::min({1.0, static_cast<double>(index) / kFade, static_cast<double>(kSamples - 1 - index) / kFade});
    const double phase = 2.0 * std::numbers::pi * frequency * index / kToneRate;
    samples[static_cast<std::size_t>(index)] =
        static_cast<std::int16_t>(std::lround(kAmplitude * envelope * std::sin(phase)));
  }
  return samples;
}

}  // namespace win::sdl
