#include "engine/OrderRandom.h"

#include <chrono>

namespace {
std::optional<std::uint32_t> forcedSeed;
}  // namespace

int OrderRandom::Random(int n) noexcept {
  if (n < 1) {
    return 0;
  }
  // Rejection keeps every result equally likely: raw values at or above the
  // largest multiple of n would favour the small results.
  const auto range = static_cast<std::uint64_t>(std::mt19937::max()) + 1;
  const auto span = static_cast<std::uint64_t>(n);
  const std::uint64_t limit = range - range % span;
  std::uint64_t raw = engine_();
  while (raw >= limit) {
    raw = engine_();
  }
  return static_cast<int>(raw % span);
}

std::uint32_t RandomSeedFromClock() noexcept {
  if (forcedSeed) {
    return *forcedSeed;
  }
  // The time of day in microseconds: two starts never share a seed in practice.
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(now).count();
  return static_cast<std::uint32_t>(micros ^ (micros >> 32));
}

void ForceRandomSeed(std::optional<std::uint32_t> seed) noexcept { forcedSeed = seed; }
