#include "platform/kernel/TimeOfDay.h"

#include <sys/time.h>

#include <ctime>

namespace win {

namespace {
std::optional<TimeOfDay> fixedTime;
}  // namespace

TimeOfDay GetTimeOfDay() noexcept {
  if (fixedTime) return *fixedTime;
  timeval now{};
  ::gettimeofday(&now, nullptr);
  std::tm local{};
  const std::time_t seconds = now.tv_sec;
  ::localtime_r(&seconds, &local);
  return {static_cast<std::uint8_t>(local.tm_hour), static_cast<std::uint8_t>(local.tm_min),
          static_cast<std::uint8_t>(local.tm_sec), static_cast<std::uint8_t>(now.tv_usec / 10000)};
}

void SetFixedTimeOfDay(std::optional<TimeOfDay> time) noexcept { fixedTime = time; }

}  // namespace win
