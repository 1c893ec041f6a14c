#include "rip/DiscAudio.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// A disc in memory: every sample's value is its position on the disc plus 1,
// so a shift or a cut edge shows in the numbers.
class MemoryDisc final : public rip::AudioSource {
 public:
  MemoryDisc(std::int32_t audioBegin, std::uint32_t sectors) {
    disc_.audioBeginLsn = audioBegin;
    disc_.tracks = {{1, audioBegin, sectors, -1, "", false}};
  }
  const rip::SourceDisc& Disc() const noexcept override { return disc_; }
  bool IsImage() const noexcept override { return true; }
  std::string Describe() const override { return "memory"; }
  bool ReadSectors(std::int32_t lsn, std::uint32_t count, std::uint8_t* buffer) override {
    if (lsn < disc_.audioBeginLsn || lsn + static_cast<std::int32_t>(count) > disc_.AudioEndLsn()) return false;
    for (std::uint32_t s = 0; s < count * rip::kSamplesPerSector; ++s) {
      const auto value = static_cast<std::uint32_t>(std::size_t(lsn) * rip::kSamplesPerSector + s + 1);
      std::memcpy(buffer + s * 4, &value, 4);  // the test runs on little-endian machines
    }
    return true;
  }
  std::optional<rip::Corrections> CorrectionCounts() const override { return std::nullopt; }

 private:
  rip::SourceDisc disc_;
};

// A positive offset takes each sample from later on the disc; beyond the
// disc's audio, before and after, there is silence and nothing is read.
TEST(DiscAudio, OffsetsShiftTheReadAndEdgesAreSilence) {
  struct Case {
    const char* name;
    std::int64_t first;
    int offset;
    std::vector<std::uint32_t> expected;
  };
  constexpr std::uint32_t kBegin = 2 * 588;  // the audio starts at sector 2
  constexpr std::uint32_t kEnd = 5 * 588;    // and ends before sector 5
  const Case cases[] = {
      {"as it is", kBegin + 10, 0, {kBegin + 11, kBegin + 12, kBegin + 13}},
      {"a positive offset reads later", kBegin + 10, 3, {kBegin + 14, kBegin + 15, kBegin + 16}},
      {"a negative offset reads earlier", kBegin + 10, -3, {kBegin + 8, kBegin + 9, kBegin + 10}},
      {"before the audio: silence", kBegin, -2, {0, 0, kBegin + 1}},
      {"after the audio: silence", kEnd - 3, 2, {kEnd, 0, 0}},
      {"across a sector boundary", 3 * 588 - 1, 0, {3 * 588, 3 * 588 + 1, 3 * 588 + 2}},
  };
  MemoryDisc disc(2, 3);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::uint32_t> samples;
    ASSERT_TRUE(rip::ReadSamples(disc, c.first, 3, c.offset, samples));
    EXPECT_EQ(samples, c.expected);
  }
}

TEST(DiscAudio, Crc32IsTheZipCrcOfTheBytes) {
  // "1234" and "5678" as two samples: the CRC-32 of "12345678".
  const std::vector<std::uint32_t> samples = {0x34333231U, 0x38373635U};
  EXPECT_EQ(rip::Crc32(samples), 0x9ae0daafU);
  EXPECT_EQ(rip::Crc32(std::span(samples).subspan(1), rip::Crc32(std::span(samples).first(1))), 0x9ae0daafU);
}

}  // namespace
