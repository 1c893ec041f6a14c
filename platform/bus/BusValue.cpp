#include "platform/bus/BusValue.h"

namespace bus {

namespace {

struct Signature {
  std::string operator()(bool) const { return "b"; }
  std::string operator()(std::int32_t) const { return "i"; }
  std::string operator()(std::uint32_t) const { return "u"; }
  std::string operator()(std::int64_t) const { return "x"; }
  std::string operator()(double) const { return "d"; }
  std::string operator()(const std::string&) const { return "s"; }
  std::string operator()(const ObjectPath&) const { return "o"; }
  std::string operator()(const StringList&) const { return "as"; }
  std::string operator()(const Dict&) const { return "a{sv}"; }
};

}  // namespace

std::string SignatureOf(const Value& value) { return std::visit(Signature{}, value.data); }

}  // namespace bus
