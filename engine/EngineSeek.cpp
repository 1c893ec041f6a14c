// Seeks within the current track, for the desktop's media controls.

#include <algorithm>

#include "engine/PlayerEngine.h"
#include "engine/SeekDecision.h"

win::DWORD WithinTrackTarget(win::DWORD position, std::int32_t seconds, bool relative, int trackCount,
                             const TrackTable& lengths) noexcept {
  const int track = win::MCI_TMSF_TRACK(position);
  if (track < 1 || track > trackCount || track > kMaxTracks) return win::MCI_MAKE_TMSF(1, 0, 0, 0);
  const win::DWORD length = TrackEntry(lengths, track);
  const std::int64_t lengthSeconds = win::LOBYTE(length) * 60 + static_cast<std::int64_t>((length >> 8) & 0xFF);
  const std::int64_t now = win::MCI_TMSF_MINUTE(position) * 60 + win::MCI_TMSF_SECOND(position);
  const std::int64_t target = std::clamp<std::int64_t>((relative ? now : 0) + seconds, 0, lengthSeconds);
  return win::MCI_MAKE_TMSF(static_cast<std::uint8_t>(track), static_cast<std::uint8_t>(target / 60),
                            static_cast<std::uint8_t>(target % 60), 0);
}

void PlayerEngine::SeekWithinTrack(std::int32_t seconds, bool relative) {
  // The same steps as the ten-second jumps: stop, seek, play on from there.
  const win::DWORD position = StatusRequest(win::MCI_STATUS_POSITION);
  const win::DWORD target = WithinTrackTarget(position, seconds, relative, trackCount, trackLengths);
  StopDevice();
  SeekTo(target);
  PlayPause();
}
