#pragma once
// At most one request a second to a service from all of this user's programs
// together: the time of the last request is kept in a file that every program
// locks while it waits for its turn.

#include <atomic>
#include <cstdint>
#include <string>

namespace names {

// Waits until `intervalMs` have passed since the last request noted in
// `file` (made with its directory when missing), then notes now. Another
// program waits meanwhile. Returns false, having noted nothing, when `stop`
// was set while waiting. A file that cannot be made or locked paces nothing:
// the request goes ahead at once.
bool WaitForTurn(const std::string& file, std::int64_t intervalMs, const std::atomic<bool>* stop);

// Notes that the service asked for a pause: no request before `untilMs` (wall
// clock, milliseconds since the epoch) from any program that waits for its
// turn with `intervalMs`.
void HoldUntil(const std::string& file, std::int64_t untilMs, std::int64_t intervalMs);

// The wall clock in milliseconds since the epoch.
[[nodiscard]] std::int64_t WallClockMs() noexcept;

}  // namespace names
