#pragma once
// The audio of a source as samples: a track, shifted by a read offset, with
// silence where the disc has no audio to give (before its first audio sector
// and after its last), and each track's checksums computed from it.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "rip/AccurateRip.h"
#include "rip/AudioSource.h"

namespace rip {

// Reads `count` samples of the disc from the sample `first` (sample 0 begins
// sector 0), each taken `offset` samples later on the disc (a positive offset
// corrects a drive that delivers its data early). Samples outside the disc's
// audio are silence. False when a read failed.
[[nodiscard]] bool ReadSamples(AudioSource& source, std::int64_t first, std::size_t count, int offset,
                               std::vector<std::uint32_t>& samples);

// The first sample of the audio track `index` and its length in samples.
[[nodiscard]] std::int64_t FirstSampleOf(const AudioTrack& track) noexcept;
[[nodiscard]] std::size_t SampleCountOf(const AudioTrack& track) noexcept;
// Where the track `index` of `disc` lies among the disc's audio tracks.
[[nodiscard]] TrackEdges EdgesOf(const SourceDisc& disc, std::size_t index) noexcept;

// The CRC-32 (as zip files and copy logs give it) of the samples' bytes,
// carried on from `crc` (0 to begin).
[[nodiscard]] std::uint32_t Crc32(std::span<const std::uint32_t> samples, std::uint32_t crc = 0) noexcept;

}  // namespace rip
