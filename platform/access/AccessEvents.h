#pragma once
// What the screen reader is told when the tree changes: the events, found by
// comparing the tree last told with the tree now, in the order a reader wants
// them (windows, then the active window, then the focus, then names, texts
// and states). Nothing for an object marked quiet (the running time).

#include <cstdint>
#include <functional>
#include <string>

#include "platform/access/AccessTree.h"
#include "platform/bus/BusValue.h"

namespace a11y {

inline constexpr const char* kAccessiblePrefix = "/org/a11y/atspi/accessible";
inline constexpr const char* kObjectEvents = "org.a11y.atspi.Event.Object";
inline constexpr const char* kWindowEvents = "org.a11y.atspi.Event.Window";
inline constexpr const char* kFocusEvents = "org.a11y.atspi.Event.Focus";

// The object path of the object `id`, and the bus's reference to it.
[[nodiscard]] std::string ObjectPathOf(const std::string& id);
[[nodiscard]] bus::Value Reference(const std::string& uniqueName, const std::string& id);
// The reference to no object.
[[nodiscard]] bus::Value NullReference();

struct Event {
  std::string id;         // the object it is about
  std::string interface;  // kObjectEvents, kWindowEvents or kFocusEvents
  std::string member;     // "StateChanged", "PropertyChange", "Activate", ...
  std::string detail;     // "focused", "accessible-name", "insert", ...
  std::int32_t detail1 = 0;
  std::int32_t detail2 = 0;
  bus::Value data{std::int32_t{0}};
  friend bool operator==(const Event&, const Event&) = default;
};
using EventSink = std::function<void(const Event&)>;

// Tells `sink` what changed from `before` to `now`. `uniqueName` names the
// program on the bus, for the references that events carry.
void TellChanges(const AccessTree& before, const AccessTree& now, const std::string& uniqueName, const EventSink& sink);

}  // namespace a11y
