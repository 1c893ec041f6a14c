#pragma once
// A small JSON reader and writer for the library tool: values with their
// members in the order written, numbers kept as integers where they are ones,
// texts as UTF-8.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace json {

struct Value;
using Array = std::vector<Value>;
using Object = std::vector<std::pair<std::string, Value>>;

struct Value {
  // A number is held as a double and, when it is written without fraction or
  // exponent and fits, as an integer as well.
  struct Number {
    double real = 0;
    std::optional<std::int64_t> integer;
  };
  std::variant<std::nullptr_t, bool, Number, std::string, Array, Object> data = nullptr;

  [[nodiscard]] const std::string* AsString() const noexcept { return std::get_if<std::string>(&data); }
  [[nodiscard]] const Array* AsArray() const noexcept { return std::get_if<Array>(&data); }
  [[nodiscard]] const Object* AsObject() const noexcept { return std::get_if<Object>(&data); }
  [[nodiscard]] std::optional<std::int64_t> AsInteger() const noexcept {
    const Number* number = std::get_if<Number>(&data);
    return number != nullptr ? number->integer : std::nullopt;
  }
};

[[nodiscard]] Value MakeString(std::string text);
[[nodiscard]] Value MakeInteger(std::int64_t value);

// Parses one JSON text (blanks around it allowed). On failure answers nullopt
// and puts in `error` where and why, e.g. "line 3, column 7: expected ':'".
// Texts must be valid UTF-8; nesting deeper than 64 levels is refused.
[[nodiscard]] std::optional<Value> Parse(std::string_view text, std::string& error);

// The value as JSON text, indented by two spaces a level, without a final line
// break. Texts are written as UTF-8 with the characters JSON requires escaped.
[[nodiscard]] std::string Write(const Value& value);

}  // namespace json
