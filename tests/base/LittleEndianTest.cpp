// Little-endian numbers: the byte order, the writer's patches and the
// reader's refusal to read past its end.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "platform/base/LittleEndian.h"

namespace {

TEST(LittleEndian, LoadsAndStoresLowByteFirst) {
  const std::array<std::uint8_t, 4> bytes = {0x01, 0x82, 0x43, 0xF4};
  EXPECT_EQ(base::Load16(bytes.data()), 0x8201U);
  EXPECT_EQ(base::Load32(bytes.data()), 0xF4438201U);
  std::array<std::uint8_t, 4> out{};
  base::Store32(out.data(), 0xF4438201U);
  EXPECT_EQ(out, bytes);
  base::Store16(out.data(), 0xBEEF);
  EXPECT_EQ(out, (std::array<std::uint8_t, 4>{0xEF, 0xBE, 0x43, 0xF4}));
}

TEST(LittleEndian, WriterAppendsPadsAndPatches) {
  base::ByteWriter out;
  out.Byte(0x1FF);  // only the low byte
  out.Word16(0x12345);
  out.Word32(0xA1B2C3D4);
  out.Append("hi");
  out.PadTo(12);
  out.PadTo(4);  // already longer: nothing
  out.Patch16(10, 0x7788);
  out.Patch32(1, 0x0A0B0C0D);
  EXPECT_THROW(out.Patch32(9, 0), std::out_of_range);
  // The patch at 1 overwrites the word and the low half of the double word.
  const std::vector<std::uint8_t> expected = {0xFF, 0x0D, 0x0C, 0x0B, 0x0A, 0xB2, 0xA1, 'h', 'i', 0x00, 0x88, 0x77};
  EXPECT_EQ(out.Take(), expected);
}

TEST(LittleEndian, ReaderStopsAtTheEndWithoutMoving) {
  const std::array<std::uint8_t, 7> bytes = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07};
  base::ByteReader in(bytes);
  std::uint32_t word32 = 0;
  std::uint16_t word16 = 0;
  std::uint8_t byte = 0;
  ASSERT_TRUE(in.Word32(word32));
  EXPECT_EQ(word32, 0x04030201U);
  EXPECT_FALSE(in.Word32(word32));  // 3 bytes left
  EXPECT_EQ(in.Position(), 4U);
  ASSERT_TRUE(in.Word16(word16));
  EXPECT_EQ(word16, 0x0605U);
  std::array<std::uint8_t, 2> two{};
  EXPECT_FALSE(in.Bytes(two.data(), 2));
  EXPECT_FALSE(in.Skip(2));
  EXPECT_EQ(in.Remaining(), 1U);
  ASSERT_TRUE(in.Byte(byte));
  EXPECT_EQ(byte, 0x07);
  EXPECT_FALSE(in.Byte(byte));
  EXPECT_TRUE(in.Bytes(nullptr, 0));
  EXPECT_TRUE(in.Rest().empty());
}

}  // namespace
