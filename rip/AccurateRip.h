#pragma once
// AccurateRip: the checksums that other people's copies of the same pressing
// give, the disc's identifiers in that database, and the reader of its
// binary entries. Pure functions on samples and tables, no input or output.
//
// A sample is one stereo frame of CD audio as a little-endian 32-bit word:
// the left channel in the low 16 bits, the right channel in the high 16 bits.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/mci/Drive.h"

namespace rip {

inline constexpr std::size_t kSamplesPerSector = 588;
inline constexpr std::size_t kBytesPerSample = 4;
// The samples left out at the start of the disc's first track and the end of
// its last, where drives cannot agree on what they read: five sectors.
inline constexpr std::size_t kEdgeSamples = 5 * kSamplesPerSector;
// How far a drive's read offset is searched for, in samples either way.
inline constexpr int kMaxOffsetSearch = static_cast<int>(kEdgeSamples);

// The sample at `index` of little-endian 16-bit stereo bytes.
[[nodiscard]] std::uint32_t SampleAt(const std::uint8_t* bytes, std::size_t index) noexcept;
// Little-endian 16-bit stereo bytes as samples (a trailing partial sample is dropped).
[[nodiscard]] std::vector<std::uint32_t> SamplesOf(std::span<const std::uint8_t> bytes);

// Where a track lies on the disc, for the samples its checksums leave out.
struct TrackEdges {
  bool first = false;  // the disc's first audio track: its first 2,939 samples are left out
  bool last = false;   // the disc's last audio track: its last 2,940 samples are left out
};

struct TrackChecksums {
  std::uint32_t v1 = 0;
  std::uint32_t v2 = 0;
  bool operator==(const TrackChecksums&) const = default;
};

// The checksums of one track's samples. The multiplier of a sample is its
// position in the track counted from 1; a sample takes part when that
// position is at least 2,940 on the first track and at most length - 2,940 on
// the last. A track too short for its edges has the checksums 0.
[[nodiscard]] TrackChecksums ChecksumsOf(std::span<const std::uint32_t> track, TrackEdges edges) noexcept;

// The version 1 checksum of a track read at every offset from -margin to
// +margin: `padded` holds the track with `margin` samples before and after it
// (what lies beyond the disc given as silence), so that the track at offset o
// is padded[margin + o, margin + o + trackLength). Element i of the result is
// the offset i - margin. Each offset after the first costs a constant time.
[[nodiscard]] std::vector<std::uint32_t> V1AtOffsets(std::span<const std::uint32_t> padded, std::size_t margin,
                                                     TrackEdges edges);

// The disc as AccurateRip names it.
struct DiscId {
  int audioTracks = 0;  // the "nnn" of the entry's name
  std::uint32_t id1 = 0;
  std::uint32_t id2 = 0;
  std::uint32_t cddb = 0;
  bool operator==(const DiscId&) const = default;
};

// The identifiers of a disc from all its tracks as they lie on it. The audio
// tracks count, numbered from 1 in their order, whatever the disc numbers
// them (a Mixed Mode disc's data track first is left out), with the disc's
// true lead-out, also when a data session follows the audio (an Enhanced
// CD). The CDDB part counts every track, data tracks included. std::nullopt
// when the disc has no audio track, more than 99 tracks or addresses out of
// order.
[[nodiscard]] std::optional<DiscId> DiscIdOf(const win::mci::DiscIdentity& disc);

// "nnn-id1-id2-cddb": three decimal digits and three times eight lower-case hex digits.
[[nodiscard]] std::string DiscIdText(const DiscId& id);
// Eight lower-case hex digits.
[[nodiscard]] std::string Hex8(std::uint32_t value);
// The entry's address on `server` (no trailing slash needed):
// <server>/accuraterip/<d>/<c>/<b>/dBAR-<nnn>-<id1>-<id2>-<cddb>.bin, where
// d, c and b are the last, second last and third last hex digits of id1.
[[nodiscard]] std::string EntryUrl(const std::string& server, const DiscId& id);

// One pressing in an entry: the disc it was submitted for and one checksum a
// track. Version 1 and version 2 checksums are kept as pressings of their own.
struct EntryTrack {
  std::uint8_t confidence = 0;  // how many copies gave this checksum
  std::uint32_t checksum = 0;
  std::uint32_t frame450 = 0;  // the checksum of the track's 450th sector alone
};
struct EntryPressing {
  DiscId disc;
  std::vector<EntryTrack> tracks;
};

// Reads a binary entry: pressings one after another, each a header (track
// count: 1 byte; id1, id2, CDDB ID: 4 bytes each, little-endian) followed by
// 9 bytes a track (confidence: 1; checksum: 4; frame-450 checksum: 4).
// std::nullopt with `why` set when the bytes are empty or do not end with a
// whole pressing.
[[nodiscard]] std::optional<std::vector<EntryPressing>> ReadEntry(std::span<const std::uint8_t> bytes,
                                                                  std::string& why);

enum class MatchResult : std::uint8_t { Matched, NotMatched, NotInDatabase };

// "matched", "not matched", "not in database".
[[nodiscard]] const char* MatchResultName(MatchResult result) noexcept;

struct TrackMatch {
  MatchResult result = MatchResult::NotInDatabase;
  std::optional<int> v1Confidence;  // of the pressing whose checksum equals the track's v1
  std::optional<int> v2Confidence;
};

// How track `index` (0 for the first audio track) with `sums` stands in the
// entry's pressings of the disc `disc`; pressings of another disc and
// checksums nobody submitted (confidence 0) are passed over. Where several
// pressings agree, the highest confidence counts. No pressing for the disc,
// or none that reaches this track: not in database.
[[nodiscard]] TrackMatch MatchTrack(const std::vector<EntryPressing>& entry, const DiscId& disc, std::size_t index,
                                    TrackChecksums sums);

// The read offset at which the most tracks match, from the version 1
// checksums of each track at every offset (element i of `v1ByTrack[t]` is the
// offset i - kMaxOffsetSearch). Ties go to the offset nearest 0, then to the
// lower. std::nullopt when no track matches at any offset.
struct OffsetFound {
  int offset = 0;
  std::vector<int> matchedTracks;  // 1-based audio track numbers
};
[[nodiscard]] std::optional<OffsetFound> FindOffset(const std::vector<EntryPressing>& entry, const DiscId& disc,
                                                    const std::vector<std::vector<std::uint32_t>>& v1ByTrack);

}  // namespace rip
