#include "rip/DiscAudio.h"

#include <algorithm>
#include <array>

namespace rip {

namespace {

// Sectors read at once: a second of audio.
constexpr std::int64_t kChunkSectors = 75;
constexpr std::int64_t kSamples = static_cast<std::int64_t>(kSamplesPerSector);

std::array<std::uint32_t, 256> CrcTable() noexcept {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t n = 0; n < 256; ++n) {
    std::uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1) != 0 ? 0xedb88320U ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}

}  // namespace

bool ReadSamples(AudioSource& source, std::int64_t first, std::size_t count, int offset,
                 std::vector<std::uint32_t>& samples) {
  samples.assign(count, 0);
  const SourceDisc& disc = source.Disc();
  const std::int64_t begin = first + offset;
  const std::int64_t end = begin + static_cast<std::int64_t>(count);
  // The disc's samples that exist within [begin, end).
  const std::int64_t from = std::max<std::int64_t>(begin, std::int64_t{disc.audioBeginLsn} * kSamples);
  const std::int64_t to = std::min<std::int64_t>(end, std::int64_t{disc.AudioEndLsn()} * kSamples);
  std::vector<std::uint8_t> buffer(static_cast<std::size_t>(kChunkSectors) * kSectorBytes);
  for (std::int64_t sector = from / kSamples; sector * kSamples < to; sector += kChunkSectors) {
    const std::int64_t sectors = std::min<std::int64_t>(kChunkSectors, (to + kSamples - 1) / kSamples - sector);
    if (!source.ReadSectors(static_cast<std::int32_t>(sector), static_cast<std::uint32_t>(sectors), buffer.data())) {
      return false;
    }
    const std::int64_t chunkFirst = sector * kSamples;
    const std::int64_t lo = std::max(chunkFirst, from);
    const std::int64_t hi = std::min(chunkFirst + sectors * kSamples, to);
    for (std::int64_t s = lo; s < hi; ++s) {
      samples[static_cast<std::size_t>(s - begin)] = SampleAt(buffer.data(), static_cast<std::size_t>(s - chunkFirst));
    }
  }
  return true;
}

std::int64_t FirstSampleOf(const AudioTrack& track) noexcept { return std::int64_t{track.startLsn} * kSamples; }

std::size_t SampleCountOf(const AudioTrack& track) noexcept { return std::size_t{track.sectors} * kSamplesPerSector; }

TrackEdges EdgesOf(const SourceDisc& disc, std::size_t index) noexcept {
  return {index == 0, index + 1 == disc.tracks.size()};
}

std::uint32_t Crc32(std::span<const std::uint32_t> samples, std::uint32_t crc) noexcept {
  static const std::array<std::uint32_t, 256> table = CrcTable();
  crc = ~crc;
  for (const std::uint32_t sample : samples) {
    for (int shift = 0; shift < 32; shift += 8) {
      crc = table[(crc ^ (sample >> shift)) & 0xffU] ^ (crc >> 8);
    }
  }
  return ~crc;
}

}  // namespace rip
