#include "engine/DiscState.h"

#include "engine/DiscNaming.h"

DiscStatus discStatus;
std::int16_t trackCount = 0;
win::DWORD discLength = 0;
TrackTable trackLengths{};
TrackTable trackStarts{};
PlayOrder playOrder{};
std::uint16_t deviceId = 0;
std::uint8_t setupOpen = 0;
std::uint8_t timeMode = 0;
std::uint8_t onTop = 0;
std::uint8_t autoPlay = 0;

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

void ResetDiscState() noexcept {
  discStatus = DiscStatus{};
  trackCount = 0;
  discLength = 0;
  trackLengths.fill(0);
  trackStarts.fill(0);
  playOrder.fill(0);
  deviceId = 0;
  setupOpen = 0;
  timeMode = 0;
  onTop = 0;
  autoPlay = 0;
  ResetDiscNaming();
}
