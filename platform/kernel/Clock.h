#pragma once
// The one clock of the program. Timers and the simulated drive both read it, so
// that on the headless backend time moves only when the script says.

#include <cstdint>

namespace win {

class Clock {
 public:
  virtual ~Clock() = default;
  // Milliseconds since an arbitrary start; never decreases.
  [[nodiscard]] virtual std::int64_t NowMs() const noexcept = 0;
};

// The real monotonic clock of the machine.
class MonotonicClock final : public Clock {
 public:
  [[nodiscard]] std::int64_t NowMs() const noexcept override;
};

// A clock that moves only when told to.
class VirtualClock final : public Clock {
 public:
  [[nodiscard]] std::int64_t NowMs() const noexcept override { return nowMs_; }
  void Advance(std::int64_t periodMs) noexcept { nowMs_ += periodMs; }

 private:
  std::int64_t nowMs_ = 0;
};

// The clock in force; a MonotonicClock until SetCurrentClock names another. The
// clock given must outlive its use.
[[nodiscard]] Clock& CurrentClock() noexcept;
void SetCurrentClock(Clock* clock) noexcept;

}  // namespace win
