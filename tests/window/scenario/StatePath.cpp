/*
 * Walks nlohmann-json values by a dotted path and hands back a copy of what the path ends at.
 * Follow cuts off one step at a time and applies it to the current value: arrays go through
 * ArrayStep, objects look the step up as a member name, and other kinds of value end the walk. A
 * step that cannot be taken gives std::nullopt, while an empty path gives the root itself.
 */
#include "tests/window/scenario/StatePath.h"

#include <charconv>

namespace scenario {

namespace {

// Strings lose their quotes here, so "?id=7" matches both the number 7 and the string "7".
std::string Plain(const Json& value) {
  if (const auto* text = value.get_ptr<const std::string*>()) return *text;
  return JsonText(value);
}

// The first element of `array` whose member `key` is written `wanted`.
const Json* FindElement(const Json& array, const std::string& key, const std::string& wanted) {
  for (const Json& element : array) {
    if (!element.is_object()) continue;
    const auto member = element.find(key);
    if (member != element.end() && Plain(*member) == wanted) return &element;
  }
  return nullptr;
}

std::optional<Json> ArrayStep(const Json& array, std::string_view step) {
  if (step == "length") return Json(array.size());
  if (!step.empty() && step[0] == '?') {
    // The first '=' ends the key, so the wanted text may hold further '=' signs. It cannot hold a
    // dot, because Follow has already split there.
    const std::size_t equals = step.find('=');
    if (equals == std::string_view::npos) return std::nullopt;
    const std::string key(step.substr(1, equals - 1));
    const Json* found = FindElement(array, key, std::string(step.substr(equals + 1)));
    return found != nullptr ? std::optional<Json>(*found) : std::nullopt;
  }
  std::size_t index = 0;
  const auto result = std::from_chars(step.data(), step.data() + step.size(), index);
  // Parsing must reach the end of the step, which refuses "2x".
  if (result.ptr != step.data() + step.size() || index >= array.size()) return std::nullopt;
  return array[index];
}

}  // namespace

std::optional<Json> ParseJson(std::string_view text) {
  // The false turns exceptions off; bad input comes back as a discarded value instead.
  Json value = Json::parse(text, nullptr, false);
  if (value.is_discarded()) return std::nullopt;
  return value;
}

// With `replace`, invalid UTF-8 in a string is substituted rather than making dump throw.
std::string JsonText(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

std::optional<Json> Follow(const Json& root, std::string_view path) {
  Json current = root;
  while (!path.empty()) {
    const std::size_t dot = path.find('.');
    const std::string_view step = path.substr(0, dot);
    path = dot == std::string_view::npos ? std::string_view{} : path.substr(dot + 1);
    std::optional<Json> next;
    if (current.is_array()) {
      next = ArrayStep(current, step);
    } else if (current.is_object()) {
      const auto member = current.find(std::string(step));
      if (member != current.end()) next = *member;
    }
    if (!next) return std::nullopt;
    // `next` owns its own copy, so overwriting the container it came from is harmless.
    current = std::move(*next);
  }
  return current;
}

}  // namespace scenario
