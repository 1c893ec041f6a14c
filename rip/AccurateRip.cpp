#include "rip/AccurateRip.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace rip {

namespace {

constexpr std::int32_t kLeadInSectors = 150;
constexpr std::size_t kPressingHeaderBytes = 13;
constexpr std::size_t kEntryTrackBytes = 9;

std::uint32_t Le32(const std::uint8_t* bytes) noexcept {
  return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
         static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

// The multipliers [lo, hi] whose samples take part, for a track of `length`
// samples; lo > hi when none does.
struct Span {
  std::size_t lo = 1;
  std::size_t hi = 0;
};
Span CountedSpan(std::size_t length, TrackEdges edges) noexcept {
  Span span{edges.first ? kEdgeSamples : 1, length};
  span.hi = edges.last ? (length > kEdgeSamples ? length - kEdgeSamples : 0) : length;
  return span;
}

int DigitSum(std::int32_t value) noexcept {
  int sum = 0;
  for (; value > 0; value /= 10) sum += value % 10;
  return sum;
}

std::uint32_t CddbIdOf(const win::mci::DiscIdentity& disc) noexcept {
  int digits = 0;
  for (const win::mci::TrackAddress& track : disc.tracks) digits += DigitSum((track.sector + kLeadInSectors) / 75);
  const std::int32_t seconds =
      (disc.leadoutSector + kLeadInSectors) / 75 - (disc.tracks.front().sector + kLeadInSectors) / 75;
  return static_cast<std::uint32_t>(digits % 255) << 24 | static_cast<std::uint32_t>(seconds) << 8 |
         static_cast<std::uint32_t>(disc.tracks.size());
}

}  // namespace

std::uint32_t SampleAt(const std::uint8_t* bytes, std::size_t index) noexcept {
  return Le32(bytes + index * kBytesPerSample);
}

std::vector<std::uint32_t> SamplesOf(std::span<const std::uint8_t> bytes) {
  std::vector<std::uint32_t> samples(bytes.size() / kBytesPerSample);
  for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = SampleAt(bytes.data(), i);
  return samples;
}

TrackChecksums ChecksumsOf(std::span<const std::uint32_t> track, TrackEdges edges) noexcept {
  const Span span = CountedSpan(track.size(), edges);
  TrackChecksums sums;
  for (std::size_t m = span.lo; m <= span.hi; ++m) {
    const std::uint64_t product = std::uint64_t{track[m - 1]} * m;
    sums.v1 += static_cast<std::uint32_t>(product);
    sums.v2 += static_cast<std::uint32_t>(product) + static_cast<std::uint32_t>(product >> 32);
  }
  return sums;
}

std::vector<std::uint32_t> V1AtOffsets(std::span<const std::uint32_t> padded, std::size_t margin, TrackEdges edges) {
  if (padded.size() < 2 * margin) return {};
  const std::size_t length = padded.size() - 2 * margin;
  const Span span = CountedSpan(length, edges);
  std::vector<std::uint32_t> sums(2 * margin + 1, 0);
  if (span.lo > span.hi) return sums;
  // The track at offset o starts at padded[base]; the sample of multiplier m
  // is padded[base + m - 1]. Moving one offset on drops the sample at lo from
  // the counted span, takes the one after hi in, and lowers every other
  // multiplier by one, which takes the plain sum of the span off once.
  std::uint32_t crc = 0;
  std::uint32_t sum = 0;
  for (std::size_t m = span.lo; m <= span.hi; ++m) {
    crc += static_cast<std::uint32_t>(m) * padded[m - 1];
    sum += padded[m - 1];
  }
  sums[0] = crc;
  const auto lo = static_cast<std::uint32_t>(span.lo);
  const auto hi = static_cast<std::uint32_t>(span.hi);
  for (std::size_t base = 0; base < 2 * margin; ++base) {
    const std::uint32_t leaving = padded[base + span.lo - 1];
    const std::uint32_t entering = padded[base + span.hi];
    sum += entering - leaving;
    crc += (hi + 1) * entering - lo * leaving - sum;
    sums[base + 1] = crc;
  }
  return sums;
}

std::optional<DiscId> DiscIdOf(const win::mci::DiscIdentity& disc) {
  if (disc.tracks.empty() || disc.tracks.size() > 99) return std::nullopt;
  for (std::size_t i = 0; i < disc.tracks.size(); ++i) {
    const std::int32_t next = i + 1 < disc.tracks.size() ? disc.tracks[i + 1].sector : disc.leadoutSector;
    if (disc.tracks[i].sector < 0 || next <= disc.tracks[i].sector) return std::nullopt;
  }
  DiscId id;
  for (const win::mci::TrackAddress& track : disc.tracks) {
    if (!track.audio) continue;
    const auto sector = static_cast<std::uint32_t>(track.sector);
    ++id.audioTracks;
    id.id1 += sector;
    id.id2 += std::max<std::uint32_t>(sector, 1) * static_cast<std::uint32_t>(id.audioTracks);
  }
  if (id.audioTracks == 0) return std::nullopt;
  const auto leadout = static_cast<std::uint32_t>(disc.leadoutSector);
  id.id1 += leadout;
  id.id2 += leadout * static_cast<std::uint32_t>(id.audioTracks + 1);
  id.cddb = CddbIdOf(disc);
  return id;
}

std::string Hex8(std::uint32_t value) {
  char text[9];
  std::snprintf(text, sizeof text, "%08x", value);
  return text;
}

std::string DiscIdText(const DiscId& id) {
  char count[8];
  std::snprintf(count, sizeof count, "%03d", id.audioTracks);
  return std::string(count) + "-" + Hex8(id.id1) + "-" + Hex8(id.id2) + "-" + Hex8(id.cddb);
}

std::string EntryUrl(const std::string& server, const DiscId& id) {
  std::string base = server;
  while (!base.empty() && base.back() == '/') base.pop_back();
  const std::string id1 = Hex8(id.id1);
  return base + "/accuraterip/" + id1[7] + "/" + id1[6] + "/" + id1[5] + "/dBAR-" + DiscIdText(id) + ".bin";
}

std::optional<std::vector<EntryPressing>> ReadEntry(std::span<const std::uint8_t> bytes, std::string& why) {
  std::vector<EntryPressing> pressings;
  std::size_t at = 0;
  while (at < bytes.size()) {
    if (bytes.size() - at < kPressingHeaderBytes) {
      why = "the entry ends inside a pressing's header at byte " + std::to_string(at);
      return std::nullopt;
    }
    EntryPressing pressing;
    const std::uint8_t* header = bytes.data() + at;
    pressing.disc = {header[0], Le32(header + 1), Le32(header + 5), Le32(header + 9)};
    at += kPressingHeaderBytes;
    const std::size_t trackBytes = std::size_t{header[0]} * kEntryTrackBytes;
    if (bytes.size() - at < trackBytes) {
      why = "the entry ends inside the tracks of the pressing at byte " + std::to_string(at - kPressingHeaderBytes);
      return std::nullopt;
    }
    for (std::size_t t = 0; t < header[0]; ++t) {
      const std::uint8_t* track = bytes.data() + at + t * kEntryTrackBytes;
      pressing.tracks.push_back({track[0], Le32(track + 1), Le32(track + 5)});
    }
    at += trackBytes;
    pressings.push_back(std::move(pressing));
  }
  if (pressings.empty()) {
    why = "the entry is empty";
    return std::nullopt;
  }
  return pressings;
}

const char* MatchResultName(MatchResult result) noexcept {
  switch (result) {
    case MatchResult::Matched:
      return "matched";
    case MatchResult::NotMatched:
      return "not matched";
    case MatchResult::NotInDatabase:
      break;
  }
  return "not in database";
}

TrackMatch MatchTrack(const std::vector<EntryPressing>& entry, const DiscId& disc, std::size_t index,
                      TrackChecksums sums) {
  TrackMatch match;
  bool known = false;
  const auto better = [](std::optional<int>& kept, int confidence) {
    if (!kept || confidence > *kept) kept = confidence;
  };
  for (const EntryPressing& pressing : entry) {
    if (pressing.disc != disc || index >= pressing.tracks.size()) continue;
    const EntryTrack& track = pressing.tracks[index];
    if (track.confidence == 0) continue;
    known = true;
    if (track.checksum == sums.v1) better(match.v1Confidence, track.confidence);
    if (track.checksum == sums.v2) better(match.v2Confidence, track.confidence);
  }
  if (match.v1Confidence || match.v2Confidence) {
    match.result = MatchResult::Matched;
  } else {
    match.result = known ? MatchResult::NotMatched : MatchResult::NotInDatabase;
  }
  return match;
}

std::optional<OffsetFound> FindOffset(const std::vector<EntryPressing>& entry, const DiscId& disc,
                                      const std::vector<std::vector<std::uint32_t>>& v1ByTrack) {
  std::optional<OffsetFound> best;
  const auto nearer = [](int a, int b) { return std::abs(a) < std::abs(b) || (std::abs(a) == std::abs(b) && a < b); };
  for (int offset = -kMaxOffsetSearch; offset <= kMaxOffsetSearch; ++offset) {
    OffsetFound here{offset, {}};
    const auto slot = static_cast<std::size_t>(offset + kMaxOffsetSearch);
    for (std::size_t t = 0; t < v1ByTrack.size(); ++t) {
      if (slot >= v1ByTrack[t].size()) continue;
      const TrackMatch match = MatchTrack(entry, disc, t, {v1ByTrack[t][slot], v1ByTrack[t][slot]});
      if (match.v1Confidence) here.matchedTracks.push_back(static_cast<int>(t + 1));
    }
    if (here.matchedTracks.empty()) continue;
    if (!best || here.matchedTracks.size() > best->matchedTracks.size() ||
        (here.matchedTracks.size() == best->matchedTracks.size() && nearer(offset, best->offset))) {
      best = std::move(here);
    }
  }
  return best;
}

}  // namespace rip
