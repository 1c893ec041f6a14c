#include "platform/base/TimeText.h"

namespace base {

namespace {

void AppendTwoDigits(std::string& text, std::uint32_t value) {
  if (value < 10) text += '0';
  text += std::to_string(value);
}

// The decimal number of `digits`, or -1 when one is not a digit.
int Number(std::string_view digits) noexcept {
  int value = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') return -1;
    value = value * 10 + (c - '0');
  }
  return value;
}

}  // namespace

std::string TimeText(DiscTime time) {
  std::string text = std::to_string(time.minutes) + ":";
  AppendTwoDigits(text, time.seconds);
  text += '.';
  AppendTwoDigits(text, time.frames);
  return text;
}

std::optional<DiscTime> ParseTimeText(std::string_view text) noexcept {
  const std::size_t colon = text.find(':');
  if (colon == std::string_view::npos || colon == 0 || colon > 3 || text.size() != colon + 6 ||
      text[colon + 3] != '.') {
    return std::nullopt;
  }
  const int minutes = Number(text.substr(0, colon));
  const int seconds = Number(text.substr(colon + 1, 2));
  const int frames = Number(text.substr(colon + 4, 2));
  if (minutes < 0 || minutes > 255 || seconds < 0 || seconds > 59 || frames < 0 || frames >= 75) return std::nullopt;
  return DiscTime{static_cast<std::uint32_t>(minutes), static_cast<std::uint32_t>(seconds),
                  static_cast<std::uint32_t>(frames)};
}

}  // namespace base
