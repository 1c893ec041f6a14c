#pragma once
// The pseudo-random generator of the random track order: uniform results,
// seeded once from the time of day when the player window is constructed.

#include <cstdint>
#include <optional>
#include <random>

class OrderRandom {
 public:
  void Seed(std::uint32_t seed) noexcept { engine_.seed(seed); }
  // An integer in 0..n-1, every value with the same chance; 0 when n < 1.
  [[nodiscard]] int Random(int n) noexcept;

 private:
  std::mt19937 engine_;
};

// The seed that SeedRandom takes: the forced one when set, else one made from
// the time of day.
[[nodiscard]] std::uint32_t RandomSeedFromClock() noexcept;
// Makes RandomSeedFromClock answer `seed` (std::nullopt: the time of day
// again). The scripted host's "seed N" and tests use it to repeat an order.
void ForceRandomSeed(std::optional<std::uint32_t> seed) noexcept;
