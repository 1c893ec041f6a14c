/*
 * Turns a JSON text into a tree of values, writes such a tree back as compact text and picks
 * single values out by a dotted path. Parser descends recursively: Value looks at the next
 * character and hands over to the method for that kind, and arrays and objects call Value again
 * for their contents. A failure at any depth travels up as std::nullopt, so no partial tree gets
 * out. Follow then walks a finished tree one step at a time.
 */
#include "tests/window/scenario/MiniJson.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace scenario {

namespace {

// All methods share the cursor at_ and leave it just past what they read. It is not put back after
// a failure, so a parser serves one Document call. The text is viewed, not copied, and must
// outlive the parser.
class Parser {
 public:
  explicit Parser(std::string_view text) : text_(text) {}

  std::optional<JsonValue> Document() {
    auto value = Value();
    Skip();
    // Only blanks may follow the value: for "1 2" the cursor stops at 2 of 3 and the whole text is
    // refused.
    if (!value || at_ != text_.size()) return std::nullopt;
    return value;
  }

 private:
  void Skip() {
    while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\n' || text_[at_] == '\r' || text_[at_] == '\t'))
      ++at_;
  }
  // Moves on only when c is there, so after a false the caller can try another character, as Array
  // does with a comma and then a closing bracket.
  bool Take(char c) {
    Skip();
    if (at_ < text_.size() && text_[at_] == c) {
      ++at_;
      return true;
    }
    return false;
  }
  bool Word(std::string_view word) {
    // substr stops at the end of the text, so a remainder shorter than the word compares unequal.
    if (text_.substr(at_, word.size()) != word) return false;
    at_ += word.size();
    return true;
  }

  std::optional<std::string> String() {
    if (!Take('"')) return std::nullopt;
    std::string out;
    while (at_ < text_.size()) {
      const char c = text_[at_++];
      if (c == '"') return out;
      if (c != '\\') {
        out.push_back(c);
        continue;
      }
      if (at_ >= text_.size()) return std::nullopt;
      const char e = text_[at_++];
      switch (e) {
        case '"': case '\\': case '/': out.push_back(e); break;
        case 'n': out.push_back('\n'); break;
        case 't': out.push_back('\t'); break;
        case 'r': out.push_back('\r'); break;
        case 'b': out.push_back('\b'); break;
        case 'f': out.push_back('\f'); break;
        case 'u': {
          if (at_ + 4 > text_.size()) return std::nullopt;
          unsigned code = 0;
          const auto result = std::from_chars(text_.data() + at_, text_.data() + at_ + 4, code, 16);
          // from_chars stops at the first character that is no hex digit, so any end short of four
          // digits is refused. The digits 000a give a line feed.
          if (result.ptr != text_.data() + at_ + 4) return std::nullopt;
          at_ += 4;
          // The state escapes only control characters this way.
          out.push_back(static_cast<char>(code));
          break;
        }
        default: return std::nullopt;
      }
    }
    return std::nullopt;
  }

  std::optional<JsonValue> Value() {
    Skip();
    if (at_ >= text_.size()) return std::nullopt;
    const char c = text_[at_];
    if (c == '{') return Object();
    if (c == '[') return Array();
    if (c == '"') {
      auto s = String();
      if (!s) return std::nullopt;
      return JsonValue{*s};
    }
    if (Word("true")) return JsonValue{true};
    if (Word("false")) return JsonValue{false};
    if (Word("null")) return JsonValue{nullptr};
    return Number();
  }

  std::optional<JsonValue> Number() {
    char* end = nullptr;
    // strtod needs a terminating null, which a view does not promise, hence the copy. How far it
    // got tells how many characters to consume; none means there is no number here.
    const std::string copy(text_.substr(at_));
    const double value = std::strtod(copy.c_str(), &end);
    const auto used = static_cast<std::size_t>(end - copy.c_str());
    if (used == 0) return std::nullopt;
    at_ += used;
    return JsonValue{value};
  }

  std::optional<JsonValue> Array() {
    Take('[');
    auto array = std::make_shared<JsonArray>();
    // The empty array is settled first because the loop demands an element. That is also why
    // "[1,]" fails: after the comma, Value finds no value at the bracket.
    if (Take(']')) return JsonValue{array};
    do {
      auto element = Value();
      if (!element) return std::nullopt;
      array->push_back(*element);
    } while (Take(','));
    if (!Take(']')) return std::nullopt;
    return JsonValue{array};
  }

  std::optional<JsonValue> Object() {
    Take('{');
    auto object = std::make_shared<JsonObject>();
    if (Take('}')) return JsonValue{object};
    do {
      Skip();
      auto key = String();
      if (!key || !Take(':')) return std::nullopt;
      // A repeated key keeps its last value: {"a":1,"a":2} holds 2.
      auto member = Value();
      if (!member) return std::nullopt;
      (*object)[*key] = *member;
    } while (Take(','));
    if (!Take('}')) return std::nullopt;
    return JsonValue{object};
  }

  std::string_view text_;
  std::size_t at_ = 0;
};

std::string Quote(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') out.push_back('\\');
    out.push_back(c);
  }
  return out + "\"";
}

// Strings lose their quotes here so that a path can say ?name=OK. Other kinds match as Text writes
// them.
std::string Plain(const JsonValue& value) {
  if (const auto* text = std::get_if<std::string>(&value.value)) return *text;
  return value.Text();
}

}  // namespace

// Null means that the value is of another kind; an empty array gives a valid pointer. The array
// stays owned by the shared_ptr, so the pointer must not outlive the values that hold it.
const JsonArray* JsonValue::Array() const {
  const auto* array = std::get_if<std::shared_ptr<JsonArray>>(&value);
  return array != nullptr ? array->get() : nullptr;
}

const JsonObject* JsonValue::Object() const {
  const auto* object = std::get_if<std::shared_ptr<JsonObject>>(&value);
  return object != nullptr ? object->get() : nullptr;
}

std::string JsonValue::Text() const {
  if (std::holds_alternative<std::nullptr_t>(value)) return "null";
  if (const auto* flag = std::get_if<bool>(&value)) return *flag ? "true" : "false";
  if (const auto* number = std::get_if<double>(&value)) {
    char buffer[64];
    // Without a precision, to_chars writes the shortest form that reads back as the same double:
    // 3.0 becomes 3. That fits easily in 64 characters.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, *number);
    return std::string(buffer, result.ptr);
  }
  if (const auto* text = std::get_if<std::string>(&value)) return Quote(*text);
  std::string out;
  if (const JsonArray* array = Array()) {
    out = "[";
    for (std::size_t i = 0; i < array->size(); ++i) {
      if (i != 0) out += ',';
      out += (*array)[i].Text();
    }
    return out + "]";
  }
  out = "{";
  bool first = true;
  // The five other kinds have returned by now, so Object() is not null.
  for (const auto& [key, member] : *Object()) {
    if (!first) out += ',';
    out += Quote(key);
    out += ':';
    out += member.Text();
    first = false;
  }
  return out + "}";
}

std::optional<JsonValue> ParseJson(std::string_view text) { return Parser(text).Document(); }

std::optional<JsonValue> Follow(const JsonValue& root, std::string_view path) {
  // Copying a value shares its array or object instead of duplicating it. root keeps the whole
  // tree alive while current is overwritten with one of its own elements. An empty path returns
  // root itself.
  JsonValue current = root;
  while (!path.empty()) {
    const std::size_t dot = path.find('.');
    const std::string_view step = path.substr(0, dot);
    // Without a dot the step is all that is left, and emptying the path ends the loop.
    path = dot == std::string_view::npos ? std::string_view{} : path.substr(dot + 1);
    if (const JsonArray* array = current.Array()) {
      if (step == "length") {
        current = JsonValue{static_cast<double>(array->size())};
        continue;
      }
      // For ?id=5 the key is id and the wanted text 5. The wanted text may hold another equals
      // sign but no dot, since the path was split at dots first.
      if (!step.empty() && step[0] == '?') {
        const std::size_t equals = step.find('=');
        if (equals == std::string_view::npos) return std::nullopt;
        const std::string key(step.substr(1, equals - 1));
        const std::string wanted(step.substr(equals + 1));
        const JsonValue* found = nullptr;
        for (const JsonValue& element : *array) {
          const JsonObject* object = element.Object();
          if (object == nullptr) continue;
          const auto member = object->find(key);
          if (member != object->end() && Plain(member->second) == wanted) {
            found = &element;
            break;
          }
        }
        if (found == nullptr) return std::nullopt;
        current = *found;
        continue;
      }
      std::size_t index = 0;
      const auto result = std::from_chars(step.data(), step.data() + step.size(), index);
      // Parsing has to reach the end of the step, so "1x" is refused, as is an index equal to the
      // size.
      if (result.ptr != step.data() + step.size() || index >= array->size()) return std::nullopt;
      current = (*array)[index];
      continue;
    }
    const JsonObject* object = current.Object();
    if (object == nullptr) return std::nullopt;
    const auto member = object->find(std::string(step));
    if (member == object->end()) return std::nullopt;
    current = member->second;
  }
  return current;
}

}  // namespace scenario
