#include "platform/mci/drivers/sim/SimDrive.h"

#include <gtest/gtest.h>

#include "MciFixture.h"

namespace {

using namespace win::mci;
using mcitest::Time;

class SimDriveTest : public mcitest::MciFixture {};

TEST_F(SimDriveTest, TheClockMovesAPlayingPositionBy75FramesASecondWithoutDrift) {
  drive->InsertDisc({{Time(0, 30), Time(0, 30)}, std::nullopt});
  ASSERT_EQ(drive->Play(std::nullopt, Time(1, 0)), DriveError::None);
  for (int step = 0; step < 3; ++step) {
    clock.Advance(333);
  }
  EXPECT_EQ(drive->State().position, 74u) << "999 ms";
  clock.Advance(1);
  EXPECT_EQ(drive->State().position, 75u);
  clock.Advance(29000);
  EXPECT_EQ(drive->State().position, Time(0, 30));
  EXPECT_EQ(drive->State().mode, DriveMode::Playing);
  clock.Advance(31000);
  EXPECT_EQ(drive->State().mode, DriveMode::Stopped);
  EXPECT_EQ(drive->State().position, Time(1, 0));
}

TEST_F(SimDriveTest, ADiscKeepsTheLengthItWasGivenAndReplacesTheDiscBefore) {
  drive->InsertDisc({{Time(1, 0)}, std::nullopt});
  drive->InsertDisc({{Time(0, 10, 74), Time(0, 10, 1)}, Time(45, 2)});
  const std::optional<DiscContents> contents = drive->Contents();
  ASSERT_TRUE(contents);
  EXPECT_EQ(contents->TrackCount(), 2);
  EXPECT_EQ(contents->trackStarts, (std::vector<Frames>{0, Time(0, 10, 74)}));
  EXPECT_EQ(contents->discLength, Time(45, 2));
  EXPECT_EQ(contents->PlayEnd(), Time(0, 21, 0));
  EXPECT_EQ(drive->State().mode, DriveMode::Stopped);
}

TEST_F(SimDriveTest, StatusRequestsFailOnDemandAndTheLogShowsEveryRequest) {
  drive->InsertDisc({{Time(1, 0)}, std::nullopt});
  EXPECT_TRUE(drive->QueryStatus());
  EXPECT_TRUE(drive->Log().empty()) << "no log unless asked for";
  drive->KeepLog(true);
  drive->FailStatusRequests(1);
  EXPECT_FALSE(drive->QueryStatus());
  EXPECT_TRUE(drive->QueryStatus());
  EXPECT_EQ(drive->Seek(Time(2, 0)), DriveError::OutOfRange);
  EXPECT_EQ(drive->SetDoor(true), DriveError::None);
  EXPECT_EQ(drive->Play(0, Time(1, 0)), DriveError::NotReady) << "the door is open";
  EXPECT_EQ(drive->Log(),
            (std::vector<std::string>{"status failed", "status", "seek 9000", "door open", "play 0 to 4500"}));
}

// A player polls four times a second for as long as it runs: the log keeps
// the latest requests and no more than its limit.
TEST_F(SimDriveTest, TheLogOfADriveThatRunsForDaysKeepsTheLatestRequestsWithinItsLimit) {
  drive->KeepLog(true);
  drive->InsertDisc({{Time(1, 0)}, std::nullopt});
  for (std::size_t request = 0; request < SimDrive::kMaxLogLines * 2; ++request) {
    ASSERT_TRUE(drive->QueryStatus());
  }
  EXPECT_EQ(drive->Seek(Time(0, 30)), DriveError::None);
  ASSERT_LE(drive->Log().size(), SimDrive::kMaxLogLines);
  EXPECT_GE(drive->Log().size(), SimDrive::kMaxLogLines / 2);
  EXPECT_EQ(drive->Log().back(), "seek 2250");
  EXPECT_EQ(drive->Log()[drive->Log().size() - 2], "status");
}

TEST_F(SimDriveTest, ASlowSeekReportsSeekingUntilItHasTakenItsTime) {
  drive->InsertDisc({{Time(1, 0), Time(1, 0)}, std::nullopt});
  drive->SetSeekDuration(1500);
  ASSERT_EQ(drive->Seek(Time(1, 10)), DriveError::None);
  clock.Advance(1499);
  EXPECT_EQ(drive->State().mode, DriveMode::Seeking);
  clock.Advance(1);
  EXPECT_EQ(drive->State().mode, DriveMode::Stopped);
  EXPECT_EQ(drive->State().position, Time(1, 10));
}

TEST_F(SimDriveTest, RemovingTheDiscOpensTheDoorAndEmptiesTheTray) {
  drive->InsertDisc({{Time(1, 0)}, std::nullopt});
  drive->RemoveDisc();
  SimDriveState state = drive->State();
  EXPECT_TRUE(state.doorOpen);
  EXPECT_FALSE(state.mediaPresent);
  EXPECT_FALSE(state.disc);
  EXPECT_EQ(state.mode, DriveMode::Open);
  ASSERT_EQ(drive->SetDoor(false), DriveError::None);
  EXPECT_EQ(drive->State().mode, DriveMode::NotReady);
}

}  // namespace
