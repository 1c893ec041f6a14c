// Windows-1252 bytes as Unicode code points, for the glyph look-up of
// outline fonts.

#include <gtest/gtest.h>

#include "platform/gdi/Cp1252.h"

namespace {

TEST(Cp1252, BytesMapToTheirCodePoints) {
  struct Case {
    std::uint8_t byte;
    std::uint32_t unicode;
  };
  for (const Case c : {Case{0x00, 0x0000}, Case{0x41, 0x0041}, Case{0x7F, 0x007F}, Case{0x80, 0x20AC},
                       Case{0x81, 0xFFFD}, Case{0x8A, 0x0160}, Case{0x8D, 0xFFFD}, Case{0x92, 0x2019},
                       Case{0x96, 0x2013}, Case{0x9F, 0x0178}, Case{0xA0, 0x00A0}, Case{0xE9, 0x00E9},
                       Case{0xFF, 0x00FF}}) {
    EXPECT_EQ(win::gdi::UnicodeFromCp1252(c.byte), c.unicode) << "byte 0x" << std::hex << int{c.byte};
  }
}

}  // namespace
