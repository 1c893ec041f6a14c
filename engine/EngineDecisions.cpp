#include "engine/EngineDecisions.h"

#include <cstring>

#include "platform/mci/Mci.h"

TrackTable SumTrackStarts(const TrackTable& lengths, int count) noexcept {
  TrackTable starts{};
  int minutes = 0;
  int seconds = 0;
  int frames = 0;
  const int tabled = count < 0 ? 0 : (count > kMaxTracks ? kMaxTracks : count);
  for (int track = 1; track <= tabled; ++track) {
    const win::DWORD length = lengths[static_cast<std::size_t>(track - 1)];
    starts[static_cast<std::size_t>(track - 1)] = win::MCI_MAKE_MSF(
        static_cast<win::BYTE>(minutes), static_cast<win::BYTE>(seconds), static_cast<win::BYTE>(frames));
    minutes += win::MCI_MSF_MINUTE(length);
    seconds += win::MCI_MSF_SECOND(length);
    frames += win::MCI_MSF_FRAME(length);
    while (frames > 74) {
      frames -= 75;
      seconds += 1;
    }
    while (seconds > 59) {
      seconds -= 60;
      minutes += 1;
    }
  }
  return starts;
}

std::int16_t StepOrderPosition(std::int16_t programIndex, int step, int trackCount, const PlayOrder& order) noexcept {
  const int position = programIndex + step;
  if (position < 1 || position > trackCount || OrderEntry(order, position) == 0) {
    return 1;
  }
  return static_cast<std::int16_t>(position);
}

std::int32_t StepTargetTrack(std::int32_t base, int step, int trackCount) noexcept {
  const std::int64_t target = static_cast<std::int64_t>(base) + step;
  if (target < 1) {
    return 0;
  }
  if (target > trackCount) {
    return trackCount;
  }
  return static_cast<std::int32_t>(target);
}

namespace {
[[nodiscard]] std::int32_t LengthSeconds(const TrackTable& lengths, int track) noexcept {
  const win::DWORD length = TrackEntry(lengths, track);
  return win::MCI_MSF_MINUTE(length) * 60 + win::MCI_MSF_SECOND(length);
}
}  // namespace

win::DWORD TenSecondTarget(win::DWORD position, std::int32_t direction, int trackCount,
                           const TrackTable& lengths) noexcept {
  // Only the tracks that the tables hold can be crossed.
  const int tabled = trackCount < 0 ? 0 : (trackCount > kMaxTracks ? kMaxTracks : trackCount);
  std::int32_t track = win::MCI_TMSF_TRACK(position);
  std::int32_t seconds = win::MCI_TMSF_MINUTE(position) * 60 + win::MCI_TMSF_SECOND(position);
  seconds += 10 * direction;
  if (direction > 0) {
    while (track >= 1 && track <= tabled && seconds > LengthSeconds(lengths, track)) {
      seconds -= LengthSeconds(lengths, track);
      track += 1;
    }
  } else {
    while (seconds < 0) {
      track -= 1;
      seconds = track >= 1 ? seconds + LengthSeconds(lengths, track) : 0;
    }
  }
  if (track < 1 || track > tabled) {
    return win::MCI_MAKE_TMSF(1, 0, 0, 0);
  }
  return win::MCI_MAKE_TMSF(static_cast<win::BYTE>(track), static_cast<win::BYTE>(seconds / 60),
                            static_cast<win::BYTE>(seconds % 60), 0);
}

bool AtEndOfDisc(win::DWORD position, int trackCount, const TrackTable& lengths) noexcept {
  const int track = win::MCI_TMSF_TRACK(position);
  if (trackCount < 1 || trackCount > kMaxTracks || track != trackCount) {
    return false;
  }
  const win::DWORD length = TrackEntry(lengths, track);
  const auto frames = [](int minutes, int seconds, int frames) { return (minutes * 60 + seconds) * 75 + frames; };
  return frames(win::MCI_TMSF_MINUTE(position), win::MCI_TMSF_SECOND(position), win::MCI_TMSF_FRAME(position)) >=
         frames(win::MCI_MSF_MINUTE(length), win::MCI_MSF_SECOND(length), win::MCI_MSF_FRAME(length));
}

bool NearEndOfDisc(int curTrack, int curMin, int curSec, int trackCount, const TrackTable& lengths) noexcept {
  if (trackCount < 1 || trackCount > kMaxTracks || curTrack != trackCount) {
    return false;
  }
  const win::DWORD length = TrackEntry(lengths, curTrack);
  return curMin * 60 + curSec + 1 >= win::MCI_MSF_MINUTE(length) * 60 + win::MCI_MSF_SECOND(length);
}

bool ShouldMoveOn(const AdvanceInputs& inputs) noexcept {
  if (inputs.trackMode == 0 || inputs.deviceMode != win::MCI_MODE_PLAY) {
    return false;
  }
  const bool playedIntoAnother = inputs.entryInPlay != inputs.curTrack && inputs.curMin == 0 && inputs.curSec < 15;
  const bool lastSecondOfDisc = inputs.curTrack == inputs.trackCount &&
                                inputs.curMin == win::MCI_MSF_MINUTE(inputs.lastTrackLength) &&
                                inputs.curSec == win::MCI_MSF_SECOND(inputs.lastTrackLength);
  return playedIntoAnother || lastSecondOfDisc;
}

std::int16_t NextOrderPosition(std::int16_t programIndex, int trackCount, const PlayOrder& order) noexcept {
  const int next = programIndex + 1;
  if (next > trackCount || OrderEntry(order, next) == 0) {
    return 0;
  }
  return static_cast<std::int16_t>(next);
}

TitleChoice ChooseDisplayTitle(std::uint8_t mediaPresent, int curTrack, int curMin, int curSec,
                               const DiscRecord& record, int tabledTrackCount) {
  if (mediaPresent == 0) {
    return {"NO CD", false};
  }
  if (curTrack == 1 && curMin == 0 && curSec < 3) {
    const std::string title(record.title.data(), strnlen(record.title.data(), record.title.size()));
    if (title.empty()) {
      return {"UNKNOWN CD", true};
    }
    return {title.substr(0, kDisplayTitleLength), true};
  }
  if (curTrack < 1 || curTrack > tabledTrackCount) {
    return {"UNKNOWN TRACK", false};
  }
  const auto& name = record.trackNames[static_cast<std::size_t>(curTrack - 1)];
  const std::string text(name.data(), strnlen(name.data(), name.size()));
  return {text.empty() ? "UNKNOWN TRACK" : text.substr(0, kDisplayTitleLength), false};
}

unsigned ChangedRegions(const DiscStatus& previous, DiscStatus& current) noexcept {
  unsigned regions = 0;
  const auto mark = [&regions](int region) { regions |= 1u << region; };
  if (current.curTrack != previous.curTrack) {
    mark(1);
    mark(3);
    if (current.mediaPresent == 1) {
      mark(4);
    }
  }
  if (current.deviceMode != previous.deviceMode) {
    mark(2);
  }
  if (current.curMin != previous.curMin || current.curSec != previous.curSec) {
    mark(3);
    if (current.discTitleShown == 1 && current.curSec > 3) {
      current.discTitleShown = 0;
      mark(4);
    }
  }
  if (current.mediaPresent != previous.mediaPresent) {
    mark(4);
  }
  return regions;
}
