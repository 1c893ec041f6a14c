#pragma once
// A small JSON reader for the scenario checks: enough to walk the state lines
// that vantr-script prints.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace scenario {

struct JsonValue;
using JsonArray = std::vector<JsonValue>;
using JsonObject = std::map<std::string, JsonValue>;

struct JsonValue {
  std::variant<std::nullptr_t, bool, double, std::string, std::shared_ptr<JsonArray>, std::shared_ptr<JsonObject>>
      value = nullptr;

  [[nodiscard]] const JsonArray* Array() const;
  [[nodiscard]] const JsonObject* Object() const;
  // The value written back as compact JSON (object keys in sorted order).
  [[nodiscard]] std::string Text() const;
};

// Parses one JSON text; std::nullopt when it is not valid JSON.
[[nodiscard]] std::optional<JsonValue> ParseJson(std::string_view text);

// Follows a dotted path: member names, array indices, "length" of an array,
// and "?key=value" for the first array element whose member `key` is written
// `value` (as Text() writes it, strings without quotes).
[[nodiscard]] std::optional<JsonValue> Follow(const JsonValue& root, std::string_view path);

}  // namespace scenario
