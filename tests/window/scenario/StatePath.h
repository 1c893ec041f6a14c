#pragma once
// The scenario checks' view of the state lines that vantr-script prints:
// nlohmann-json values and a dotted path into them.

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace scenario {

using Json = nlohmann::json;

// Parses one JSON text; std::nullopt when it is not valid JSON.
[[nodiscard]] std::optional<Json> ParseJson(std::string_view text);

// The value as compact JSON, for messages.
[[nodiscard]] std::string JsonText(const Json& value);

// Follows a dotted path: member names, array indices, "length" of an array,
// and "?key=value" for the first array element whose member `key` is written
// `value` (as compact JSON, strings without quotes).
[[nodiscard]] std::optional<Json> Follow(const Json& root, std::string_view path);

}  // namespace scenario
