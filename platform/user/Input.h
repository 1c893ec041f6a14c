#pragma once
// The decisions of input routing, as pure functions the tests call.

#include <cstdint>

#include "platform/Types.h"

namespace win::user {

inline constexpr std::int64_t kDoubleClickMs = 500;
inline constexpr std::int32_t kDoubleClickSlop = 2;

struct PastClick {
  HWND window = nullptr;
  std::int64_t timeMs = 0;
  POINT screen{};
  bool valid = false;
};

// Whether a press on `window` at `screen` and `nowMs` completes a double click
// with the previous press: same window, within kDoubleClickMs, and no more
// than kDoubleClickSlop pixels away in either direction.
[[nodiscard]] bool IsDoubleClick(const PastClick& previous, HWND window, std::int64_t nowMs, POINT screen) noexcept;

// The lParam of a mouse message: client coordinates as signed 16-bit words.
[[nodiscard]] LPARAM PackMousePoint(std::int32_t x, std::int32_t y) noexcept;

}  // namespace win::user
