#include "engine/TimeText.h"

#include "engine/DiscState.h"
#include "platform/mci/Mci.h"

namespace {

// Minutes padded with zeros to three characters (a minus sign counting as one
// of them), a colon, and the seconds padded to two.
[[nodiscard]] std::string FormatMinutesSeconds(int minutes, int seconds) {
  const std::string minutesText = std::to_string(minutes);
  const std::string secondsText = std::to_string(seconds);
  const std::size_t minutesPad = minutesText.size() < 3 ? 3 - minutesText.size() : 0;
  const std::size_t secondsPad = secondsText.size() == 1 ? 1 : 0;
  return std::string(minutesPad, '0') + minutesText + ":" + std::string(secondsPad, '0') + secondsText;
}

}  // namespace

std::string ComposeTimeText(const TimeInputs& inputs) {
  if (inputs.mediaPresent == 0) {
    return "000:00";
  }
  int minutes = inputs.curMin;
  int seconds = inputs.curSec;
  if (!inputs.trackKnown) {
    // Without table entries for the track only its elapsed time is known.
    return FormatMinutesSeconds(minutes, seconds);
  }
  int lengthMinutes = win::MCI_MSF_MINUTE(inputs.trackLength);
  int lengthSeconds = win::MCI_MSF_SECOND(inputs.trackLength);
  if (inputs.timeMode > 1) {
    minutes += win::MCI_MSF_MINUTE(inputs.trackStart);
    seconds += win::MCI_MSF_SECOND(inputs.trackStart);
    while (seconds > 59) {
      seconds -= 60;
      minutes += 1;
    }
    lengthMinutes = win::MCI_MSF_MINUTE(inputs.discLength);
    lengthSeconds = win::MCI_MSF_SECOND(inputs.discLength);
  }
  if ((inputs.timeMode & 1) != 0) {
    minutes = lengthMinutes - minutes;
    seconds = lengthSeconds - seconds;
    while (seconds < 0) {
      seconds += 60;
      minutes -= 1;
    }
  }
  return FormatMinutesSeconds(minutes, seconds);
}

std::string TimeText() {
  const int track = discStatus.curTrack;
  TimeInputs inputs;
  inputs.mediaPresent = discStatus.mediaPresent;
  inputs.curMin = discStatus.curMin;
  inputs.curSec = discStatus.curSec;
  inputs.trackKnown = track >= 1 && track <= TabledTrackCount();
  inputs.trackLength = TrackEntry(trackLengths, track);
  inputs.trackStart = TrackEntry(trackStarts, track);
  inputs.discLength = discLength;
  inputs.timeMode = timeMode;
  return ComposeTimeText(inputs);
}
