#include "window/FaceTexts.h"

#include "platform/gdi/Gdi.h"
#include "platform/mci/Mci.h"

FaceFontSpec FontSpec(FaceFont font) noexcept {
  switch (font) {
    case FaceFont::Large:
      return {"VNT Large", 36, win::FIXED_PITCH};
    case FaceFont::Small:
      return {"VNT Small", 24, win::FIXED_PITCH};
    case FaceFont::Track:
      return {"VNT Track", 8, win::FIXED_PITCH};
    case FaceFont::Icons:
      return {"VNT Icons", 18, win::FIXED_PITCH};
    case FaceFont::Title:
      break;
  }
  return {"Small Fonts", 16, win::DEFAULT_PITCH};
}

std::string TrackNumberText(std::uint8_t track) {
  std::string text = std::to_string(track);
  if (text.size() == 1) {
    text.insert(text.begin(), '0');
  }
  return text.substr(0, 2);
}

namespace {

void AddTimeModeIndicators(std::vector<FaceText>& texts, std::uint8_t timeMode) {
  if ((timeMode & 1) != 0) {
    texts.push_back({FaceFont::Track, "A", 15, 38});
  }
  if (timeMode < 2) {
    texts.push_back({FaceFont::Track, "B", 15, 51});
  } else {
    texts.push_back({FaceFont::Track, "C", 15, 64});
  }
}

void AddStatusIndicator(std::vector<FaceText>& texts, const FaceValues& values) {
  if (values.deviceMode == win::MCI_MODE_PLAY) {
    texts.push_back({FaceFont::Icons, "@", 163, 39});
  } else if (values.deviceMode == win::MCI_MODE_STOP) {
    const bool atDiscStart = values.curTrack == 1 && values.curMin == 0 && values.curSec == 0;
    if (values.pendingTrack > 0 || atDiscStart) {
      texts.push_back({FaceFont::Icons, "B", 203, 39});
    } else {
      texts.push_back({FaceFont::Icons, "A", 183, 39});
    }
  }
}

void AddTrackModeIndicator(std::vector<FaceText>& texts, std::int16_t trackMode) {
  switch (trackMode) {
    case 0:
      texts.push_back({FaceFont::Icons, "C", 223, 39});
      break;
    case 1:
      texts.push_back({FaceFont::Icons, "D", 243, 39});
      break;
    case 2:
      texts.push_back({FaceFont::Icons, "E", 263, 39});
      break;
    default:
      break;
  }
}

}  // namespace

std::vector<FaceText> ComposeFaceTexts(const FaceValues& values) {
  std::vector<FaceText> texts;
  texts.push_back({FaceFont::Large, TrackNumberText(values.curTrack), 39, 37});
  texts.push_back({FaceFont::Small, values.timeText.substr(0, 6), 77, 38});
  AddTimeModeIndicators(texts, values.timeMode);
  AddStatusIndicator(texts, values);
  AddTrackModeIndicator(texts, values.trackMode);
  return texts;
}
