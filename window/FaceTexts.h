#pragma once
// What the paint routine writes on the face, decided apart from the drawing:
// the track number, the time readout and the indicators, each a short text at
// a fixed place in one of the four skin fonts. The title is drawn separately,
// clipped to its strip.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Types.h"

// The four faces of "cdfont.fon" and the platform face of the title, with the
// height and pitch that the face asks for.
enum class FaceFont : std::uint8_t { Large, Small, Track, Icons, Title };

struct FaceFontSpec {
  const char* faceName;
  int height;
  win::BYTE pitchAndFamily;
};

[[nodiscard]] FaceFontSpec FontSpec(FaceFont font) noexcept;

// Everything the texts depend on.
struct FaceValues {
  std::uint8_t curTrack = 0;
  std::uint16_t curMin = 0;
  std::uint16_t curSec = 0;
  win::DWORD deviceMode = 0;
  std::int16_t pendingTrack = 0;
  std::int16_t trackMode = 0;
  std::uint8_t timeMode = 0;
  std::string timeText;  // the readout; only its first six characters are drawn
};

struct FaceText {
  FaceFont font;
  std::string text;
  std::int32_t x;
  std::int32_t y;

  friend bool operator==(const FaceText&, const FaceText&) = default;
};

// The track number as drawn: two characters, a leading "0" for one digit.
[[nodiscard]] std::string TrackNumberText(std::uint8_t track);

// The texts in the order they are drawn, grouped by font: the track number
// ("VNT Large"), the readout ("VNT Small"), the time-mode indicators ("VNT
// Track"), then the status and track-mode indicators ("VNT Icons").
[[nodiscard]] std::vector<FaceText> ComposeFaceTexts(const FaceValues& values);

// Where the title is drawn and the rectangle it is cut to.
inline constexpr win::POINT kTitleOrigin{77, 65};
