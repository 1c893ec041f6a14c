/*
 * Converts between plain frame counts and the packed MSF and TMSF values, using the disc's track
 * starts for the latter. Values coming in are checked and may yield std::nullopt, while frame
 * counts going out are fitted into the format.
 */
#include "platform/mci/TimeCodec.h"

#include "platform/mci/Mci.h"

namespace win::mci {

namespace {
constexpr Frames kFramesPerMinute = 60 * kFramesPerSecond;

// Minutes go unchecked. For example, 2:03:10 is 2 * 4500 + 3 * 75 + 10 = 9235 frames.
[[nodiscard]] std::optional<Frames> TimeToFrames(Frames minutes, Frames seconds, Frames frames) noexcept {
  if (seconds > 59 || frames >= kFramesPerSecond) {
    return std::nullopt;
  }
  return minutes * kFramesPerMinute + seconds * kFramesPerSecond + frames;
}
}  // namespace

DWORD FramesToMsf(Frames frames) noexcept {
  const Frames minutes = frames / kFramesPerMinute;
  // The minute field is one byte, so 256 minutes (1,152,000 frames) becomes 255:59:74 instead of
  // wrapping to 0.
  if (minutes > 255) {
    return MCI_MAKE_MSF(255, 59, kFramesPerSecond - 1);
  }
  const Frames rest = frames % kFramesPerMinute;
  return MCI_MAKE_MSF(static_cast<BYTE>(minutes), static_cast<BYTE>(rest / kFramesPerSecond),
                      static_cast<BYTE>(rest % kFramesPerSecond));
}

std::optional<Frames> MsfToFrames(DWORD msf) noexcept {
  return TimeToFrames(MCI_MSF_MINUTE(msf), MCI_MSF_SECOND(msf), MCI_MSF_FRAME(msf));
}

int TrackAt(const DiscContents& disc, Frames position) noexcept {
  const int count = disc.TrackCount();
  // Searching from the last track down makes a position equal to a track's start belong to that
  // track, not to the one before.
  for (int track = count; track >= 1; --track) {
    if (disc.trackStarts[static_cast<std::size_t>(track - 1)] <= position) {
      return track;
    }
  }
  // Reached with tracks present only when the position lies before track 1, which then takes it.
  return count > 0 ? 1 : 0;
}

DWORD FramesToTmsf(const DiscContents& disc, Frames position) noexcept {
  const int track = TrackAt(disc, position);
  if (track == 0) {
    return 0;
  }
  const Frames start = disc.trackStarts[static_cast<std::size_t>(track - 1)];
  const Frames into = position >= start ? position - start : 0;
  const DWORD msf = FramesToMsf(into);
  return MCI_MAKE_TMSF(static_cast<BYTE>(track), MCI_MSF_MINUTE(msf), MCI_MSF_SECOND(msf), MCI_MSF_FRAME(msf));
}

std::optional<Frames> TmsfToFrames(const DiscContents& disc, DWORD tmsf) noexcept {
  const int track = MCI_TMSF_TRACK(tmsf);
  if (track < 1 || track > disc.TrackCount()) {
    return std::nullopt;
  }
  const auto into = TimeToFrames(MCI_TMSF_MINUTE(tmsf), MCI_TMSF_SECOND(tmsf), MCI_TMSF_FRAME(tmsf));
  if (!into) {
    return std::nullopt;
  }
  const Frames position = disc.trackStarts[static_cast<std::size_t>(track - 1)] + *into;
  // The end itself is allowed. A time longer than its track is accepted too, as long as it stays
  // within the disc's play range.
  if (position > disc.PlayEnd()) {
    return std::nullopt;
  }
  return position;
}

}  // namespace win::mci
