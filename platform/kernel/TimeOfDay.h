#pragma once
// The time of day, as the run-time library gives it for seeding its random
// numbers.

#include <cstdint>
#include <optional>

namespace win {

struct TimeOfDay {
  std::uint8_t hour = 0;
  std::uint8_t minute = 0;
  std::uint8_t second = 0;
  std::uint8_t hundredths = 0;
};

// The local time of day now, or the fixed time set by SetFixedTimeOfDay.
[[nodiscard]] TimeOfDay GetTimeOfDay() noexcept;

// Makes GetTimeOfDay answer `time` from now on (a host that must run the same
// way every time, such as a scripted test), or the real time again with
// std::nullopt.
void SetFixedTimeOfDay(std::optional<TimeOfDay> time) noexcept;

}  // namespace win
