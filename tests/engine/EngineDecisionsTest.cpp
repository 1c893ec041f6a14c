#include "engine/EngineDecisions.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/mci/Mci.h"

namespace {

using win::MCI_MAKE_MSF;
using win::MCI_MAKE_TMSF;
using win::MCI_MODE_PAUSE;
using win::MCI_MODE_PLAY;

PlayOrder Order(std::initializer_list<int> entries) {
  PlayOrder order{};
  std::size_t i = 0;
  for (const int entry : entries) {
    order[i++] = static_cast<std::uint8_t>(entry);
  }
  return order;
}

TrackTable Lengths(std::initializer_list<win::DWORD> entries) {
  TrackTable table{};
  std::size_t i = 0;
  for (const win::DWORD entry : entries) {
    table[i++] = entry;
  }
  return table;
}

TEST(TrackStarts, FramesCarryAt75AndSecondsAt60) {
  const TrackTable starts =
      SumTrackStarts(Lengths({MCI_MAKE_MSF(0, 10, 74), MCI_MAKE_MSF(0, 10, 1), MCI_MAKE_MSF(4, 49, 50)}), 3);
  EXPECT_EQ(starts[0], MCI_MAKE_MSF(0, 0, 0));
  EXPECT_EQ(starts[1], MCI_MAKE_MSF(0, 10, 74));
  EXPECT_EQ(starts[2], MCI_MAKE_MSF(0, 21, 0));
  EXPECT_EQ(starts[3], 0u) << "entries past the count stay 0";

  const TrackTable seconds = SumTrackStarts(Lengths({MCI_MAKE_MSF(1, 59, 40), MCI_MAKE_MSF(0, 0, 40), 0}), 3);
  EXPECT_EQ(seconds[2], MCI_MAKE_MSF(2, 0, 5)) << "80 frames carry into a second, 60 seconds into a minute";

  const TrackTable longDisc =
      SumTrackStarts(Lengths({MCI_MAKE_MSF(200, 0, 0), MCI_MAKE_MSF(100, 0, 0), MCI_MAKE_MSF(1, 0, 0)}), 3);
  EXPECT_EQ(longDisc[2], MCI_MAKE_MSF(44, 0, 0)) << "the minutes keep their low byte";

  TrackTable full{};
  full.fill(MCI_MAKE_MSF(1, 0, 0));
  EXPECT_EQ(SumTrackStarts(full, 255)[89], MCI_MAKE_MSF(89, 0, 0)) << "no more than 90 tracks are summed";
}

TEST(OrderPosition, StepWrapsToTheFirstEntryAndNextEndsAtZeroOrTheCount) {
  const PlayOrder order = Order({3, 1, 4, 0});
  struct Case {
    const char* name;
    std::int16_t index;
    int step;
    int trackCount;
    std::int16_t stepped;
    std::int16_t next;
  };
  const Case cases[] = {
      {"not started, next", 0, +1, 10, 1, 1},
      {"not started, previous", 0, -1, 10, 1, 1},
      {"first entry, previous stays", 1, -1, 10, 1, 2},
      {"second entry, next", 2, +1, 10, 3, 3},
      {"before the 0 entry, next wraps", 3, +1, 10, 1, 0},
      {"at the track count, next wraps", 2, +1, 2, 1, 0},
      {"position past 90 names no entry", 90, +1, 300, 1, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StepOrderPosition(c.index, c.step, c.trackCount, order), c.stepped) << c.name;
    EXPECT_EQ(NextOrderPosition(c.index, c.trackCount, order), c.next) << c.name;
  }
}

TEST(StepTarget, PreviousAtTrackOneGivesZeroAndNextStaysAtTheLast) {
  struct Case {
    std::int32_t base;
    int step;
    int trackCount;
    std::int32_t target;
  };
  const Case cases[] = {{1, -1, 10, 0},   {2, -1, 10, 1},    {4, +1, 10, 5},
                        {10, +1, 10, 10}, {526, +1, 10, 10}, {0, -1, 10, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(StepTargetTrack(c.base, c.step, c.trackCount), c.target) << "base " << c.base << " step " << c.step;
  }
}

TEST(TenSecondSeek, CrossesTrackBoundariesAndFallsBackToTheStartOfTheDisc) {
  const TrackTable lengths =
      Lengths({MCI_MAKE_MSF(3, 0, 10), MCI_MAKE_MSF(4, 0, 0), MCI_MAKE_MSF(0, 4, 0), MCI_MAKE_MSF(0, 3, 74)});
  struct Case {
    const char* name;
    win::DWORD position;
    int direction;
    win::DWORD target;
  };
  const Case cases[] = {
      {"back within a track", MCI_MAKE_TMSF(2, 1, 5, 30), -1, MCI_MAKE_TMSF(2, 0, 55, 0)},
      {"back across into the track before", MCI_MAKE_TMSF(3, 0, 5, 0), -1, MCI_MAKE_TMSF(2, 3, 55, 0)},
      {"forward across into the next track", MCI_MAKE_TMSF(1, 2, 55, 0), +1, MCI_MAKE_TMSF(2, 0, 5, 0)},
      {"forward to exactly a track's length stays", MCI_MAKE_TMSF(2, 3, 50, 0), +1, MCI_MAKE_TMSF(2, 4, 0, 0)},
      {"forward across a short track", MCI_MAKE_TMSF(2, 3, 55, 0), +1, MCI_MAKE_TMSF(4, 0, 1, 0)},
      {"forward past the end of the disc", MCI_MAKE_TMSF(2, 3, 59, 0), +1, MCI_MAKE_TMSF(1, 0, 0, 0)},
      {"back within the first ten seconds", MCI_MAKE_TMSF(1, 0, 7, 0), -1, MCI_MAKE_TMSF(1, 0, 0, 0)},
      {"forward within the last ten seconds", MCI_MAKE_TMSF(4, 0, 1, 0), +1, MCI_MAKE_TMSF(1, 0, 0, 0)},
      {"back across two tracks", MCI_MAKE_TMSF(4, 0, 2, 0), -1, MCI_MAKE_TMSF(2, 3, 56, 0)},
      {"a track the disc lacks", MCI_MAKE_TMSF(9, 0, 30, 0), -1, MCI_MAKE_TMSF(1, 0, 0, 0)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TenSecondTarget(c.position, c.direction, 4, lengths), c.target) << c.name;
  }
}

TEST(AutoAdvance, MovesOnInTheFirst15SecondsOfAnotherTrackOrTheLastSecondOfTheDisc) {
  const win::DWORD lastLength = MCI_MAKE_MSF(4, 20, 40);
  struct Case {
    const char* name;
    std::int16_t trackMode;
    win::DWORD deviceMode;
    int track, minutes, seconds, entry;
    bool moves;
  };
  const Case cases[] = {
      {"played on into another track", 2, MCI_MODE_PLAY, 4, 0, 1, 3, true},
      {"another track at 0:14", 1, MCI_MODE_PLAY, 4, 0, 14, 3, true},
      {"another track at 0:15", 1, MCI_MODE_PLAY, 4, 0, 15, 3, false},
      {"another track at 1:01", 1, MCI_MODE_PLAY, 4, 1, 1, 3, false},
      {"the entry in play", 2, MCI_MODE_PLAY, 3, 0, 1, 3, false},
      {"last second of the last track", 2, MCI_MODE_PLAY, 10, 4, 20, 10, true},
      {"a second before it", 2, MCI_MODE_PLAY, 10, 4, 19, 10, false},
      {"normal mode", 0, MCI_MODE_PLAY, 4, 0, 1, 3, false},
      {"paused", 2, MCI_MODE_PAUSE, 4, 0, 1, 3, false},
  };
  for (const Case& c : cases) {
    AdvanceInputs inputs;
    inputs.trackMode = c.trackMode;
    inputs.deviceMode = c.deviceMode;
    inputs.curTrack = c.track;
    inputs.curMin = c.minutes;
    inputs.curSec = c.seconds;
    inputs.entryInPlay = c.entry;
    inputs.trackCount = 10;
    inputs.lastTrackLength = lastLength;
    EXPECT_EQ(ShouldMoveOn(inputs), c.moves) << c.name;
  }
}

TEST(EndOfDisc, TheLastTrackAtItsFullLengthIsTheEndAndItsFinalSecondIsNearIt) {
  // Three tracks, the last 4:20.40 long.
  const TrackTable lengths = Lengths({MCI_MAKE_MSF(3, 0, 0), MCI_MAKE_MSF(2, 0, 0), MCI_MAKE_MSF(4, 20, 40)});
  struct Case {
    const char* name;
    int track, minutes, seconds, frames;
    bool near, end;
  };
  const Case cases[] = {
      {"at the end", 3, 4, 20, 40, true, true},
      {"a frame before it", 3, 4, 20, 39, true, false},
      {"a second before", 3, 4, 19, 40, true, false},
      {"two seconds before", 3, 4, 18, 40, false, false},
      {"the start of the disc", 1, 0, 0, 0, false, false},
      {"an earlier track at the same time", 2, 4, 20, 40, false, false},
      {"no track", 0, 0, 0, 0, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NearEndOfDisc(c.track, c.minutes, c.seconds, 3, lengths), c.near) << c.name;
    const win::DWORD position = MCI_MAKE_TMSF(static_cast<win::BYTE>(c.track), static_cast<win::BYTE>(c.minutes),
                                              static_cast<win::BYTE>(c.seconds), static_cast<win::BYTE>(c.frames));
    EXPECT_EQ(AtEndOfDisc(position, 3, lengths), c.end) << c.name;
  }
  EXPECT_FALSE(AtEndOfDisc(MCI_MAKE_TMSF(0, 0, 0, 0), 0, lengths)) << "no disc";
  EXPECT_FALSE(NearEndOfDisc(0, 0, 0, 0, lengths)) << "no disc";
  EXPECT_FALSE(AtEndOfDisc(MCI_MAKE_TMSF(3, 4, 20, 40), 300, lengths)) << "a count beyond the tables";
}

TEST(DisplayTitle, DiscTitleInTheFirstSecondsOfTrackOneThenTheTrackName) {
  DiscRecord record;
  std::strcpy(record.title.data(), "Night Music");
  std::strcpy(record.trackNames[0].data(), "Overture");
  DiscRecord untitled;
  struct Case {
    const char* name;
    std::uint8_t media;
    int track, minutes, seconds;
    const DiscRecord* record;
    const char* text;
    bool discTitle;
  };
  const Case cases[] = {
      {"no disc", 0, 1, 0, 0, &record, "NO CD", false},
      {"stopped at the start", 1, 1, 0, 0, &record, "Night Music", true},
      {"at 0:02", 1, 1, 0, 2, &record, "Night Music", true},
      {"at 0:03", 1, 1, 0, 3, &record, "Overture", false},
      {"at 1:01", 1, 1, 1, 1, &record, "Overture", false},
      {"empty title", 1, 1, 0, 0, &untitled, "UNKNOWN CD", true},
      {"unnamed track", 1, 2, 0, 0, &record, "UNKNOWN TRACK", false},
      {"track 0", 1, 0, 0, 0, &record, "UNKNOWN TRACK", false},
      {"track past the count", 1, 13, 0, 40, &record, "UNKNOWN TRACK", false},
  };
  for (const Case& c : cases) {
    const TitleChoice choice = ChooseDisplayTitle(c.media, c.track, c.minutes, c.seconds, *c.record, 12);
    EXPECT_EQ(choice.text, c.text) << c.name;
    EXPECT_EQ(choice.discTitle, c.discTitle) << c.name;
  }
  DiscRecord longTitle;
  longTitle.title.fill('x');
  longTitle.title.back() = '\0';
  EXPECT_EQ(ChooseDisplayTitle(1, 1, 0, 0, longTitle, 12).text, std::string(100, 'x'))
      << "a 255-character title is cut to the 100 the title line holds";
}

TEST(ChangedRegions, EachChangedValueMarksItsRegions) {
  const auto bits = [](std::initializer_list<int> regions) {
    unsigned value = 0;
    for (const int region : regions) {
      value |= 1u << region;
    }
    return value;
  };
  DiscStatus base;
  base.curTrack = 1;
  base.curMin = 0;
  base.curSec = 2;
  base.deviceMode = MCI_MODE_PLAY;
  base.mediaPresent = 1;
  struct Case {
    const char* name;
    void (*change)(DiscStatus&);
    unsigned regions;
    std::uint8_t titleShownAfter;
  };
  const Case cases[] = {
      {"nothing", [](DiscStatus&) {}, 0, 1},
      {"track", [](DiscStatus& s) { s.curTrack = 2; }, bits({1, 3, 4}), 1},
      {"track with no disc",
       [](DiscStatus& s) {
         s.curTrack = 0;
         s.mediaPresent = 0;
       },
       bits({1, 3, 4}), 1},
      {"mode", [](DiscStatus& s) { s.deviceMode = MCI_MODE_PAUSE; }, bits({2}), 1},
      {"seconds to 3", [](DiscStatus& s) { s.curSec = 3; }, bits({3}), 1},
      {"seconds to 4", [](DiscStatus& s) { s.curSec = 4; }, bits({3, 4}), 0},
      {"play state only", [](DiscStatus& s) { s.isPlaying = 0; }, 0, 1},
      {"title only", [](DiscStatus& s) { s.displayTitle[0] = 'x'; }, 0, 1},
  };
  for (const Case& c : cases) {
    DiscStatus previous = base;
    previous.discTitleShown = 1;
    DiscStatus current = previous;
    c.change(current);
    EXPECT_EQ(ChangedRegions(previous, current), c.regions) << c.name;
    EXPECT_EQ(current.discTitleShown, c.titleShownAfter) << c.name;
  }
}

}  // namespace
