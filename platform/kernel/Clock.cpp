/*
 * Hands out the clock set last through one shared pointer or, while that is null, a built-in one
 * that reads steady_clock in whole milliseconds.
 */
#include "platform/kernel/Clock.h"

#include <chrono>

namespace win {

namespace {
Clock* currentClock = nullptr;
}  // namespace

std::int64_t MonotonicClock::NowMs() const noexcept {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

Clock& CurrentClock() noexcept {
  static MonotonicClock monotonic;
  return currentClock != nullptr ? *currentClock : monotonic;
}

void SetCurrentClock(Clock* clock) noexcept { currentClock = clock; }

}  // namespace win
