#include "engine/DiscState.h"

win::DWORD TrackEntry(const TrackTable& table, int track) noexcept {
  if (track < 1 || track > kMaxTracks) {
    return 0;
  }
  return table[static_cast<std::size_t>(track - 1)];
}

std::uint8_t OrderEntry(const PlayOrder& order, int position) noexcept {
  if (position < 1 || position > kMaxTracks) {
    return 0;
  }
  return order[static_cast<std::size_t>(position - 1)];
}

int TabledTrackCount() noexcept {
  if (trackCount < 0) {
    return 0;
  }
  return trackCount > kMaxTracks ? kMaxTracks : trackCount;
}
