#pragma once
// What the saving process of the fault tests saves, and what the tests expect
// to find afterwards.

#include <cstdio>
#include <cstring>

#include "library/DiscRecord.h"

namespace faults {

// Disc `n`: a disc of its own (its disc length spells n, so no two numbers
// below a million give the same disc), titled "disc N", with named tracks and
// a play order, so that a record that is cut or mixed with another shows.
inline DiscRecord NumberedDisc(int n) {
  DiscRecord record{};
  std::snprintf(record.title.data(), record.title.size(), "disc %d", n);
  record.trackCount = 1 + n % 12;
  for (int track = 0; track < record.trackCount; ++track) {
    const unsigned seconds = 60 + static_cast<unsigned>((n * 7 + track * 13) % 600);
    const MsfTime length = seconds / 60 | (seconds % 60) << 8 | static_cast<unsigned>(n % 75) << 16;
    record.trackLengths[track] = length;
    std::snprintf(record.trackNames[track].data(), record.trackNames[track].size(), "track %d of %d", track + 1, n);
    record.playOrder[track] = static_cast<std::uint8_t>(record.trackCount - track);
  }
  const auto number = static_cast<unsigned>(n);
  record.discLength = number % 256 | number / 256 % 60 << 8 | number / (256 * 60) % 75 << 16;
  return record;
}

inline constexpr const char* counterSection = "General";
inline constexpr const char* counterKey = "Saves";

}  // namespace faults
