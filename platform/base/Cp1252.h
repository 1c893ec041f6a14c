#pragma once
// Windows-1252, the character set of every text the player keeps, against the
// Unicode of the desktop, of scripts and of exported files.
//
// The code page leaves five bytes undefined: 0x81, 0x8D, 0x8F, 0x90 and 0x9D.
// A caller picks what becomes of them:
// - Strict: they read as U+FFFD, and only characters the code page defines
//   are written back; U+0081 and U+FFFD are refused like any other.
// - RoundTrip: they read as the C1 controls of the same number (U+0081 ...)
//   and those go back to the same bytes, so that any bytes come back unchanged.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace base {

enum class Cp1252Mode : std::uint8_t { Strict, RoundTrip };

inline constexpr char32_t replacementCharacter = 0xFFFD;

// The character of one byte.
[[nodiscard]] char32_t UnicodeFromCp1252(std::uint8_t byte, Cp1252Mode mode) noexcept;
// The byte of one character; nullopt when the code page (in `mode`) lacks it.
[[nodiscard]] std::optional<std::uint8_t> Cp1252FromUnicode(char32_t character, Cp1252Mode mode) noexcept;

// Windows-1252 bytes as UTF-8. Every byte gives a character, so nothing fails.
[[nodiscard]] std::string Utf8FromCp1252(std::string_view bytes, Cp1252Mode mode);

// One piece of UTF-8 that has no Windows-1252 byte.
struct Cp1252Refusal {
  std::size_t offset = 0;  // where it begins in the UTF-8 text
  // The character the code page lacks; nullopt for a byte that begins no
  // well-formed UTF-8 sequence (a bad lead byte, a missing or bad
  // continuation, an overlong form, a surrogate, beyond U+10FFFF).
  std::optional<char32_t> character;
};

struct Cp1252Text {
  std::string bytes;                   // the characters the code page has
  std::vector<Cp1252Refusal> refused;  // in the order of the text
  [[nodiscard]] bool Complete() const noexcept { return refused.empty(); }
};

// UTF-8 as Windows-1252. A character the code page lacks is left out and
// listed; so is every byte of a malformed sequence, one refusal a byte, and
// the decoding goes on at the next byte.
[[nodiscard]] Cp1252Text Cp1252FromUtf8(std::string_view utf8, Cp1252Mode mode);

}  // namespace base
