#include "rip/DiscCheck.h"

#include "rip/DiscAudio.h"

namespace rip {

namespace {

// Samples read at once: ten seconds.
constexpr std::size_t kPieceSamples = 10 * 44100;

}  // namespace

bool ChecksumTrack(AudioSource& source, std::size_t index, int offset, const SampleSink& sink, CheckedTrack& checked) {
  const AudioTrack& track = source.Disc().tracks[index];
  const std::size_t length = SampleCountOf(track);
  std::vector<std::uint32_t> samples;
  samples.reserve(length);
  std::vector<std::uint32_t> piece;
  for (std::size_t done = 0; done < length; done += piece.size()) {
    const std::size_t count = std::min(kPieceSamples, length - done);
    if (!ReadSamples(source, FirstSampleOf(track) + static_cast<std::int64_t>(done), count, offset, piece)) {
      return false;
    }
    if (sink && !sink(index, piece)) return false;
    samples.insert(samples.end(), piece.begin(), piece.end());
  }
  checked.number = static_cast<int>(index + 1);
  checked.sums = ChecksumsOf(samples, EdgesOf(source.Disc(), index));
  checked.crc32 = Crc32(samples);
  return true;
}

void MatchTracks(const EntryAnswer& entry, const DiscId& disc, std::vector<CheckedTrack>& tracks) {
  for (std::size_t i = 0; i < tracks.size(); ++i) {
    tracks[i].match =
        entry.state == EntryState::Found ? MatchTrack(entry.pressings, disc, i, tracks[i].sums) : TrackMatch{};
  }
}

bool AllMatched(const std::vector<CheckedTrack>& tracks) noexcept {
  for (const CheckedTrack& track : tracks) {
    if (track.match.result != MatchResult::Matched) return false;
  }
  return !tracks.empty();
}

bool ChecksumsAtOffsets(AudioSource& source, std::vector<std::vector<std::uint32_t>>& v1ByTrack) {
  const SourceDisc& disc = source.Disc();
  v1ByTrack.clear();
  std::vector<std::uint32_t> padded;
  for (std::size_t i = 0; i < disc.tracks.size(); ++i) {
    const auto margin = static_cast<std::size_t>(kMaxOffsetSearch);
    if (!ReadSamples(source, FirstSampleOf(disc.tracks[i]) - kMaxOffsetSearch,
                     SampleCountOf(disc.tracks[i]) + 2 * margin, 0, padded)) {
      return false;
    }
    v1ByTrack.push_back(V1AtOffsets(padded, margin, EdgesOf(disc, i)));
  }
  return true;
}

}  // namespace rip
