#include "apps/vantr-library/Json.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace json {

namespace {

constexpr int maxDepth = 64;

class Parser {
 public:
  explicit Parser(std::string_view text) noexcept : text_(text) {}

  std::optional<Value> Document(std::string& error) {
    std::optional<Value> value = ParseValue(0);
    if (value) {
      SkipBlanks();
      if (at_ != text_.size()) value = Fail("unexpected text after the end");
    }
    if (!value) error = error_;
    return value;
  }

 private:
  std::nullopt_t Fail(const char* why) {
    if (error_.empty()) {
      std::size_t line = 1, column = 1;
      for (std::size_t i = 0; i < at_ && i < text_.size(); ++i) {
        if (text_[i] == '\n') {
          ++line;
          column = 1;
        } else {
          ++column;
        }
      }
      error_ = "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + why;
    }
    return std::nullopt;
  }

  void SkipBlanks() noexcept {
    while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\n' || text_[at_] == '\r')) {
      ++at_;
    }
  }

  bool Take(char c) noexcept {
    SkipBlanks();
    if (at_ < text_.size() && text_[at_] == c) {
      ++at_;
      return true;
    }
    return false;
  }

  bool TakeWord(std::string_view word) noexcept {
    if (text_.substr(at_, word.size()) != word) return false;
    at_ += word.size();
    return true;
  }

  std::optional<Value> ParseValue(int depth) {
    if (depth > maxDepth) return Fail("nested too deeply");
    SkipBlanks();
    if (at_ >= text_.size()) return Fail("unexpected end of the text");
    const char c = text_[at_];
    if (c == '{') return ParseObject(depth);
    if (c == '[') return ParseArray(depth);
    if (c == '"') {
      std::optional<std::string> text = ParseString();
      if (!text) return std::nullopt;
      return MakeString(std::move(*text));
    }
    if (TakeWord("true")) return Value{true};
    if (TakeWord("false")) return Value{false};
    if (TakeWord("null")) return Value{nullptr};
    if (c == '-' || (c >= '0' && c <= '9')) return ParseNumber();
    return Fail("expected a value");
  }

  std::optional<Value> ParseObject(int depth) {
    ++at_;
    Object members;
    if (Take('}')) return Value{std::move(members)};
    do {
      SkipBlanks();
      if (at_ >= text_.size() || text_[at_] != '"') return Fail("expected a member name in quotes");
      std::optional<std::string> name = ParseString();
      if (!name) return std::nullopt;
      if (!Take(':')) return Fail("expected ':'");
      std::optional<Value> value = ParseValue(depth + 1);
      if (!value) return std::nullopt;
      members.emplace_back(std::move(*name), std::move(*value));
    } while (Take(','));
    if (!Take('}')) return Fail("expected ',' or '}'");
    return Value{std::move(members)};
  }

  std::optional<Value> ParseArray(int depth) {
    ++at_;
    Array items;
    if (Take(']')) return Value{std::move(items)};
    do {
      std::optional<Value> value = ParseValue(depth + 1);
      if (!value) return std::nullopt;
      items.push_back(std::move(*value));
    } while (Take(','));
    if (!Take(']')) return Fail("expected ',' or ']'");
    return Value{std::move(items)};
  }

  std::optional<Value> ParseNumber() {
    const std::size_t start = at_;
    if (text_[at_] == '-') ++at_;
    const auto digits = [&] {
      const std::size_t from = at_;
      while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9') ++at_;
      return at_ - from;
    };
    const std::size_t whole = digits();
    if (whole == 0) return Fail("expected digits");
    if (whole > 1 && text_[at_ - whole] == '0') return Fail("a number may not begin with 0");
    bool integral = true;
    if (at_ < text_.size() && text_[at_] == '.') {
      ++at_;
      integral = false;
      if (digits() == 0) return Fail("expected digits after '.'");
    }
    if (at_ < text_.size() && (text_[at_] == 'e' || text_[at_] == 'E')) {
      ++at_;
      integral = false;
      if (at_ < text_.size() && (text_[at_] == '+' || text_[at_] == '-')) ++at_;
      if (digits() == 0) return Fail("expected digits in the exponent");
    }
    const std::string_view number = text_.substr(start, at_ - start);
    Value::Number result;
    std::from_chars(number.data(), number.data() + number.size(), result.real);
    if (integral) {
      std::int64_t integer = 0;
      const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), integer);
      if (error == std::errc() && end == number.data() + number.size()) result.integer = integer;
    }
    return Value{result};
  }

  // Four hexadecimal digits of a \u escape.
  std::optional<std::uint32_t> Hex4() {
    if (at_ + 4 > text_.size()) return std::nullopt;
    std::uint32_t value = 0;
    const auto [end, error] = std::from_chars(text_.data() + at_, text_.data() + at_ + 4, value, 16);
    if (error != std::errc() || end != text_.data() + at_ + 4) return std::nullopt;
    at_ += 4;
    return value;
  }

  static void AppendUtf8(std::string& out, std::uint32_t code) {
    if (code < 0x80) {
      out += static_cast<char>(code);
    } else if (code < 0x800) {
      out += static_cast<char>(0xC0 | code >> 6);
      out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
      out += static_cast<char>(0xE0 | code >> 12);
      out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
      out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | code >> 18);
      out += static_cast<char>(0x80 | (code >> 12 & 0x3F));
      out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
      out += static_cast<char>(0x80 | (code & 0x3F));
    }
  }

  // The length of the valid UTF-8 sequence at `at_`, or 0.
  std::size_t Utf8Length() const noexcept {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text_[i]); };
    const unsigned char lead = byte(at_);
    std::size_t length = 0;
    std::uint32_t minimum = 0;
    if (lead >= 0xC2 && lead <= 0xDF) length = 2, minimum = 0x80;
    else if (lead >= 0xE0 && lead <= 0xEF) length = 3, minimum = 0x800;
    else if (lead >= 0xF0 && lead <= 0xF4) length = 4, minimum = 0x10000;
    else return 0;
    if (at_ + length > text_.size()) return 0;
    std::uint32_t code = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
      if ((byte(at_ + i) & 0xC0) != 0x80) return 0;
      code = code << 6 | (byte(at_ + i) & 0x3F);
    }
    if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return length;
  }

  std::optional<std::string> ParseString() {
    ++at_;
    std::string out;
    while (at_ < text_.size()) {
      const auto c = static_cast<unsigned char>(text_[at_]);
      if (c == '"') {
        ++at_;
        return out;
      }
      if (c < 0x20) return Fail("a control character inside a text");
      if (c >= 0x80) {
        const std::size_t length = Utf8Length();
        if (length == 0) return Fail("a text that is not valid UTF-8");
        out.append(text_.substr(at_, length));
        at_ += length;
        continue;
      }
      ++at_;
      if (c != '\\') {
        out += static_cast<char>(c);
        continue;
      }
      if (at_ >= text_.size()) break;
      const char escape = text_[at_++];
      switch (escape) {
        case '"': out += '"'; break;
        case '\\': out += '\\'; break;
        case '/': out += '/'; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'u': {
          std::optional<std::uint32_t> code = Hex4();
          if (!code) return Fail("expected four hexadecimal digits after \\u");
          if (*code >= 0xDC00 && *code <= 0xDFFF) return Fail("a lone low surrogate");
          if (*code >= 0xD800 && *code <= 0xDBFF) {
            if (!TakeWord("\\u")) return Fail("a high surrogate without its low one");
            std::optional<std::uint32_t> low = Hex4();
            if (!low || *low < 0xDC00 || *low > 0xDFFF) return Fail("a high surrogate without its low one");
            *code = 0x10000 + ((*code - 0xD800) << 10) + (*low - 0xDC00);
          }
          AppendUtf8(out, *code);
          break;
        }
        default:
          return Fail("an unknown escape");
      }
    }
    return Fail("a text without its closing quote");
  }

  std::string_view text_;
  std::size_t at_ = 0;
  std::string error_;
};

void WriteString(std::string& out, const std::string& text) {
  out += '"';
  for (const char c : text) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          char escape[8];
          std::snprintf(escape, sizeof escape, "\\u%04X", static_cast<unsigned>(c));
          out += escape;
        } else {
          out += c;
        }
    }
  }
  out += '"';
}

// Whether the value is written on one line: numbers, texts, and arrays of them.
bool IsFlat(const Value& value) {
  if (const Array* array = value.AsArray()) {
    for (const Value& item : *array) {
      if (item.AsArray() != nullptr || item.AsObject() != nullptr) return false;
    }
  }
  return value.AsObject() == nullptr;
}

void WriteValue(std::string& out, const Value& value, int indent) {
  const std::string inner(static_cast<std::size_t>(indent + 2), ' ');
  const std::string outer(static_cast<std::size_t>(indent), ' ');
  if (std::holds_alternative<std::nullptr_t>(value.data)) {
    out += "null";
  } else if (const bool* flag = std::get_if<bool>(&value.data)) {
    out += *flag ? "true" : "false";
  } else if (const Value::Number* number = std::get_if<Value::Number>(&value.data)) {
    if (number->integer) {
      out += std::to_string(*number->integer);
    } else {
      char text[32];
      std::snprintf(text, sizeof text, "%.17g", std::isfinite(number->real) ? number->real : 0.0);
      out += text;
      // A number read with a fraction or an exponent stays one that is not an
      // integer when it is read again.
      if (std::strpbrk(text, ".eE") == nullptr) out += ".0";
    }
  } else if (const std::string* text = value.AsString()) {
    WriteString(out, *text);
  } else if (const Array* array = value.AsArray()) {
    const bool flat = IsFlat(value);
    out += '[';
    for (std::size_t i = 0; i < array->size(); ++i) {
      out += i == 0 ? "" : ",";
      out += flat ? (i == 0 ? "" : " ") : "\n" + inner;
      WriteValue(out, (*array)[i], indent + 2);
    }
    out += flat || array->empty() ? "]" : "\n" + outer + "]";
  } else if (const Object* object = value.AsObject()) {
    out += '{';
    for (std::size_t i = 0; i < object->size(); ++i) {
      out += i == 0 ? "\n" : ",\n";
      out += inner;
      WriteString(out, (*object)[i].first);
      out += ": ";
      WriteValue(out, (*object)[i].second, indent + 2);
    }
    out += object->empty() ? "}" : "\n" + outer + "}";
  }
}

}  // namespace

Value MakeString(std::string text) { return Value{std::move(text)}; }

Value MakeInteger(std::int64_t value) { return Value{Value::Number{static_cast<double>(value), value}}; }

std::optional<Value> Parse(std::string_view text, std::string& error) { return Parser(text).Document(error); }

std::string Write(const Value& value) {
  std::string out;
  WriteValue(out, value, 0);
  return out;
}

}  // namespace json
