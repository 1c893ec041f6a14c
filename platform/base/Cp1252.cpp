#include "platform/base/Cp1252.h"

#include <array>

namespace base {

namespace {

// The characters of the bytes 0x80 to 0x9F in RoundTrip mode, where the
// undefined bytes are C1 controls; every other byte is its own code point.
constexpr std::array<char32_t, 32> highCharacters = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

constexpr bool IsUndefined(char32_t highCharacter) noexcept { return highCharacter < 0xA0; }

// The code point at `at` and the length of its sequence; nullopt for a
// malformed sequence, whose length is then 1.
std::optional<char32_t> DecodeUtf8(std::string_view text, std::size_t at, std::size_t& length) noexcept {
  length = 1;
  const auto lead = static_cast<std::uint8_t>(text[at]);
  if (lead < 0x80) return lead;
  std::size_t count = 0;
  char32_t point = 0;
  char32_t least = 0;
  if ((lead & 0xE0) == 0xC0) {
    count = 1, point = lead & 0x1F, least = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    count = 2, point = lead & 0x0F, least = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    count = 3, point = lead & 0x07, least = 0x10000;
  } else {
    return std::nullopt;
  }
  if (text.size() - at <= count) return std::nullopt;
  for (std::size_t index = 1; index <= count; ++index) {
    const auto next = static_cast<std::uint8_t>(text[at + index]);
    if ((next & 0xC0) != 0x80) return std::nullopt;
    point = (point << 6) | (next & 0x3F);
  }
  // The shortest form only: an overlong sequence could smuggle in a NUL.
  if (point < least || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return std::nullopt;
  length = count + 1;
  return point;
}

// Every character of the code page lies below U+10000: three bytes at most.
void AppendUtf8(std::string& out, char32_t point) {
  if (point < 0x80) {
    out += static_cast<char>(point);
  } else if (point < 0x800) {
    out += static_cast<char>(0xC0 | (point >> 6));
    out += static_cast<char>(0x80 | (point & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (point >> 12));
    out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (point & 0x3F));
  }
}

}  // namespace

char32_t UnicodeFromCp1252(std::uint8_t byte, Cp1252Mode mode) noexcept {
  if (byte < 0x80 || byte >= 0xA0) return byte;
  const char32_t character = highCharacters[byte - 0x80];
  return mode == Cp1252Mode::Strict && IsUndefined(character) ? replacementCharacter : character;
}

std::optional<std::uint8_t> Cp1252FromUnicode(char32_t character, Cp1252Mode mode) noexcept {
  if (character < 0x80 || (character >= 0xA0 && character <= 0xFF)) return static_cast<std::uint8_t>(character);
  for (std::size_t index = 0; index < highCharacters.size(); ++index) {
    if (highCharacters[index] != character) continue;
    if (mode == Cp1252Mode::Strict && IsUndefined(character)) return std::nullopt;
    return static_cast<std::uint8_t>(0x80 + index);
  }
  return std::nullopt;
}

std::string Utf8FromCp1252(std::string_view bytes, Cp1252Mode mode) {
  std::string out;
  out.reserve(bytes.size());
  for (const char byte : bytes) AppendUtf8(out, UnicodeFromCp1252(static_cast<std::uint8_t>(byte), mode));
  return out;
}

Cp1252Text Cp1252FromUtf8(std::string_view utf8, Cp1252Mode mode) {
  Cp1252Text result;
  result.bytes.reserve(utf8.size());
  for (std::size_t at = 0; at < utf8.size();) {
    std::size_t length = 1;
    const std::optional<char32_t> point = DecodeUtf8(utf8, at, length);
    const std::optional<std::uint8_t> byte = point ? Cp1252FromUnicode(*point, mode) : std::nullopt;
    if (byte) {
      result.bytes += static_cast<char>(*byte);
    } else {
      result.refused.push_back(Cp1252Refusal{at, point});
    }
    at += length;
  }
  return result;
}

}  // namespace base
