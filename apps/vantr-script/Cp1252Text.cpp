/*
 * Converts text between Windows-1252 bytes and UTF-8, with a Unicode code point as the middle step
 * both ways. Toward bytes, NextCodePoint decodes a sequence and ByteOf finds its byte; the first
 * failure of either drops the whole result, so no partial text gets out. Toward UTF-8, CodePointOf
 * and AppendUtf8 take every byte and refuse none. Both directions read the same table for
 * 0x80..0x9F, but an undefined byte turned into U+FFFD does not convert back.
 */
#include "apps/vantr-script/Cp1252Text.h"

#include <array>
#include <cstdint>

namespace script {

namespace {

// Code points of the bytes 0x80..0x9F; 0xFFFD marks the undefined ones. Every
// other byte is its own code point.
constexpr std::array<std::uint32_t, 32> kHighControls = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178,
};

std::uint32_t CodePointOf(unsigned char byte) noexcept {
  if (byte >= 0x80 && byte <= 0x9F) {
    return kHighControls[byte - 0x80];
  }
  return byte;
}

std::optional<unsigned char> ByteOf(std::uint32_t codePoint) noexcept {
  // The code points 0x80..0x9F are left out on purpose: they are not the characters of those
  // bytes, so U+0081 goes on to the table, matches nothing and is refused.
  if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF)) {
    return static_cast<unsigned char>(codePoint);
  }
  for (std::size_t i = 0; i < kHighControls.size(); ++i) {
    // Without the 0xFFFD test, a U+FFFD in the text would match the first undefined slot and come
    // out as byte 0x81.
    if (kHighControls[i] == codePoint && codePoint != 0xFFFD) {
      return static_cast<unsigned char>(0x80 + i);
    }
  }
  return std::nullopt;
}

// Three bytes are enough, since the largest value CodePointOf gives is 0xFFFD. U+20AC comes out as
// E2 82 AC.
void AppendUtf8(std::string& out, std::uint32_t codePoint) {
  if (codePoint < 0x80) {
    out.push_back(static_cast<char>(codePoint));
  } else if (codePoint < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (codePoint >> 6)));
    out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xE0 | (codePoint >> 12)));
    out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
  }
}

// Decodes one UTF-8 sequence at `at`; std::nullopt for a malformed one.
std::optional<std::uint32_t> NextCodePoint(std::string_view text, std::size_t& at) noexcept {
  // The caller must keep `at` inside the text. It moves only on success, past the whole sequence.
  const auto lead = static_cast<unsigned char>(text[at]);
  int extra = 0;
  std::uint32_t value = 0;
  if (lead < 0x80) {
    ++at;
    return lead;
  } else if ((lead & 0xE0) == 0xC0) {
    extra = 1;
    value = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2;
    value = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3;
    value = lead & 0x07;
  } else {
    return std::nullopt;
  }
  // The lead byte counts among those left, so a sequence with extra = 2 needs at least three.
  if (text.size() - at <= static_cast<std::size_t>(extra)) {
    return std::nullopt;
  }
  for (int i = 1; i <= extra; ++i) {
    const auto next = static_cast<unsigned char>(text[at + static_cast<std::size_t>(i)]);
    if ((next & 0xC0) != 0x80) {
      return std::nullopt;
    }
    value = (value << 6) | (next & 0x3F);
  }
  // The shortest form only: an overlong sequence could smuggle in a NUL.
  constexpr std::uint32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
  if (value < kSmallest[extra]) {
    return std::nullopt;
  }
  at += static_cast<std::size_t>(extra) + 1;
  return value;
}

}  // namespace

std::optional<std::string> Cp1252FromUtf8(std::string_view text) {
  std::string out;
  std::size_t at = 0;
  while (at < text.size()) {
    const auto codePoint = NextCodePoint(text, at);
    if (!codePoint) {
      return std::nullopt;
    }
    const auto byte = ByteOf(*codePoint);
    if (!byte) {
      return std::nullopt;
    }
    out.push_back(static_cast<char>(*byte));
  }
  return out;
}

std::string Utf8FromCp1252(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (const char c : bytes) {
    AppendUtf8(out, CodePointOf(static_cast<unsigned char>(c)));
  }
  return out;
}

}  // namespace script
