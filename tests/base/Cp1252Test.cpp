// Windows-1252 against UTF-8 in both modes: what each byte reads as, what
// each text becomes, and what is refused and where.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Cp1252.h"

namespace {

using base::Cp1252Mode;

// The five bytes to which Windows-1252 assigns no character; the loop over all 256 bytes uses this
// to choose what strict mode must do.
constexpr bool IsUndefinedByte(int byte) {
  return byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 || byte == 0x9D;
}

TEST(Cp1252, BytesReadAsTheirCharacters) {
  struct Case {
    std::uint8_t byte;
    char32_t strict;
    char32_t roundTrip;
  };
  // Covers all five undefined bytes, which strict mode reads as U+FFFD and the round trip as the
  // control character of the same number. The others include both edges of 0x80 to 0x9F, the range
  // where the code page departs from Latin-1.
  const Case cases[] = {
      {0x00, 0x0000, 0x0000}, {0x41, 0x0041, 0x0041}, {0x7F, 0x007F, 0x007F}, {0x80, 0x20AC, 0x20AC},
      {0x81, 0xFFFD, 0x0081}, {0x8A, 0x0160, 0x0160}, {0x8D, 0xFFFD, 0x008D}, {0x8F, 0xFFFD, 0x008F},
      {0x90, 0xFFFD, 0x0090}, {0x92, 0x2019, 0x2019}, {0x9D, 0xFFFD, 0x009D}, {0x9F, 0x0178, 0x0178},
      {0xA0, 0x00A0, 0x00A0}, {0xE9, 0x00E9, 0x00E9}, {0xFF, 0x00FF, 0x00FF},
  };
  for (const Case& c : cases) {
    // Through int the byte prints as a number; a uint8_t would print as a character.
    EXPECT_EQ(base::UnicodeFromCp1252(c.byte, Cp1252Mode::Strict), c.strict) << "byte 0x" << std::hex << int{c.byte};
    EXPECT_EQ(base::UnicodeFromCp1252(c.byte, Cp1252Mode::RoundTrip), c.roundTrip)
        << "byte 0x" << std::hex << int{c.byte};
  }
}

// A refused character is left out of the bytes and the conversion goes on behind it, so one text
// can list several refusals.
TEST(Cp1252, Utf8BecomesWindows1252AndEveryRefusalIsListed) {
  struct Case {
    const char* name;
    Cp1252Mode mode;
    std::string utf8;
    std::string bytes;
    // Offset and character of each refusal; 0 stands for a malformed byte.
    std::vector<std::pair<std::size_t, char32_t>> refused;
  };
  constexpr auto strict = Cp1252Mode::Strict;
  constexpr auto roundTrip = Cp1252Mode::RoundTrip;
  // Offsets count UTF-8 bytes. Malformed sequences are refused one byte at a time: F4 90 80 80
  // would be U+110000 and gives four refusals. A well-formed character without a byte gives a
  // single refusal that carries the character.
  const Case cases[] = {
      {"ASCII", strict, "Abc 9", "Abc 9", {}},
      {"Latin-1 letter", strict, "caf\xC3\xA9", "caf\xE9", {}},
      {"euro sign lies at 0x80", strict, "\xE2\x82\xAC", "\x80", {}},
      {"curly quotes", strict, "\xE2\x80\x9Cx\xE2\x80\x9D", "\x93x\x94", {}},
      {"a character the code page lacks", strict, "a\xE6\x97\xA5z", "az", {{1, 0x65E5}}},
      {"a four-byte character", roundTrip, "\xF0\x9F\x8E\xB5", "", {{0, 0x1F3B5}}},
      {"a lead byte cut off", strict, "a\xC3", "a", {{1, 0}}},
      {"an overlong slash, byte by byte", strict, "\xC0\xAFx", "x", {{0, 0}, {1, 0}}},
      {"a surrogate", roundTrip, "\xED\xA0\x80", "", {{0, 0}, {1, 0}, {2, 0}}},
      {"beyond U+10FFFF", strict, "\xF4\x90\x80\x80", "", {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
      {"the replacement character itself", strict, "\xEF\xBF\xBD", "", {{0, 0xFFFD}}},
      {"a C1 control is refused when strict", strict, "x\xC2\x81", "x", {{1, 0x81}}},
      {"and kept in the round trip", roundTrip, "x\xC2\x81", "x\x81", {}},
      {"U+0080 has no byte in either mode", roundTrip, "\xC2\x80", "", {{0, 0x80}}},
      {"NUL is a character", strict, std::string("a\0b", 3), std::string("a\0b", 3), {}},
  };
  for (const Case& c : cases) {
    const base::Cp1252Text text = base::Cp1252FromUtf8(c.utf8, c.mode);
    EXPECT_EQ(text.bytes, c.bytes) << c.name;
    std::vector<std::pair<std::size_t, char32_t>> refused;
    // Folding "no character" into 0 is unambiguous, because U+0000 itself converts and so is not
    // refused.
    for (const base::Cp1252Refusal& r : text.refused) refused.emplace_back(r.offset, r.character.value_or(0));
    EXPECT_EQ(refused, c.refused) << c.name;
    EXPECT_EQ(text.Complete(), c.refused.empty()) << c.name;
  }
}

TEST(Cp1252, EveryByteComesBackInTheRoundTripAndEveryDefinedOneWhenStrict) {
  for (int byte = 0; byte < 256; ++byte) {
    // Built from a count and a character so that byte 0 gives a string of length one, not an empty
    // one.
    const std::string one(1, static_cast<char>(byte));
    const base::Cp1252Text roundTrip =
        base::Cp1252FromUtf8(base::Utf8FromCp1252(one, Cp1252Mode::RoundTrip), Cp1252Mode::RoundTrip);
    EXPECT_EQ(roundTrip.bytes, one) << "byte " << byte;
    const base::Cp1252Text strict =
        base::Cp1252FromUtf8(base::Utf8FromCp1252(one, Cp1252Mode::Strict), Cp1252Mode::Strict);
    // Strict mode loses an undefined byte on the way out: 0x81 becomes U+FFFD, which has no byte
    // to return to.
    if (IsUndefinedByte(byte)) {
      ASSERT_EQ(strict.refused.size(), 1U) << "byte " << byte;
      // The refusal must name U+FFFD; an empty optional would mean malformed UTF-8.
      EXPECT_EQ(strict.refused[0].character, std::optional<char32_t>(0xFFFD)) << "byte " << byte;
    } else {
      EXPECT_EQ(strict.bytes, one) << "byte " << byte;
    }
  }
}

// 0x80 is the euro sign in both modes. Only 0x81 differs: three bytes for U+FFFD when strict, two
// for U+0081 in the round trip.
TEST(Cp1252, Utf8OfTheUndefinedBytesDependsOnTheMode) {
  EXPECT_EQ(base::Utf8FromCp1252("a\x81\x80", Cp1252Mode::Strict), "a\xEF\xBF\xBD\xE2\x82\xAC");
  EXPECT_EQ(base::Utf8FromCp1252("a\x81\x80", Cp1252Mode::RoundTrip), "a\xC2\x81\xE2\x82\xAC");
}

}  // namespace
