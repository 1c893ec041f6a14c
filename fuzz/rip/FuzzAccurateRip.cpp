// Arbitrary bytes as an AccurateRip entry: one that reads must write back as
// the same bytes, and every pressing holds the tracks its header counts. The
// same bytes as samples: the checksums slid across offsets must equal the
// checksums computed afresh at each offset.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "rip/AccurateRip.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

void Le32(std::vector<std::uint8_t>& bytes, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<std::uint8_t>(value >> shift));
}

std::vector<std::uint8_t> Written(const std::vector<rip::EntryPressing>& entry) {
  std::vector<std::uint8_t> bytes;
  for (const rip::EntryPressing& pressing : entry) {
    Check(pressing.tracks.size() == static_cast<std::size_t>(pressing.disc.audioTracks));
    bytes.push_back(static_cast<std::uint8_t>(pressing.disc.audioTracks));
    Le32(bytes, pressing.disc.id1);
    Le32(bytes, pressing.disc.id2);
    Le32(bytes, pressing.disc.cddb);
    for (const rip::EntryTrack& track : pressing.tracks) {
      bytes.push_back(track.confidence);
      Le32(bytes, track.checksum);
      Le32(bytes, track.frame450);
    }
  }
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  std::string why;
  const auto entry = rip::ReadEntry(bytes, why);
  if (entry) {
    const std::vector<std::uint8_t> written = Written(*entry);
    Check(written.size() == size && std::equal(written.begin(), written.end(), data));
  } else {
    Check(!why.empty());
  }

  const std::vector<std::uint32_t> samples = rip::SamplesOf(bytes);
  const std::size_t margin = samples.size() / 4;
  const std::size_t length = samples.size() - 2 * margin;
  for (const rip::TrackEdges edges : {rip::TrackEdges{false, false}, rip::TrackEdges{true, true}}) {
    const std::vector<std::uint32_t> sliding = rip::V1AtOffsets(samples, margin, edges);
    Check(sliding.size() == 2 * margin + 1);
    for (std::size_t i = 0; i < sliding.size(); ++i) {
      Check(sliding[i] == rip::ChecksumsOf(std::span(samples).subspan(i, length), edges).v1);
    }
  }
  return 0;
}
