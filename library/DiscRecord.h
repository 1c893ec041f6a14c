#pragma once
// One disc of the library: its table of contents, which is its identity, and
// what the user typed for it.

#include <array>
#include <cstdint>

inline constexpr int maxTracks = 90;
inline constexpr int maxTitleLength = 255;
inline constexpr int maxNameLength = 50;

// An MCI time in MSF format: byte 0 minutes, byte 1 seconds, byte 2 frames.
using MsfTime = std::uint32_t;

// Texts are Windows-1252 bytes, NUL-terminated. Track k (1-based) is entry
// k - 1 of each array. A value-initialised record is the cleared record: every
// text empty, every length zero, the play order empty.
struct DiscRecord {
  std::array<char, maxTitleLength + 1> title{};
  std::int32_t trackCount = 0;
  MsfTime discLength = 0;
  std::array<MsfTime, maxTracks> trackLengths{};
  std::array<std::array<char, maxNameLength + 1>, maxTracks> trackNames{};
  // Track numbers in programmed order; the order ends at the first 0 or after
  // entry 90. Entries are stored as read and may name tracks the disc lacks.
  std::array<std::uint8_t, maxTracks> playOrder{};
};

// Whether `candidate` describes the same disc as `current`: the same track
// count, disc length and length of every track 1..trackCount, all 32 bits of
// each. Title, names and order take no part. A count outside 0..90, which no
// reader gives, compares at most the 90 lengths the record holds.
[[nodiscard]] bool SameDisc(const DiscRecord& candidate, const DiscRecord& current) noexcept;

// The record of the disc in the drive (it lives in state/ProgramState.h).
extern DiscRecord& currentRecord;
