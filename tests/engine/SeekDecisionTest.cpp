/*
 * Checks that a seek, relative or absolute, is clamped between 0:00 and the length of the current
 * track, and that a position on a missing track leads to the start of track 1.
 */
#include "engine/SeekDecision.h"

#include <gtest/gtest.h>

#include "platform/mci/Mci.h"

namespace {

using win::MCI_MAKE_MSF;
using win::MCI_MAKE_TMSF;

TEST(SeekDecision, StaysWithinTheCurrentTrack) {
  TrackTable lengths{};
  lengths[0] = MCI_MAKE_MSF(3, 0, 0);
  lengths[1] = MCI_MAKE_MSF(4, 20, 40);
  struct Case {
    const char* name;
    win::DWORD position;
    std::int32_t seconds;
    bool relative;
    win::DWORD target;
  };
  // Targets are whole seconds, so frames are dropped: 1:05.30 plus 30 seconds is 1:35.00, and the
  // end of 4:20.40 is 4:20.00. Going back 66 seconds from 1:05 gives -1, which is clamped to 0:00.
  const Case cases[] = {
      {"forward within the track", MCI_MAKE_TMSF(2, 1, 5, 30), 30, true, MCI_MAKE_TMSF(2, 1, 35, 0)},
      {"back within the track", MCI_MAKE_TMSF(2, 1, 5, 30), -66, true, MCI_MAKE_TMSF(2, 0, 0, 0)},
      {"back past its start stops at 0:00", MCI_MAKE_TMSF(2, 0, 5, 0), -30, true, MCI_MAKE_TMSF(2, 0, 0, 0)},
      {"forward past its end stops at its length", MCI_MAKE_TMSF(2, 4, 0, 0), 60, true, MCI_MAKE_TMSF(2, 4, 20, 0)},
      {"an absolute position", MCI_MAKE_TMSF(1, 2, 0, 0), 75, false, MCI_MAKE_TMSF(1, 1, 15, 0)},
      {"an absolute position past the end", MCI_MAKE_TMSF(1, 0, 0, 0), 999, false, MCI_MAKE_TMSF(1, 3, 0, 0)},
      {"a track the disc lacks", MCI_MAKE_TMSF(3, 0, 10, 0), 5, true, MCI_MAKE_TMSF(1, 0, 0, 0)},
      {"no track at all", MCI_MAKE_TMSF(0, 0, 10, 0), 5, true, MCI_MAKE_TMSF(1, 0, 0, 0)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WithinTrackTarget(c.position, c.seconds, c.relative, 2, lengths), c.target) << c.name;
  }
}

}  // namespace
