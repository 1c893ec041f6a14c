/*
 * Compares the two single fields first, so a mismatch there ends before the length loop.
 */
#include "library/DiscRecord.h"

bool SameDisc(const DiscRecord& candidate, const DiscRecord& current) noexcept {
  if (candidate.trackCount != current.trackCount) return false;
  if (candidate.discLength != current.discLength) return false;
  // Keeps the index inside the array: -1 compares no lengths, 200 compares 90.
  const int count =
      candidate.trackCount < 0 ? 0 : (candidate.trackCount > maxTracks ? maxTracks : candidate.trackCount);
  for (int k = 0; k < count; ++k) {
    if (candidate.trackLengths[k] != current.trackLengths[k]) return false;
  }
  return true;
}
