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
  std::string operator()(const Struct& value) const {
    std::string signature = "(";
    for (const Value& field : value.fields) signature += SignatureOf(field);
    return signature + ")";
  }
  std::string operator()(const Array& value) const { return "a" + value.elementSignature; }
  std::string operator()(const Variant&) const { return "v"; }
  std::string operator()(std::int16_t) const { return "n"; }
};

}  // namespace

std::string SignatureOf(const Value& value) { return std::visit(Signature{}, value.data); }

}  // namespace bus
