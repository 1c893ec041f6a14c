#pragma once
// A disc's tracks checked against its AccurateRip entry: the checksums of
// each track read at one offset, and the search for the offset at which the
// disc matches.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "rip/AccurateRip.h"
#include "rip/AudioSource.h"
#include "rip/EntryService.h"

namespace rip {

struct CheckedTrack {
  int number = 0;  // 1-based among the audio tracks
  TrackChecksums sums;
  std::uint32_t crc32 = 0;
  TrackMatch match;
};

// Called with each track's samples as they are read (track index, samples);
// may be empty.
using SampleSink = std::function<bool(std::size_t, std::span<const std::uint32_t>)>;

// Reads every audio track at `offset`, in pieces handed to `sink` (which
// stops the read by returning false), and computes its checksums. False when
// a read failed or the sink stopped.
[[nodiscard]] bool ChecksumTrack(AudioSource& source, std::size_t index, int offset, const SampleSink& sink,
                                 CheckedTrack& checked);

// Matches each track against the entry (every track "not in database" when
// there is none).
void MatchTracks(const EntryAnswer& entry, const DiscId& disc, std::vector<CheckedTrack>& tracks);
[[nodiscard]] bool AllMatched(const std::vector<CheckedTrack>& tracks) noexcept;

// The version 1 checksums of every track at every offset within
// ±kMaxOffsetSearch of what the source gives; false when a read failed.
[[nodiscard]] bool ChecksumsAtOffsets(AudioSource& source, std::vector<std::vector<std::uint32_t>>& v1ByTrack);

}  // namespace rip
