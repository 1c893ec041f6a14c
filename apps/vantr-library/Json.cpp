#include "apps/vantr-library/Json.h"

#include <cctype>

namespace json {

namespace {

constexpr int maxDepth = 64;

struct TooDeep {};

// "line 1, column 15: syntax error ..." out of the library's message, which
// begins with its own error number.
std::string Reason(const nlohmann::json::exception& failure) {
  const std::string what = failure.what();
  static constexpr std::string_view at = "parse error at ";
  // The text read last is left out: it may hold bytes that are not UTF-8.
  const std::string reason = what.substr(0, what.find("; last read:"));
  const std::size_t found = reason.find(at);
  if (found != std::string::npos) return reason.substr(found + at.size());
  const std::size_t bracket = reason.find("] ");
  return bracket != std::string::npos ? reason.substr(bracket + 2) : reason;
}

// The tool has always written \b and \f as \u0008 and \u000C and the other
// control characters with capital hexadecimal digits; exports stay byte for
// byte what they were. Every backslash of the library's text starts an escape.
char Capital(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

std::string WithClassicEscapes(const std::string& json) {
  std::string out;
  out.reserve(json.size());
  for (std::size_t i = 0; i < json.size(); ++i) {
    if (json[i] != '\\' || i + 1 == json.size()) {
      out.push_back(json[i]);
      continue;
    }
    const char next = json[++i];
    if (next == 'b' || next == 'f') {
      out += next == 'b' ? "\\u0008" : "\\u000C";
    } else if (next == 'u' && i + 4 < json.size()) {
      out += "\\u";
      for (int digit = 0; digit < 4; ++digit) out.push_back(Capital(json[++i]));
    } else {
      out.push_back('\\');
      out.push_back(next);
    }
  }
  return out;
}

std::string Scalar(const Value& value) {
  const std::string json = value.dump(-1, ' ', false, Value::error_handler_t::replace);
  return value.is_string() ? WithClassicEscapes(json) : json;
}

// Whether the value is written on one line: numbers, texts, and arrays of them.
bool IsFlat(const Value& value) {
  if (value.is_array()) {
    for (const Value& item : value) {
      if (item.is_structured()) return false;
    }
    return true;
  }
  return !value.is_object();
}

void WriteValue(std::string& out, const Value& value, int indent) {
  const std::string inner(static_cast<std::size_t>(indent + 2), ' ');
  const std::string outer(static_cast<std::size_t>(indent), ' ');
  if (value.is_array()) {
    const bool flat = IsFlat(value);
    out += '[';
    for (std::size_t i = 0; i < value.size(); ++i) {
      out += i == 0 ? "" : ",";
      out += flat ? (i == 0 ? "" : " ") : "\n" + inner;
      WriteValue(out, value[i], indent + 2);
    }
    out += flat || value.empty() ? "]" : "\n" + outer + "]";
  } else if (value.is_object()) {
    out += '{';
    bool first = true;
    for (const auto& [key, member] : value.items()) {
      out += first ? "\n" : ",\n";
      first = false;
      out += inner + Scalar(Value(key)) + ": ";
      WriteValue(out, member, indent + 2);
    }
    out += value.empty() ? "}" : "\n" + outer + "}";
  } else {
    out += Scalar(value);
  }
}

}  // namespace

std::optional<Value> Parse(std::string_view text, std::string& error) {
  const Value::parser_callback_t limitDepth = [](int depth, Value::parse_event_t, Value&) {
    if (depth > maxDepth) throw TooDeep{};
    return true;
  };
  try {
    return Value::parse(text, limitDepth);
  } catch (const TooDeep&) {
    error = "nested too deeply (more than " + std::to_string(maxDepth) + " levels)";
  } catch (const nlohmann::json::exception& failure) {
    error = Reason(failure);
  }
  return std::nullopt;
}

std::string Write(const Value& value) {
  std::string out;
  WriteValue(out, value, 0);
  return out;
}

}  // namespace json
