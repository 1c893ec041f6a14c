/*
 * Moves the player's options between the settings file and a Settings value. Reading fetches each
 * option but the position as short text and converts it strictly: a text must match its grammar to
 * the last character or the fallback is used. Writing puts plain decimals back, taking the
 * position from the window's rectangle.
 */
#include "window/Settings.h"

#include <charconv>
#include <string>

#include "library/DiscLibrary.h"
#include "platform/kernel/Profile.h"

namespace {

constexpr const char* section = "General";
constexpr int valueCapacity = 20;

std::string ReadText(const char* key, const char* defaultText, const std::string& path) {
  char buffer[valueCapacity];
  win::GetPrivateProfileString(section, key, defaultText, buffer, valueCapacity, path.c_str());
  return buffer;
}

std::string_view SkipBlanks(std::string_view text) noexcept {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  return text;
}

bool IsDigit(char c) noexcept { return c >= '0' && c <= '9'; }

// The length of the run of decimal digits at `at`.
std::size_t Digits(std::string_view text, std::size_t at) noexcept {
  std::size_t end = at;
  while (end < text.size() && IsDigit(text[end])) ++end;
  return end - at;
}

}  // namespace

std::string SettingsPath() { return ProgramDirectory() + "vantr.ini"; }

std::optional<double> RealFromText(std::string_view text) noexcept {
  text = SkipBlanks(text);
  std::size_t at = 0;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
  const std::size_t whole = Digits(text, at);
  at += whole;
  std::size_t fraction = 0;
  if (at < text.size() && text[at] == '.') {
    // Digits may be missing on one side of the point: "5." and ".5" both pass.
    fraction = Digits(text, at + 1);
    at += 1 + fraction;
  }
  // At least one digit is required, which turns away "." and also "inf" and "nan", words that
  // from_chars itself would accept.
  if (whole + fraction == 0) return std::nullopt;
  if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
    std::size_t exponent = at + 1;
    if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-')) ++exponent;
    const std::size_t digits = Digits(text, exponent);
    // An exponent mark needs digits after it, so "1e" and "1e+" are refused.
    if (digits == 0) return std::nullopt;
    at = exponent + digits;
  }
  if (at != text.size()) return std::nullopt;
  // from_chars reads the same grammar without the leading '+', and reads it
  // the same way in every locale.
  if (text.front() == '+') text.remove_prefix(1);
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // A number that fits the grammar can still fail here: "1e999" is out of range for a double.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<std::int32_t> IntegerFromText(std::string_view text) noexcept {
  text = SkipBlanks(text);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  int base = 10;
  // The sign comes before the "$": "-$10" gives -16, while "$-10" is refused below.
  if (!text.empty() && text.front() == '$') {
    base = 16;
    text.remove_prefix(1);
  }
  // Only digits of the base may follow: from_chars would take a sign or a
  // "0x" here, which the conversion does not.
  if (text.empty() || text.front() == '-' || text.front() == '+') return std::nullopt;
  std::uint64_t magnitude = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude, base);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  const std::int64_t value = negative ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
  // The magnitude is tested as well as the signed value because the cast can wrap:
  // 18446744073709551615 would turn into -1 and pass the range test. The second test separates the
  // signs at the edge: -2147483648 is accepted, 2147483648 is not.
  if (magnitude > 0x80000000u || value < INT32_MIN || value > INT32_MAX) return std::nullopt;
  return static_cast<std::int32_t>(value);
}

Settings ReadSettings(const std::string& path) {
  Settings settings;
  settings.gamma = RealFromText(ReadText("Gamma", "1.0", path)).value_or(1.0);
  // The text is compared, not converted, so "01" or "+1" leaves the option off.
  settings.onTop = ReadText("OnTop", "0", path) == "1" ? 1 : 0;
  settings.autoPlay = ReadText("AutoPlay", "0", path) == "1" ? 1 : 0;
  const auto lowBits = [](std::optional<std::int32_t> value) { return static_cast<std::uint32_t>(value.value_or(0)); };
  // Keeps only the low 8 bits, without clamping: "257" gives 1 and "-1" gives 255. TrackMode below
  // keeps the low 16 bits, so "65535" gives -1.
  settings.timeMode = static_cast<std::uint8_t>(lowBits(IntegerFromText(ReadText("TimeMode", "0", path))));
  settings.trackMode = static_cast<std::int16_t>(lowBits(IntegerFromText(ReadText("TrackMode", "0", path))));
  // The integer reader gives a 16-bit value, which is sign-extended.
  settings.openX = static_cast<std::int16_t>(win::GetPrivateProfileInt(section, "OpenX", 30, path.c_str()));
  settings.openY = static_cast<std::int16_t>(win::GetPrivateProfileInt(section, "OpenY", 30, path.c_str()));
  return settings;
}

void WriteSettings(const Settings& settings, const win::RECT& windowRect, const std::string& path) {
  const auto write = [&](const char* key, long long value) {
    (void)win::WritePrivateProfileString(section, key, std::to_string(value).c_str(), path.c_str());
  };
  write("AutoPlay", settings.autoPlay);
  write("OnTop", settings.onTop);
  write("TimeMode", settings.timeMode);
  write("TrackMode", settings.trackMode);
  // The openX and openY of the settings are not used here; the rectangle tells where the window is
  // now.
  write("OpenX", windowRect.left);
  write("OpenY", windowRect.top);
}
