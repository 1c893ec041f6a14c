#include "platform/mci/drivers/cdio/Deemphasis.h"

#include <cmath>

namespace win::mci::cdio {

namespace {

constexpr double kRate = 44100.0;
constexpr double kPoleTime = 50e-6;
constexpr double kZeroTime = 15e-6;

struct Coefficients {
  double pole;
  double zero;
  double gain;  // so that the gain at 0 Hz is 1
};

const Coefficients& Filter() {
  static const Coefficients coefficients = [] {
    double pole = std::exp(-1.0 / (kRate * kPoleTime));
    double zero = std::exp(-1.0 / (kRate * kZeroTime));
    return Coefficients{pole, zero, (1.0 - pole) / (1.0 - zero)};
  }();
  return coefficients;
}

std::int16_t Clamp(double value) noexcept {
  double rounded = std::lround(value);
  if (rounded > 32767.0) {
    return 32767;
  }
  if (rounded < -32768.0) {
    return -32768;
  }
  return static_cast<std::int16_t>(rounded);
}

}  // namespace

void Deemphasis::Process(std::uint8_t* samples, std::size_t frames) noexcept {
  const Coefficients& f = Filter();
  for (std::size_t i = 0; i < frames * 2; ++i) {
    std::uint8_t* at = samples + i * 2;
    auto input = static_cast<double>(static_cast<std::int16_t>(at[0] | (at[1] << 8)));
    Channel& channel = channels_[i % 2];
    if (!primed_) {
      // A steady signal at the first sample: the filter passes it unchanged.
      channel.x1 = input;
      channel.y1 = input;
    }
    double output = f.gain * (input - f.zero * channel.x1) + f.pole * channel.y1;
    channel.x1 = input;
    channel.y1 = output;
    auto sample = static_cast<std::uint16_t>(Clamp(output));
    at[0] = static_cast<std::uint8_t>(sample & 0xFF);
    at[1] = static_cast<std::uint8_t>(sample >> 8);
    if (i % 2 == 1) {
      primed_ = true;
    }
  }
}

}  // namespace win::mci::cdio
