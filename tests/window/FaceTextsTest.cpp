#include <gtest/gtest.h>

#include <algorithm>

#include "window/FaceTexts.h"

namespace {

constexpr win::DWORD kStop = 525;
constexpr win::DWORD kPlay = 526;
constexpr win::DWORD kPause = 529;
constexpr win::DWORD kOpen = 530;

std::string Indicators(const FaceValues& values, FaceFont font) {
  std::string shown;
  for (const FaceText& text : ComposeFaceTexts(values)) {
    if (text.font == font) {
      shown += text.text + "@" + std::to_string(text.x) + "," + std::to_string(text.y) + " ";
    }
  }
  return shown;
}

}  // namespace

TEST(FaceTexts, TrackNumberHasTwoDigits) {
  EXPECT_EQ(TrackNumberText(0), "00");
  EXPECT_EQ(TrackNumberText(7), "07");
  EXPECT_EQ(TrackNumberText(12), "12");
  EXPECT_EQ(TrackNumberText(255), "25");
}

TEST(FaceTexts, TimeModeIndicators) {
  struct Case {
    std::uint8_t timeMode;
    const char* shown;
  };
  const Case cases[] = {
      {0, "B@15,51 "}, {1, "A@15,38 B@15,51 "}, {2, "C@15,64 "}, {3, "A@15,38 C@15,64 "}, {7, "A@15,38 C@15,64 "},
  };
  for (const Case& c : cases) {
    FaceValues values;
    values.timeMode = c.timeMode;
    EXPECT_EQ(Indicators(values, FaceFont::Track), c.shown) << "timeMode " << int{c.timeMode};
  }
}

TEST(FaceTexts, StatusAndTrackModeIndicators) {
  struct Case {
    const char* name;
    win::DWORD mode;
    std::uint8_t track;
    std::uint16_t minutes;
    std::uint16_t seconds;
    std::int16_t pending;
    std::int16_t trackMode;
    const char* shown;
  };
  const Case cases[] = {
      {"stopped at the disc start", kStop, 1, 0, 0, 0, 0, "B@203,39 C@223,39 "},
      {"stopped one second in", kStop, 1, 0, 1, 0, 1, "A@183,39 D@243,39 "},
      {"stopped one minute in", kStop, 1, 1, 0, 0, 2, "A@183,39 E@263,39 "},
      {"stopped at track 2", kStop, 2, 0, 0, 0, 0, "A@183,39 C@223,39 "},
      {"stopped with a pending track", kStop, 4, 2, 30, 3, 0, "B@203,39 C@223,39 "},
      {"playing", kPlay, 1, 0, 0, 3, 0, "@@163,39 C@223,39 "},
      {"paused", kPause, 1, 0, 0, 0, 0, "C@223,39 "},
      {"door open", kOpen, 1, 0, 0, 0, 0, "C@223,39 "},
      {"track mode -1", kStop, 2, 0, 0, 0, -1, "A@183,39 "},
      {"track mode 5", kPlay, 2, 0, 0, 0, 5, "@@163,39 "},
  };
  for (const Case& c : cases) {
    FaceValues values;
    values.deviceMode = c.mode;
    values.curTrack = c.track;
    values.curMin = c.minutes;
    values.curSec = c.seconds;
    values.pendingTrack = c.pending;
    values.trackMode = c.trackMode;
    EXPECT_EQ(Indicators(values, FaceFont::Icons), c.shown) << c.name;
  }
}

TEST(FaceTexts, DrawsInFontOrderWithTheReadoutCutToSixCharacters) {
  FaceValues values;
  values.curTrack = 9;
  values.deviceMode = kPlay;
  values.timeText = "-03:25extra";
  const std::vector<FaceText> texts = ComposeFaceTexts(values);
  ASSERT_GE(texts.size(), 2u);
  EXPECT_EQ(texts[0], (FaceText{FaceFont::Large, "09", 39, 37}));
  EXPECT_EQ(texts[1], (FaceText{FaceFont::Small, "-03:25", 77, 38}));
  EXPECT_TRUE(
      std::is_sorted(texts.begin(), texts.end(), [](const FaceText& a, const FaceText& b) { return a.font < b.font; }));
}
