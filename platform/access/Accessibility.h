#pragma once
// The program on the desktop's accessibility bus, when the session's
// accessibility is on: the session bus's org.a11y.Bus says so through its
// org.a11y.Status properties (IsEnabled, ScreenReaderEnabled) and their change
// signals, or AT_SPI_BUS_ADDRESS names the bus. While it is off nothing is
// connected to the accessibility bus and the window manager tells no one of
// its changes; when it comes on later, the program connects then, and when it
// goes off, disconnects.

#include <optional>
#include <string>

namespace a11y {

// Starts following the session's switch for the program named
// `applicationName`. Program's thread, once the backend is set; the answers
// come through the program's loop. Without a session bus nothing happens.
void FollowAccessibility(const std::string& applicationName);
// Stops following and disconnects (the end of the program).
void StopAccessibility();

// Whether the tree is served: either status property on.
[[nodiscard]] constexpr bool AccessibilityWanted(std::optional<bool> isEnabled,
                                                 std::optional<bool> screenReaderEnabled) noexcept {
  return isEnabled.value_or(false) || screenReaderEnabled.value_or(false);
}

}  // namespace a11y
