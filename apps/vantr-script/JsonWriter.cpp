/*
 * Builds JSON by appending to one string, with the single flag needComma_ telling whether the next
 * value needs a comma before it. Values and opening brackets go through Separate, while closing
 * brackets and Key set the flag directly, so no stack of open levels is kept. The caller keeps the
 * nesting right and writes a Key before each member's value.
 */
#include "apps/vantr-script/JsonWriter.h"

#include <charconv>
#include <cmath>

#include "platform/base/Cp1252.h"

namespace script {

void JsonWriter::Separate() {
  if (needComma_) {
    text_.push_back(',');
  }
  needComma_ = true;
}

JsonWriter& JsonWriter::BeginObject() {
  Separate();
  text_.push_back('{');
  needComma_ = false;
  return *this;
}

JsonWriter& JsonWriter::EndObject() {
  text_.push_back('}');
  // The closed object is itself a value of the level around it, so what follows needs a comma even
  // if the object was empty.
  needComma_ = true;
  return *this;
}

JsonWriter& JsonWriter::BeginArray() {
  Separate();
  text_.push_back('[');
  needComma_ = false;
  return *this;
}

JsonWriter& JsonWriter::EndArray() {
  text_.push_back(']');
  needComma_ = true;
  return *this;
}

JsonWriter& JsonWriter::Key(std::string_view name) {
  String(name);
  text_.push_back(':');
  // String has set the flag for the name; left so, the value would get a comma after the colon.
  needComma_ = false;
  return *this;
}

JsonWriter& JsonWriter::String(std::string_view cp1252) {
  Separate();
  text_.push_back('"');
  for (const char c : base::Utf8FromCp1252(cp1252, base::Cp1252Mode::Strict)) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      text_.push_back('\\');
      text_.push_back(c);
    } else if (byte < 0x20) {
      constexpr char kHex[] = "0123456789abcdef";
      text_ += "\\u00";
      text_.push_back(kHex[byte >> 4]);
      text_.push_back(kHex[byte & 0xF]);
    } else {
      text_.push_back(c);
    }
  }
  text_.push_back('"');
  return *this;
}

JsonWriter& JsonWriter::Number(std::int64_t value) {
  Separate();
  text_ += std::to_string(value);
  return *this;
}

JsonWriter& JsonWriter::Real(double value) {
  // Tested before Separate, because Null calls it too and a second call would add a stray comma.
  if (!std::isfinite(value)) {
    return Null();
  }
  Separate();
  char buffer[64];
  // std::to_chars writes no terminating NUL, so result.ptr marks the end.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  text_.append(buffer, result.ptr);
  return *this;
}

JsonWriter& JsonWriter::Bool(bool value) {
  Separate();
  text_ += value ? "true" : "false";
  return *this;
}

JsonWriter& JsonWriter::Null() {
  Separate();
  text_ += "null";
  return *this;
}

JsonWriter& JsonWriter::OptionalNumber(std::optional<std::int64_t> value) {
  return value ? Number(*value) : Null();
}

}  // namespace script
