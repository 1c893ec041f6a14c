#pragma once
// The values that travel on the session bus, as far as the player needs them:
// the basic types, string arrays and string-keyed dictionaries of variants
// (a{sv}). Nothing here knows the bus library.

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace bus {

struct ObjectPath {
  std::string path;
  friend bool operator==(const ObjectPath&, const ObjectPath&) = default;
};

struct DictEntry;
using Dict = std::vector<DictEntry>;  // a{sv}, in the order given
using StringList = std::vector<std::string>;
struct Value;

// A structure: its fields in order, "(...)". As an item of an Array whose
// element signature starts with '{', the two fields of a dictionary entry.
struct Struct {
  std::vector<Value> fields;
  friend bool operator==(const Struct&, const Struct&) = default;
};

// Any other array. The element signature is kept so that an empty array
// still has its type ("(so)", "{ss}", "u").
struct Array {
  std::string elementSignature;
  std::vector<Value> items;
  friend bool operator==(const Array&, const Array&) = default;
};

// A variant wrapped as such, for arguments typed "v"; holds exactly one value.
// (Variants read from the bus are unwrapped to their value instead.)
struct Variant {
  std::vector<Value> inner;
  friend bool operator==(const Variant&, const Variant&) = default;
};

struct Value {
  std::variant<bool, std::int32_t, std::uint32_t, std::int64_t, double, std::string, ObjectPath, StringList, Dict,
               Struct, Array, Variant, std::int16_t>
      data;
  friend bool operator==(const Value&, const Value&) = default;
};

struct DictEntry {
  std::string key;
  Value value;
  friend bool operator==(const DictEntry&, const DictEntry&) = default;
};

// The bus signature of a value ("b", "x", "as", "a{sv}", ...).
[[nodiscard]] std::string SignatureOf(const Value& value);

// What a method call answers: its out values, or an error by name and text.
struct Reply {
  std::vector<Value> values;
  std::string errorName;  // empty: success
  std::string errorText;
};

[[nodiscard]] inline Reply ErrorReply(std::string name, std::string text) {
  return Reply{{}, std::move(name), std::move(text)};
}

}  // namespace bus
