#include "platform/mci/TimeCodec.h"

#include <gtest/gtest.h>

#include "platform/mci/Mci.h"
#include "platform/mci/drivers/sim/SimDrive.h"

namespace {

using win::MCI_MAKE_MSF;
using win::MCI_MAKE_TMSF;
using win::mci::Frames;

constexpr Frames Time(unsigned minutes, unsigned seconds, unsigned frames) {
  return (minutes * 60 + seconds) * 75 + frames;
}

TEST(TimeCodec, MsfRoundTripsAndRejectsImpossibleTimes) {
  struct Case {
    const char* name;
    Frames frames;
    win::DWORD msf;
  };
  const Case cases[] = {
      {"zero", 0, MCI_MAKE_MSF(0, 0, 0)},
      {"last frame of a second", 74, MCI_MAKE_MSF(0, 0, 74)},
      {"one second", 75, MCI_MAKE_MSF(0, 1, 0)},
      {"minute boundary", Time(1, 0, 0), MCI_MAKE_MSF(1, 0, 0)},
      {"a long disc", Time(79, 59, 74), MCI_MAKE_MSF(79, 59, 74)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(win::mci::FramesToMsf(c.frames), c.msf) << c.name;
    EXPECT_EQ(win::mci::MsfToFrames(c.msf), c.frames) << c.name;
  }
  EXPECT_EQ(win::mci::MsfToFrames(MCI_MAKE_MSF(0, 60, 0)), std::nullopt);
  EXPECT_EQ(win::mci::MsfToFrames(MCI_MAKE_MSF(0, 0, 75)), std::nullopt);
  EXPECT_EQ(win::mci::FramesToMsf(Time(300, 0, 0)), MCI_MAKE_MSF(255, 59, 74)) << "held at the largest value";
}

TEST(TimeCodec, TmsfNamesTheTrackThatHoldsThePosition) {
  const win::mci::DiscContents disc =
      win::mci::ContentsOf({{Time(0, 10, 74), Time(0, 10, 1), Time(0, 5, 0)}, std::nullopt});
  struct Case {
    const char* name;
    Frames position;
    win::DWORD tmsf;
  };
  const Case cases[] = {
      {"start of the disc", 0, MCI_MAKE_TMSF(1, 0, 0, 0)},
      {"last frame of track 1", Time(0, 10, 73), MCI_MAKE_TMSF(1, 0, 10, 73)},
      {"end of track 1 is the start of track 2", Time(0, 10, 74), MCI_MAKE_TMSF(2, 0, 0, 0)},
      {"inside track 3", Time(0, 21, 0) + 80, MCI_MAKE_TMSF(3, 0, 1, 5)},
      {"end of the disc stays in the last track", Time(0, 26, 0), MCI_MAKE_TMSF(3, 0, 5, 0)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(win::mci::FramesToTmsf(disc, c.position), c.tmsf) << c.name;
    EXPECT_EQ(win::mci::TmsfToFrames(disc, c.tmsf), c.position) << c.name;
  }
  EXPECT_EQ(win::mci::TmsfToFrames(disc, MCI_MAKE_TMSF(0, 0, 0, 0)), std::nullopt) << "track 0";
  EXPECT_EQ(win::mci::TmsfToFrames(disc, MCI_MAKE_TMSF(4, 0, 0, 0)), std::nullopt) << "track past the last";
  EXPECT_EQ(win::mci::TmsfToFrames(disc, MCI_MAKE_TMSF(3, 0, 5, 1)), std::nullopt) << "past the end of the disc";
  EXPECT_EQ(win::mci::TmsfToFrames(disc, MCI_MAKE_TMSF(1, 0, 0, 75)), std::nullopt) << "frame 75";
}

}  // namespace
