#pragma once
// The library tool's JSON: nlohmann-json values with their members in the
// order written, read with a clear reason on failure and written in the
// tool's own layout. This is the one file that includes the library.

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace json {

using Value = nlohmann::ordered_json;

// Parses one JSON text (blanks around it allowed). On failure answers nullopt
// and puts in `error` where and why, e.g. "line 3, column 7: syntax error
// ...". Texts must be valid UTF-8; nesting deeper than 64 levels is refused.
[[nodiscard]] std::optional<Value> Parse(std::string_view text, std::string& error);

// The value as JSON text without a final line break: members of an object
// one a line, indented by two spaces a level; arrays of plain values on one
// line. Texts are written as UTF-8 with the characters JSON requires escaped.
[[nodiscard]] std::string Write(const Value& value);

}  // namespace json
