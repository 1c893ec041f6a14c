#pragma once
// An object that the program serves on the session bus: its methods and its
// properties, as plain calls. The bus wrapper (SessionBus) turns messages into
// these calls, answers the standard Properties and Introspectable interfaces
// from them, and runs them all on the program's thread.

#include <optional>
#include <string>
#include <vector>

#include "platform/bus/BusValue.h"

namespace bus {

class BusObject {
 public:
  virtual ~BusObject() = default;

  // The answer to method `member` of `interface`; nullopt when the object has
  // no such method (the bus then answers UnknownMethod).
  virtual std::optional<Reply> Call(const std::string& interface, const std::string& member,
                                    const std::vector<Value>& args) = 0;
  // The value of a property; nullopt when there is none of that name.
  [[nodiscard]] virtual std::optional<Value> Get(const std::string& interface, const std::string& name) = 0;
  // Every property of the interface (empty for an unknown one).
  [[nodiscard]] virtual Dict GetAll(const std::string& interface) = 0;
  // Sets a property; an error reply for an unknown or read-only one.
  virtual Reply Set(const std::string& interface, const std::string& name, const Value& value) = 0;
  // The introspection XML of the object.
  [[nodiscard]] virtual std::string Introspection() = 0;
};

}  // namespace bus
