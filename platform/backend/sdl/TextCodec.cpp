/*
 * Converts between UTF-8 and Windows-1252 one character at a time. Into the code page, Convert
 * runs Decode and then Encode at each position and counts what either refuses; its two public
 * callers differ only in whether control characters are dropped. The other way, each byte's code
 * point goes through AppendUtf8.
 */
#include "platform/backend/sdl/TextCodec.h"

#include <array>
#include <cstdint>
#include <optional>

#include "platform/gdi/Cp1252.h"

namespace win::sdl {

namespace {

constexpr std::uint32_t kReplacement = 0xFFFD;

// The code point at `at` and the length of its sequence; none for a malformed
// sequence (bad lead byte, missing or bad continuation, overlong form,
// surrogate or beyond U+10FFFF). `length` is then 1: one byte is refused.
std::optional<std::uint32_t> Decode(std::string_view text, std::size_t at, std::size_t& length) noexcept {
  length = 1;
  const auto lead = static_cast<std::uint8_t>(text[at]);
  if (lead < 0x80) return lead;
  std::size_t count = 0;
  std::uint32_t point = 0;
  // The smallest code point that needs this length: C0 80 decodes to 0, below 0x80, and is refused
  // as overlong.
  std::uint32_t least = 0;
  if ((lead & 0xE0) == 0xC0) {
    count = 1, point = lead & 0x1F, least = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    count = 2, point = lead & 0x0F, least = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    count = 3, point = lead & 0x07, least = 0x10000;
  } else {
    return std::nullopt;
  }
  // The lead byte counts among those left: E2 82 at the end of the text leaves 2, not more than
  // the 2 continuations needed.
  if (text.size() - at <= count) return std::nullopt;
  for (std::size_t index = 1; index <= count; ++index) {
    const auto next = static_cast<std::uint8_t>(text[at + index]);
    if ((next & 0xC0) != 0x80) return std::nullopt;
    // Each continuation adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
    point = (point << 6) | (next & 0x3F);
  }
  if (point < least || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return std::nullopt;
  length = count + 1;
  return point;
}

// The Windows-1252 byte of a code point, if the code page has it.
std::optional<char> Encode(std::uint32_t point) noexcept {
  if (point < 0x80 || (point >= 0xA0 && point <= 0xFF)) return static_cast<char>(point);
  // Undefined bytes read as U+FFFD, so the search below would otherwise match the first of them.
  if (point == kReplacement) return std::nullopt;
  for (int byte = 0x80; byte < 0xA0; ++byte) {
    if (gdi::UnicodeFromCp1252(static_cast<std::uint8_t>(byte)) == point) return static_cast<char>(byte);
  }
  return std::nullopt;
}

// Three bytes at most, enough because Windows-1252 has no character beyond U+FFFF.
void AppendUtf8(std::string& out, std::uint32_t point) {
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

Cp1252Text Convert(std::string_view utf8, bool printableOnly) {
  Cp1252Text result;
  for (std::size_t at = 0; at < utf8.size();) {
    std::size_t length = 1;
    const std::optional<std::uint32_t> point = Decode(utf8, at, length);
    // Moves on before the checks, so a refused byte is passed over and the loop always ends.
    at += length;
    const std::optional<char> byte = point ? Encode(*point) : std::nullopt;
    if (!byte) {
      ++result.refused;
      continue;
    }
    const auto code = static_cast<std::uint8_t>(*byte);
    // Dropped without being counted: the code page does have these characters.
    if (printableOnly && (code < 0x20 || code == 0x7F)) continue;
    result.bytes += *byte;
  }
  return result;
}

}  // namespace

Cp1252Text Cp1252FromUtf8(std::string_view utf8) { return Convert(utf8, false); }

Cp1252Text TypedText(std::string_view utf8) { return Convert(utf8, true); }

std::string Utf8FromCp1252(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (const char byte : bytes) AppendUtf8(out, gdi::UnicodeFromCp1252(static_cast<std::uint8_t>(byte)));
  return out;
}

}  // namespace win::sdl
