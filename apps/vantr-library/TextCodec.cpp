#include "apps/vantr-library/TextCodec.h"

#include <cstdint>

namespace textcodec {

namespace {

// The characters of bytes 80..9F; the rest equal their byte.
constexpr char32_t high[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char32_t CharacterOf(unsigned char byte) noexcept { return byte >= 0x80 && byte < 0xA0 ? high[byte - 0x80] : byte; }

void AppendUtf8(std::string& out, char32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | code >> 6);
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | code >> 12);
    out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// The code point at `at` of a text already checked as UTF-8 by the reader;
// a broken sequence reads as U+FFFD.
char32_t NextCode(std::string_view text, std::size_t& at) noexcept {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at++);
  std::size_t more = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
  if (lead >= 0x80 && more == 0) return 0xFFFD;
  char32_t code = more == 0 ? lead : lead & (0x3F >> more);
  for (; more > 0; --more) {
    if (at >= text.size() || (byte(at) & 0xC0) != 0x80) return 0xFFFD;
    code = code << 6 | (byte(at++) & 0x3F);
  }
  return code;
}

}  // namespace

std::string Utf8FromCp1252(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (const char c : bytes) AppendUtf8(out, CharacterOf(static_cast<unsigned char>(c)));
  return out;
}

std::optional<std::string> Cp1252FromUtf8(std::string_view text, char32_t& bad) {
  std::string out;
  for (std::size_t at = 0; at < text.size();) {
    const char32_t code = NextCode(text, at);
    if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) {
      out += static_cast<char>(code);
      continue;
    }
    int found = -1;
    for (int i = 0; i < 32; ++i) {
      if (high[i] == code) found = i;
    }
    if (found < 0) {
      bad = code;
      return std::nullopt;
    }
    out += static_cast<char>(0x80 + found);
  }
  return out;
}

}  // namespace textcodec
