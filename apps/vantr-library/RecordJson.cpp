#include "apps/vantr-library/RecordJson.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>

#include "platform/base/Cp1252.h"
#include "platform/base/TimeText.h"

namespace {

// The Windows-1252 form of `value` (a JSON text) into `destination`, at most
// `capacity` bytes.
bool PutText(const json::Value& value, const char* what, char* destination, std::size_t capacity, std::string& error) {
  const std::string* text = value.get_ptr<const std::string*>();
  if (text == nullptr) {
    error = std::string(what) + " is not a text";
    return false;
  }
  // The round trip keeps the five undefined bytes, which export writes as
  // U+0081 and so on.
  const base::Cp1252Text bytes = base::Cp1252FromUtf8(*text, base::Cp1252Mode::RoundTrip);
  if (!bytes.Complete()) {
    // The JSON reader takes only well-formed UTF-8, so every refusal is a
    // character.
    const char32_t bad = bytes.refused.front().character.value_or(base::replacementCharacter);
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(bad));
    error = std::string(what) + " has the character " + code + ", which Windows-1252 lacks";
    return false;
  }
  if (bytes.bytes.find('\0') != std::string::npos) {
    error = std::string(what) + " has a NUL character";
    return false;
  }
  if (bytes.bytes.size() > capacity) {
    error = std::string(what) + " is " + std::to_string(bytes.bytes.size()) + " characters long, more than " +
            std::to_string(capacity);
    return false;
  }
  std::memcpy(destination, bytes.bytes.data(), bytes.bytes.size());
  return true;
}

const json::Value* ArrayOf(const json::Value& value, const char* what, std::size_t size, std::string& error) {
  const json::Value* array = value.is_array() ? &value : nullptr;
  if (array == nullptr) {
    error = std::string(what) + " is not an array";
  } else if (size != SIZE_MAX && array->size() != size) {
    error = std::string(what) + " has " + std::to_string(array->size()) + " entries, not trackCount (" +
            std::to_string(size) + ")";
    array = nullptr;
  }
  return array;
}

// A number written without fraction or exponent that fits 64 signed bits.
std::optional<std::int64_t> IntegerOf(const json::Value& value) noexcept {
  if (const auto* integer = value.get_ptr<const json::Value::number_integer_t*>()) return *integer;
  const auto* whole = value.get_ptr<const json::Value::number_unsigned_t*>();
  if (whole != nullptr && *whole <= static_cast<std::uint64_t>(INT64_MAX)) return static_cast<std::int64_t>(*whole);
  return std::nullopt;
}

bool PutTime(const json::Value& value, const std::string& what, MsfTime& time, std::string& error) {
  const std::string* text = value.get_ptr<const std::string*>();
  const std::optional<MsfTime> parsed = text != nullptr ? MsfFromText(*text) : std::nullopt;
  if (!parsed) {
    error = what + " is not a time M:SS.FF (seconds below 60, frames below 75)";
    return false;
  }
  time = *parsed;
  return true;
}

const json::Value* Member(const json::Value& object, std::string_view name) {
  const auto found = object.find(name);
  return found != object.end() ? &*found : nullptr;
}

}  // namespace

std::string MsfText(MsfTime time) { return base::TimeText(base::DiscTime::FromMsf(time)); }

std::optional<MsfTime> MsfFromText(std::string_view text) noexcept {
  const std::optional<base::DiscTime> time = base::ParseTimeText(text);
  if (!time) return std::nullopt;
  return time->Msf();
}

MsfTime SumOfLengths(const std::vector<MsfTime>& lengths) noexcept {
  std::uint64_t frames = 0;
  for (const MsfTime length : lengths) frames += base::DiscTime::FromMsf(length).TotalFrames();
  if (frames > base::DiscTime{255, 59, 74}.TotalFrames()) return base::DiscTime{255, 59, 74}.Msf();
  return base::DiscTime::FromFrames(static_cast<std::uint32_t>(frames)).Msf();
}

json::Value RecordToJson(const DiscRecord& record) {
  const auto tracks = static_cast<std::size_t>(std::clamp(record.trackCount, 0, maxTracks));
  json::Value lengths = json::Value::array(), names = json::Value::array(), order = json::Value::array();
  for (std::size_t k = 0; k < tracks; ++k) {
    lengths.push_back(MsfText(record.trackLengths[k]));
    names.push_back(base::Utf8FromCp1252(record.trackNames[k].data(), base::Cp1252Mode::RoundTrip));
    order.push_back(record.playOrder[k]);
  }
  // The order ends at its first 0; what a record holds after it is not part of it.
  for (std::size_t k = 0, ended = 0; k < tracks; ++k) {
    if (record.playOrder[k] == 0) ended = 1;
    if (ended != 0) order[k] = 0;
  }
  json::Value object = json::Value::object();
  object["title"] = base::Utf8FromCp1252(record.title.data(), base::Cp1252Mode::RoundTrip);
  object["trackCount"] = record.trackCount;
  object["discLength"] = MsfText(record.discLength);
  object["trackLengths"] = std::move(lengths);
  object["trackNames"] = std::move(names);
  object["playOrder"] = std::move(order);
  return object;
}

std::optional<DiscRecord> RecordFromJson(const json::Value& value, std::string& error) {
  if (!value.is_object()) {
    error = "a record is not an object";
    return std::nullopt;
  }
  const json::Value* object = &value;
  for (const auto& member : value.items()) {
    static constexpr const char* known[] = {"title",        "trackCount", "discLength",
                                            "trackLengths", "trackNames", "playOrder"};
    const std::string& key = member.key();
    if (std::none_of(std::begin(known), std::end(known), [&](const char* name) { return key == name; })) {
      error = "unknown member \"" + key + "\"";
      return std::nullopt;
    }
  }
  DiscRecord record{};
  const json::Value* lengthsValue = Member(*object, "trackLengths");
  if (lengthsValue == nullptr) {
    error = "trackLengths is missing";
    return std::nullopt;
  }
  const json::Value* lengths = ArrayOf(*lengthsValue, "trackLengths", SIZE_MAX, error);
  if (lengths == nullptr) return std::nullopt;
  if (lengths->size() > static_cast<std::size_t>(maxTracks)) {
    error = "trackLengths has " + std::to_string(lengths->size()) + " entries, more than 90";
    return std::nullopt;
  }
  record.trackCount = static_cast<std::int32_t>(lengths->size());
  const json::Value* count = Member(*object, "trackCount");
  if (count != nullptr && IntegerOf(*count) != record.trackCount) {
    error = "trackCount does not match the " + std::to_string(record.trackCount) + " trackLengths";
    return std::nullopt;
  }
  std::vector<MsfTime> times;
  for (std::size_t k = 0; k < lengths->size(); ++k) {
    if (!PutTime((*lengths)[k], "trackLengths entry " + std::to_string(k + 1), record.trackLengths[k], error)) {
      return std::nullopt;
    }
    times.push_back(record.trackLengths[k]);
  }
  record.discLength = SumOfLengths(times);
  if (const json::Value* length = Member(*object, "discLength"); length != nullptr) {
    if (!PutTime(*length, "discLength", record.discLength, error)) return std::nullopt;
  }
  if (const json::Value* title = Member(*object, "title"); title != nullptr) {
    if (!PutText(*title, "title", record.title.data(), maxTitleLength, error)) return std::nullopt;
  }
  const auto tracks = static_cast<std::size_t>(record.trackCount);
  if (const json::Value* namesValue = Member(*object, "trackNames"); namesValue != nullptr) {
    const json::Value* names = ArrayOf(*namesValue, "trackNames", tracks, error);
    if (names == nullptr) return std::nullopt;
    for (std::size_t k = 0; k < tracks; ++k) {
      const std::string what = "trackNames entry " + std::to_string(k + 1);
      if (!PutText((*names)[k], what.c_str(), record.trackNames[k].data(), maxNameLength, error)) return std::nullopt;
    }
  }
  if (const json::Value* orderValue = Member(*object, "playOrder"); orderValue != nullptr) {
    const json::Value* order = ArrayOf(*orderValue, "playOrder", tracks, error);
    if (order == nullptr) return std::nullopt;
    for (std::size_t k = 0; k < tracks; ++k) {
      const std::optional<std::int64_t> entry = IntegerOf((*order)[k]);
      if (!entry || *entry < 0 || *entry > 255) {
        error = "playOrder entry " + std::to_string(k + 1) + " is not a whole number from 0 to 255";
        return std::nullopt;
      }
      record.playOrder[k] = static_cast<std::uint8_t>(*entry);
    }
  }
  return record;
}
