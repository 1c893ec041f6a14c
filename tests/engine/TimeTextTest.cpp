/*
 * Checks the time readout on two levels: the composition of the text from explicit inputs, then
 * the same text taken from the global state, where the current track picks the table entry. The
 * last test checks where the regions lie on the face. The global state is reset before and after
 * use.
 */
#include "engine/TimeText.h"

#include <gtest/gtest.h>

#include "engine/DiscState.h"
#include "engine/Regions.h"
#include "platform/mci/Mci.h"
#include "state/ProgramState.h"

namespace {

using win::MCI_MAKE_MSF;

TEST(TimeText, FourModesAndTheModesBeyond) {
  const win::DWORD length = MCI_MAKE_MSF(4, 20, 40);
  const win::DWORD start = MCI_MAKE_MSF(7, 50, 10);
  const win::DWORD disc = MCI_MAKE_MSF(45, 2, 0);
  struct Case {
    const char* name;
    std::uint8_t media;
    int minutes, seconds;
    std::uint8_t mode;
    bool known;
    const char* text;
  };
  // Frames are ignored. Disc elapsed is 7:50 plus 1:15, so 9:05, and disc remaining is 45:02 minus
  // that, so 35:57. One second past the end, 4:20 minus 4:21, is written as minute -1 and second
  // 59, with the zero padding before the sign.
  const Case cases[] = {
      {"no disc, mode 0", 0, 1, 5, 0, true, "000:00"},
      {"no disc, mode 3", 0, 1, 5, 3, true, "000:00"},
      {"elapsed in the track", 1, 1, 5, 0, true, "001:05"},
      {"remaining in the track", 1, 1, 5, 1, true, "003:15"},
      {"elapsed on the disc, seconds carry", 1, 1, 15, 2, true, "009:05"},
      {"remaining on the disc, seconds borrow", 1, 1, 15, 3, true, "035:57"},
      {"last second of the track", 1, 4, 20, 1, true, "000:00"},
      {"past the track's end", 1, 4, 21, 1, true, "0-1:59"},
      {"minus one minute", 1, 5, 20, 1, true, "0-1:00"},
      {"three-digit minutes", 1, 123, 4, 0, true, "123:04"},
      {"mode 4 is disc elapsed", 1, 1, 15, 4, true, "009:05"},
      {"mode 5 is disc remaining", 1, 1, 15, 5, true, "035:57"},
      {"a track without table entries", 1, 2, 7, 3, false, "002:07"},
  };
  for (const Case& c : cases) {
    TimeInputs inputs;
    inputs.mediaPresent = c.media;
    inputs.curMin = static_cast<std::uint16_t>(c.minutes);
    inputs.curSec = static_cast<std::uint16_t>(c.seconds);
    inputs.trackKnown = c.known;
    inputs.trackLength = length;
    inputs.trackStart = start;
    inputs.discLength = disc;
    inputs.timeMode = c.mode;
    EXPECT_EQ(ComposeTimeText(inputs), c.text) << c.name;
  }
}

TEST(TimeText, ReadsTheGlobalStateAndKeepsToTheTables) {
  ResetProgramState();
  trackCount = 2;
  // Track numbers count from 1 and the table from 0, so track 2 uses this entry: 3:00 minus 1:00
  // leaves 2:00.
  trackLengths[1] = MCI_MAKE_MSF(3, 0, 0);
  discStatus.mediaPresent = 1;
  discStatus.curTrack = 2;
  discStatus.curMin = 1;
  discStatus.curSec = 0;
  timeMode = 1;
  EXPECT_EQ(TimeText(), "002:00");
  discStatus.curTrack = 200;
  EXPECT_EQ(TimeText(), "001:00") << "a track outside the tables reads as its elapsed time";
  ResetProgramState();
}

TEST(Regions, StoredRelativeToThePanelAt13And32) {
  // The panel offset is added to the stored values: 77 is 13 plus 64, and the top of 64 is 32 plus
  // 32.
  const win::RECT title = RegionOnFace(4);
  EXPECT_EQ(title.left, 77);
  EXPECT_EQ(title.top, 64);
  EXPECT_EQ(title.right, 325);
  EXPECT_EQ(title.bottom, 78);
  const win::RECT mode = RegionOnFace(6);
  EXPECT_EQ(mode.left, 223);
  EXPECT_EQ(mode.bottom, 60);
  // Numbers outside the regions, including 7 just after the last one checked, give a rectangle of
  // no width.
  for (const int none : {0, 7, 255}) {
    const win::RECT empty = RegionOnFace(none);
    EXPECT_EQ(empty.right - empty.left, 0) << "region " << none;
  }
}

}  // namespace
