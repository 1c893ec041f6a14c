// The face commands and the track order, driven through the simulated drive.

#include <algorithm>

#include "PlayerFixture.h"

namespace {

using namespace enginetest;
using win::MCI_MAKE_TMSF;
using win::mci::DriveMode;

class Commands : public PlayerFixture {
 protected:
  // Ten tracks of one minute each, read by the first poll, stopped at the start.
  void StartWithTenTracks(std::int16_t mode = 0) {
    player->trackMode = mode;
    Insert(std::vector<Frames>(10, Time(1, 0)));
    Start();
  }
  // Sets the programmed order and makes it the working order.
  void Program(std::initializer_list<int> entries) {
    currentRecord.playOrder.fill(0);
    std::size_t i = 0;
    for (const int entry : entries) {
      currentRecord.playOrder[i++] = static_cast<std::uint8_t>(entry);
    }
    player->trackMode = 2;
    player->PrepareOrder();
    (void)Requests();
  }
  // The track and seconds into it where the drive now stands.
  std::pair<int, int> DrivePosition() {
    const Frames position = DriveState().position;
    int track = 1;
    for (int t = 1; t <= 10; ++t) {
      if (position >= Time(static_cast<unsigned>(t - 1), 0)) {
        track = t;
      }
    }
    return {track, static_cast<int>((position - Time(static_cast<unsigned>(track - 1), 0)) / 75)};
  }
};

TEST_F(Commands, PlayPausesAndPlaysOnInNormalMode) {
  StartWithTenTracks();
  player->RunCommand(1);
  EXPECT_EQ(Requests(), (std::vector<std::string>{kMode, kPlayOn}));
  Tick(3);
  (void)Requests();
  player->RunCommand(1);
  EXPECT_EQ(Requests(), (std::vector<std::string>{kMode, kPause}));
  EXPECT_EQ(DriveState().mode, DriveMode::Paused);
  Tick(3);
  (void)Requests();
  player->RunCommand(1);
  EXPECT_EQ(Requests(), (std::vector<std::string>{kMode, kPlayOn}));
  Tick(2);
  EXPECT_EQ(DrivePosition(), std::make_pair(1, 5));
}

TEST_F(Commands, PlayPlaysOnWhenStoppedOrPausedAndPausesInEveryOtherMode) {
  struct Case {
    const char* name;
    void (*prepare)(win::mci::SimDrive&);
    DriveMode mode;
    std::string request;
  };
  const Case cases[] = {
      {"stopped", [](win::mci::SimDrive&) {}, DriveMode::Stopped, kPlayOn},
      {"paused",
       [](win::mci::SimDrive& d) {
         (void)d.Play(0, Time(10, 0));
         (void)d.Pause();
       },
       DriveMode::Paused, kPlayOn},
      {"playing", [](win::mci::SimDrive& d) { (void)d.Play(0, Time(10, 0)); }, DriveMode::Playing, kPause},
      {"seeking",
       [](win::mci::SimDrive& d) {
         d.SetSeekDuration(5000);
         (void)d.Seek(Time(3, 0));
       },
       DriveMode::Seeking, kPause},
      {"door open", [](win::mci::SimDrive& d) { (void)d.SetDoor(true); }, DriveMode::Open, kPause},
      {"no disc",
       [](win::mci::SimDrive& d) {
         d.RemoveDisc();
         (void)d.SetDoor(false);
       },
       DriveMode::NotReady, kPause},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    StartWithTenTracks();
    c.prepare(*drive);
    ASSERT_EQ(DriveState().mode, c.mode);
    player->RunCommand(1);
    EXPECT_EQ(Requests(), (std::vector<std::string>{kMode, c.request}));
  }
}

TEST_F(Commands, PlayAfterTheDiscPlayedToItsEndStartsItAgainInNormalModeOnly) {
  struct Case {
    const char* name;
    std::int16_t trackMode;
    std::vector<std::string> requests;
  };
  const Case cases[] = {
      {"normal", 0, {kMode, kPosition, PlayTrack(1)}},
      // An order that ran out keeps its place, and Play plays on as before.
      {"programmed", 2, {kMode, kPlayOn}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    player->trackMode = c.trackMode;
    Insert({Time(0, 4), Time(0, 3)});
    Start();
    if (c.trackMode == 2) Program({2});
    player->RunCommand(1);
    Tick(8);
    ASSERT_EQ(DriveState().mode, DriveMode::Stopped);
    ASSERT_EQ(DriveState().position, Time(0, 7));
    (void)Requests();
    player->RunCommand(1);
    EXPECT_EQ(Requests(), c.requests);
  }
  TearDown();
  SetUp();
  Insert({Time(0, 4), Time(0, 3)});
  Start();
  player->RunCommand(1);
  Tick(8);
  player->RunCommand(1);
  Tick(1);
  EXPECT_EQ(DriveState().mode, DriveMode::Playing);
  EXPECT_EQ(DriveState().position, Time(0, 1)) << "normal mode plays from the start";
}

TEST_F(Commands, PlayStartsAnOrderAtItsFirstEntryWhateverThePosition) {
  StartWithTenTracks();
  Program({7, 2});
  player->RunCommand(5);  // next: the order moves to its first entry, the device stops there
  player->programIndex = 0;
  (void)Requests();
  player->RunCommand(1);
  EXPECT_EQ(Requests(), (std::vector<std::string>{PlayTrack(7)}));
  EXPECT_EQ(player->programIndex, 1);

  Program({0});
  player->RunCommand(1);
  EXPECT_EQ(Requests(), (std::vector<std::string>{PlayTrack(0)})) << "entry 1 is used whatever it holds";
  EXPECT_EQ(player->programIndex, 1);
}

TEST_F(Commands, PreviousAndNextStoppedAndPlayingInEveryTrackMode) {
  struct Case {
    const char* name;
    std::int16_t trackMode;
    int playingTrack;  // 0: stopped at the start
    std::int16_t programIndex;
    std::int8_t step;
    int targetTrack;
    std::int16_t pendingAfter;
    std::int16_t programIndexAfter;
  };
  // The order used in the order modes: 6, 3, 9, 0.
  const Case cases[] = {
      {"normal, stopped, next", 0, 0, 0, +1, 2, 2, 0},
      {"normal, stopped, previous at track 1", 0, 0, 0, -1, 0, 0, 0},
      {"normal, playing 4, next", 0, 4, 0, +1, 5, 0, 0},
      {"normal, playing 4, previous", 0, 4, 0, -1, 3, 0, 0},
      {"normal, playing the last, next", 0, 10, 0, +1, 10, 0, 0},
      {"programmed, stopped, next", 2, 0, 0, +1, 6, 6, 1},
      {"programmed, playing entry 2, next", 2, 3, 2, +1, 9, 0, 3},
      {"programmed, playing entry 3, next wraps", 2, 9, 3, +1, 6, 0, 1},
      {"programmed, playing entry 1, previous", 2, 6, 1, -1, 6, 0, 1},
      {"random, stopped, previous", 1, 0, 0, -1, 6, 6, 1},
      {"random, playing entry 2, next", 1, 3, 2, +1, 9, 0, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    StartWithTenTracks();
    if (c.trackMode > 0) {
      Program({6, 3, 9, 0});
      player->trackMode = c.trackMode;  // random mode on a known order
    }
    player->programIndex = c.programIndex;
    if (c.playingTrack != 0) {
      ASSERT_EQ(drive->Play(Time(static_cast<unsigned>(c.playingTrack - 1), 20), Time(10, 0)),
                win::mci::DriveError::None);
      Tick();
    }
    (void)Requests();
    (void)ValidatedRect();
    player->RunCommand(c.step > 0 ? 5 : 3);
    std::vector<std::string> expected;
    expected.push_back(kTrack);
    expected.push_back(kMode);
    expected.push_back(kStop);
    expected.push_back(SeekTo(MCI_MAKE_TMSF(static_cast<win::BYTE>(c.targetTrack), 0, 0, 0)));
    if (c.playingTrack != 0) {
      expected.push_back(kMode);
      expected.push_back(kPlayOn);
    }
    EXPECT_EQ(Requests(), expected);
    EXPECT_EQ(player->pendingTrack, c.pendingAfter);
    EXPECT_EQ(player->programIndex, c.programIndexAfter);
    EXPECT_EQ(DriveState().mode, c.playingTrack != 0 ? DriveMode::Playing : DriveMode::Stopped);
    const win::RECT repainted = ValidatedRect();
    EXPECT_EQ(repainted.left, c.playingTrack != 0 ? 0 : 163) << "region 2 only when not playing";
    if (c.targetTrack >= 1) {
      EXPECT_EQ(DrivePosition().first, c.targetTrack);
    }
  }
}

TEST_F(Commands, NextAtTheLastTrackStoppedKeepsItPendingAtZero) {
  StartWithTenTracks();
  for (int press = 0; press < 12; ++press) {
    player->RunCommand(5);
  }
  EXPECT_EQ(player->pendingTrack, 10);
  Tick();
  EXPECT_EQ(discStatus.curTrack, 10);
  EXPECT_EQ(discStatus.curMin, 0);
  player->RunCommand(1);
  EXPECT_EQ(player->pendingTrack, 0);
  Tick(2);
  EXPECT_EQ(DrivePosition(), std::make_pair(10, 2));
}

TEST_F(Commands, AProgrammedOrderPlaysToItsEndAndStops) {
  StartWithTenTracks();
  Program({3, 1, 0});
  player->RunCommand(1);
  EXPECT_EQ(Requests(), (std::vector<std::string>{PlayTrack(3)}));
  Tick(59);
  (void)Requests();
  Tick();  // the device has played on into track 4
  EXPECT_EQ(Requests(), (std::vector<std::string>{kTrack, kPosition, kMode, kMedia, PlayTrack(1)}));
  EXPECT_EQ(player->programIndex, 2);
  Tick(59);
  (void)Requests();
  Tick();  // into track 2: the 0 entry ends the order
  EXPECT_EQ(Requests(), (std::vector<std::string>{kTrack, kPosition, kMode, kMedia, kStop, kSeekStart, kTrack,
                                                  kPosition, kMode, kMedia}));
  EXPECT_EQ(player->programIndex, 0);
  EXPECT_EQ(DriveState().mode, DriveMode::Stopped);
  EXPECT_EQ(DriveState().position, 0u);
}

TEST_F(Commands, AStoredOrderIsPlayedAndAnUnknownDiscInheritsTheOrderInForce) {
  DiscRecord stored;
  stored.trackCount = 3;
  stored.discLength = win::MCI_MAKE_MSF(3, 0, 0);
  stored.trackLengths[0] = stored.trackLengths[1] = stored.trackLengths[2] = win::MCI_MAKE_MSF(1, 0, 0);
  stored.playOrder[0] = 3;
  stored.playOrder[1] = 2;
  ASSERT_TRUE(SaveLibrary(ProgramDirectory(), stored).status.Ok());
  player->trackMode = 2;
  Insert({Time(1, 0), Time(1, 0), Time(1, 0)});
  Start();
  EXPECT_EQ(playOrder[0], 3);
  EXPECT_EQ(playOrder[1], 2);
  player->RunCommand(1);
  EXPECT_EQ(Requests(), (std::vector<std::string>{PlayTrack(3)}));

  drive->RemoveDisc();
  Tick();
  Insert({Time(2, 0), Time(2, 0), Time(2, 0), Time(2, 0)});
  Tick();
  EXPECT_EQ(currentRecord.playOrder[0], 3) << "the unknown disc starts with the order that was in force";
  EXPECT_EQ(currentRecord.playOrder[1], 2);
  EXPECT_EQ(currentRecord.playOrder[2], 0);
}

TEST_F(Commands, ATrackModeAbove2FromTheSettingsKeepsItsOrderAndCyclesOn) {
  StartWithTenTracks();
  Program({4, 8, 0});
  player->trackMode = 3;
  player->PrepareOrder();
  EXPECT_EQ(playOrder[0], 4) << "the order is not rebuilt";
  (void)Requests();
  player->RunCommand(1);
  EXPECT_EQ(Requests(), (std::vector<std::string>{PlayTrack(4)}));
  player->RunCommand(8);
  EXPECT_EQ(player->trackMode, 1);
}

TEST_F(Commands, TheLastTrackEndingBetweenTwoPollsLeavesTheOrderWhereItWas) {
  player->trackMode = 2;
  Insert({Time(0, 20), Time(0, 10, 40)});
  Start();
  Program({2});
  player->RunCommand(1);
  clock.Advance(600);  // no poll lands in the last second of track 2
  Tick(11);
  EXPECT_EQ(DriveState().mode, DriveMode::Stopped);
  EXPECT_EQ(player->programIndex, 1);
}

TEST_F(Commands, ARandomOrderIsAPermutationDrawnAnewAndEndsAfterItsTenthEntry) {
  StartWithTenTracks(1);
  const PlayOrder first = playOrder;
  PlayOrder sorted = first;
  std::sort(sorted.begin(), sorted.begin() + 10);
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(sorted[static_cast<std::size_t>(i)], i + 1);
  }
  EXPECT_TRUE(std::all_of(first.begin() + 10, first.end(), [](std::uint8_t entry) { return entry == 0; }));
  for (int press = 0; press < 3; ++press) {
    player->RunCommand(8);
  }
  EXPECT_EQ(player->trackMode, 1);
  EXPECT_NE(playOrder, first) << "a new permutation each time the mode is entered";

  player->RunCommand(1);
  const int tenth = playOrder[9];
  player->programIndex = 10;
  ASSERT_EQ(drive->Play(Time(static_cast<unsigned>(tenth - 1), 58), Time(10, 0)), win::mci::DriveError::None);
  Tick(3);
  EXPECT_EQ(player->programIndex, 0) << "moving on from the tenth entry ends the order";
  EXPECT_EQ(DriveState().mode, DriveMode::Stopped);
}

TEST_F(Commands, TenSecondsBackAndForwardCrossTracksAndPlay) {
  StartWithTenTracks();
  ASSERT_EQ(drive->Play(Time(2, 5), Time(10, 0)), win::mci::DriveError::None);
  (void)Requests();
  player->RunCommand(4);
  EXPECT_EQ(Requests(),
            (std::vector<std::string>{kPosition, kStop, SeekTo(MCI_MAKE_TMSF(2, 0, 55, 0)), kMode, kPlayOn}));
  EXPECT_EQ(DrivePosition(), std::make_pair(2, 55));
  EXPECT_EQ(DriveState().mode, DriveMode::Playing);

  player->RunCommand(2);
  ASSERT_EQ(drive->Seek(Time(9, 55)), win::mci::DriveError::None);
  player->RunCommand(6);
  EXPECT_EQ(DrivePosition(), std::make_pair(1, 0)) << "past the end of the disc: the start of track 1";
  EXPECT_EQ(DriveState().mode, DriveMode::Playing) << "forward while stopped plays";
}

TEST_F(Commands, EjectOpensTheDoorWithADiscAndClosesItWithout) {
  StartWithTenTracks();
  player->RunCommand(9);
  EXPECT_EQ(Requests(), (std::vector<std::string>{kMedia, "SET 0x100 format=0xA"}));
  Tick();
  EXPECT_STREQ(discStatus.displayTitle, "NO CD");
  (void)Requests();
  player->RunCommand(9);
  EXPECT_EQ(Requests(), (std::vector<std::string>{kMedia, "SET 0x200 format=0xA"}));
  Tick();
  EXPECT_EQ(discStatus.mediaPresent, 1);
  const std::vector<std::string> read = Requests();
  EXPECT_NE(std::find(read.begin(), read.end(), "STATUS 0x100 item=0x3"), read.end()) << "the disc is read again";
}

TEST_F(Commands, ModeAndTimeButtonsCycleAndOtherNumbersDoNothing) {
  StartWithTenTracks();
  player->RunCommand(8);
  EXPECT_EQ(player->trackMode, 1);
  EXPECT_EQ(Requests(), (std::vector<std::string>{kStop, kSeekStart, kTrack, kPosition, kMode, kMedia}));
  player->trackMode = 5;  // as a settings file may give it
  player->RunCommand(8);
  EXPECT_EQ(player->trackMode, 0);

  timeMode = 3;
  (void)ValidatedRect();
  player->RunCommand(10);
  EXPECT_EQ(timeMode, 0);
  const win::RECT face = ValidatedRect();
  EXPECT_EQ(face.left, 0);
  EXPECT_EQ(face.right, 340) << "the whole face";

  player->RunCommand(7);
  EXPECT_EQ(player->setupRuns, 1);
  (void)Requests();
  for (const std::int16_t none : {std::int16_t{0}, std::int16_t{11}, std::int16_t{-1}}) {
    player->RunCommand(none);
  }
  EXPECT_TRUE(Requests().empty());
  EXPECT_EQ(ValidatedRect().right, 0);
}

}  // namespace
