#pragma once
// The player's options and window position, kept in section "General" of the
// settings file "vantr.ini" in the program directory. Read once while the
// player window is made, written once at shutdown; in between they live only
// in memory.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Types.h"

struct Settings {
  double gamma = 1.0;          // brightness factor of the palettes and the text colour
  std::uint8_t onTop = 0;      // 0 or 1: keep the windows above all others
  std::uint8_t autoPlay = 0;   // 0 or 1: play a new disc at once
  std::uint8_t timeMode = 0;   // TimeMode 0..3, taken as stored
  std::int16_t trackMode = 0;  // TrackMode 0 normal, 1 random, 2 programmed, taken as stored
  std::int32_t openX = 30;     // the player window's top-left corner at start-up
  std::int32_t openY = 30;
};

// The settings file: the program directory followed by "vantr.ini".
[[nodiscard]] std::string SettingsPath();

// Reads "Gamma", "OnTop", "AutoPlay", "TimeMode", "TrackMode", "OpenX" and
// "OpenY" in this order from the file `path`. A missing file, section or key
// gives the defaults of Settings; a value that does not convert gives 1.0 for
// "Gamma" and 0 for the others. Each text is read into 20 characters, so at
// most its first 19 count.
[[nodiscard]] Settings ReadSettings(const std::string& path);

// Writes "AutoPlay", "OnTop", "TimeMode", "TrackMode" and then the left and
// top edges of `windowRect` (the window's rectangle on the screen) as "OpenX"
// and "OpenY", in this order, as plain decimal. "Gamma" and every other key of
// the file stay as they were. A failure to write is not reported.
void WriteSettings(const Settings& settings, const win::RECT& windowRect, const std::string& path);

// The real-number conversion of "Gamma": leading blanks, then exactly one
// decimal number (optional sign, digits with an optional fraction, optional
// exponent) and nothing after it; nullopt otherwise or beyond the range of a
// double.
[[nodiscard]] std::optional<double> RealFromText(std::string_view text) noexcept;

// The integer conversion of "TimeMode" and "TrackMode": leading blanks, an
// optional sign, then decimal digits or "$" and hexadecimal digits, and
// nothing after them; nullopt otherwise or beyond the signed 32-bit range.
[[nodiscard]] std::optional<std::int32_t> IntegerFromText(std::string_view text) noexcept;
