#pragma once
// A writer of compact JSON on one line. Texts given to String are Windows-1252
// bytes (the system's character set) and come out as UTF-8 with the escapes
// JSON needs.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace script {

class JsonWriter {
 public:
  JsonWriter& BeginObject();
  JsonWriter& EndObject();
  JsonWriter& BeginArray();
  JsonWriter& EndArray();
  // The name of the next member of the object being written.
  JsonWriter& Key(std::string_view name);

  JsonWriter& String(std::string_view cp1252);
  JsonWriter& Number(std::int64_t value);
  // A real number in its shortest exact form; null when it is not finite.
  JsonWriter& Real(double value);
  JsonWriter& Bool(bool value);
  JsonWriter& Null();

  // A value when there is one, null otherwise.
  JsonWriter& OptionalNumber(std::optional<std::int64_t> value);

  [[nodiscard]] const std::string& Text() const noexcept { return text_; }

 private:
  void Separate();
  std::string text_;
  bool needComma_ = false;
};

}  // namespace script
