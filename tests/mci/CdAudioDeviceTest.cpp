#include <gtest/gtest.h>

#include "MciFixture.h"
#include "platform/mci/DeviceIdentity.h"
#include "platform/mci/DeviceSource.h"

namespace {

using namespace win;
using mcitest::Time;

class CdAudioDevice : public mcitest::MciFixture {
 protected:
  // A disc of tracks 4:00.00, 3:00.00 and 0:30.00 in the drive, the device open in TMSF.
  MCIDEVICEID OpenWithDisc() {
    drive->InsertDisc({{Time(4, 0), Time(3, 0), Time(0, 30)}, std::nullopt});
    return Open();
  }
};

TEST_F(CdAudioDevice, OpenGivesAnIdentifierOrANonzeroError) {
  MCI_OPEN_PARMS open;
  open.lpstrDeviceType = "cdaudio";
  ASSERT_EQ(mciSendCommand(0, MCI_OPEN, MCI_OPEN_TYPE | MCI_WAIT, &open), 0u);
  EXPECT_EQ(open.wDeviceID, 1u);

  MCI_OPEN_PARMS wrongType;
  wrongType.lpstrDeviceType = "waveaudio";
  EXPECT_EQ(mciSendCommand(0, MCI_OPEN, MCI_OPEN_TYPE, &wrongType), MCIERR_INVALID_DEVICE_NAME);
  EXPECT_EQ(mciSendCommand(0, MCI_OPEN, MCI_WAIT, &open), MCIERR_MISSING_PARAMETER) << "without MCI_OPEN_TYPE";

  mci::ClearDrivers();
  MCI_OPEN_PARMS noDrive;
  noDrive.lpstrDeviceType = "cdaudio";
  noDrive.wDeviceID = 77;
  const MCIERROR error = mciSendCommand(0, MCI_OPEN, MCI_OPEN_TYPE | MCI_WAIT, &noDrive);
  EXPECT_NE(LOWORD(error), 0) << "no driver behind the device";
  EXPECT_EQ(noDrive.wDeviceID, 77u) << "a failed open fills in nothing";
}

TEST_F(CdAudioDevice, RequestsToADeviceThatIsNotOpenFail) {
  MCI_STATUS_PARMS status;
  status.dwReturn = 5;
  status.dwItem = MCI_STATUS_MODE;
  EXPECT_EQ(mciSendCommand(0, MCI_STATUS, MCI_STATUS_ITEM, &status), MCIERR_INVALID_DEVICE_ID);
  EXPECT_EQ(status.dwReturn, 5u);
  EXPECT_EQ(Generic(3, MCI_STOP), MCIERR_INVALID_DEVICE_ID);
}

TEST_F(CdAudioDevice, StatusItemsAnswerInTheTimeFormatInForce) {
  const MCIDEVICEID id = OpenWithDisc();
  ASSERT_EQ(Seek(id, MCI_TO, MCI_MAKE_TMSF(2, 1, 30, 12)), 0u);
  struct Case {
    const char* name;
    DWORD item;
    DWORD track;
    DWORD tmsfAnswer;
    DWORD msfAnswer;
  };
  const Case cases[] = {
      {"disc length", MCI_STATUS_LENGTH, 0, MCI_MAKE_MSF(7, 30, 0), MCI_MAKE_MSF(7, 30, 0)},
      {"track length", MCI_STATUS_LENGTH, 2, MCI_MAKE_MSF(3, 0, 0), MCI_MAKE_MSF(3, 0, 0)},
      {"position", MCI_STATUS_POSITION, 0, MCI_MAKE_TMSF(2, 1, 30, 12), MCI_MAKE_MSF(5, 30, 12)},
      {"start of a track", MCI_STATUS_POSITION, 3, MCI_MAKE_TMSF(3, 0, 0, 0), MCI_MAKE_MSF(7, 0, 0)},
      {"number of tracks", MCI_STATUS_NUMBER_OF_TRACKS, 0, 3, 3},
      {"mode", MCI_STATUS_MODE, 0, MCI_MODE_STOP, MCI_MODE_STOP},
      {"media present", MCI_STATUS_MEDIA_PRESENT, 0, 1, 1},
      {"time format", MCI_STATUS_TIME_FORMAT, 0, MCI_FORMAT_TMSF, MCI_FORMAT_MSF},
      {"ready", MCI_STATUS_READY, 0, 1, 1},
      {"current track", MCI_STATUS_CURRENT_TRACK, 0, 2, 2},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Status(id, c.item, c.track), c.tmsfAnswer) << c.name << " in TMSF";
  }
  MCI_SET_PARMS set;
  set.dwTimeFormat = MCI_FORMAT_MSF;
  ASSERT_EQ(mciSendCommand(id, MCI_SET, MCI_SET_TIME_FORMAT, &set), 0u);
  for (const Case& c : cases) {
    EXPECT_EQ(Status(id, c.item, c.track), c.msfAnswer) << c.name << " in MSF";
  }
  EXPECT_EQ(Status(id, MCI_STATUS_LENGTH, 4), 0xDEADBEEFu) << "a track the disc does not have";
  set.dwTimeFormat = 0;
  EXPECT_EQ(mciSendCommand(id, MCI_SET, MCI_SET_TIME_FORMAT, &set), MCIERR_BAD_TIME_FORMAT);
}

TEST_F(CdAudioDevice, AFailingStatusRequestLeavesTheReturnValueAsItWas) {
  const MCIDEVICEID id = OpenWithDisc();
  drive->FailStatusRequests(2);
  MCI_STATUS_PARMS status;
  status.dwReturn = 1234;
  status.dwItem = MCI_STATUS_MODE;
  EXPECT_NE(mciSendCommand(id, MCI_STATUS, MCI_STATUS_ITEM, &status), 0u);
  EXPECT_EQ(status.dwReturn, 1234u);
  status.dwItem = MCI_STATUS_NUMBER_OF_TRACKS;
  EXPECT_NE(mciSendCommand(id, MCI_STATUS, MCI_STATUS_ITEM, &status), 0u);
  EXPECT_EQ(status.dwReturn, 1234u);
  EXPECT_EQ(mciSendCommand(id, MCI_STATUS, MCI_STATUS_ITEM, &status), 0u) << "only two fail";
  EXPECT_EQ(status.dwReturn, 3u);
}

TEST_F(CdAudioDevice, WithoutADiscOnlyModeAndMediaAnswer) {
  const MCIDEVICEID id = Open();
  EXPECT_EQ(Status(id, MCI_STATUS_MODE), MCI_MODE_NOT_READY);
  EXPECT_EQ(Status(id, MCI_STATUS_MEDIA_PRESENT), 0u);
  EXPECT_EQ(Status(id, MCI_STATUS_CURRENT_TRACK), 0xDEADBEEFu);
  EXPECT_EQ(Status(id, MCI_STATUS_NUMBER_OF_TRACKS), 0xDEADBEEFu);
  EXPECT_NE(Play(id, 0), 0u);
  EXPECT_EQ(Door(id, MCI_SET_DOOR_OPEN), 0u);
  EXPECT_EQ(Status(id, MCI_STATUS_MODE), MCI_MODE_OPEN);
}

TEST_F(CdAudioDevice, PlayingCrossesTracksAndStopsAtTheEndOfTheDisc) {
  const MCIDEVICEID id = OpenWithDisc();
  ASSERT_EQ(Play(id, MCI_FROM | MCI_TRACK, MCI_MAKE_TMSF(2, 0, 0, 0)), 0u);
  Seconds(1);
  EXPECT_EQ(Status(id, MCI_STATUS_POSITION), MCI_MAKE_TMSF(2, 0, 1, 0));
  EXPECT_EQ(Status(id, MCI_STATUS_MODE), MCI_MODE_PLAY);
  Seconds(179);
  EXPECT_EQ(Status(id, MCI_STATUS_POSITION), MCI_MAKE_TMSF(3, 0, 0, 0)) << "a track's end is the next one's start";
  EXPECT_EQ(Status(id, MCI_STATUS_CURRENT_TRACK), 3u);
  Seconds(29);
  EXPECT_EQ(Status(id, MCI_STATUS_POSITION), MCI_MAKE_TMSF(3, 0, 29, 0));
  Seconds(5);
  EXPECT_EQ(Status(id, MCI_STATUS_MODE), MCI_MODE_STOP);
  EXPECT_EQ(Status(id, MCI_STATUS_POSITION), MCI_MAKE_TMSF(3, 0, 30, 0));
}

TEST_F(CdAudioDevice, PlayStopsAtItsToPositionAndPauseHoldsThePosition) {
  const MCIDEVICEID id = OpenWithDisc();
  ASSERT_EQ(Play(id, MCI_FROM | MCI_TO, MCI_MAKE_TMSF(1, 3, 58, 0), MCI_MAKE_TMSF(2, 0, 1, 0)), 0u);
  Seconds(2);
  EXPECT_EQ(Status(id, MCI_STATUS_POSITION), MCI_MAKE_TMSF(2, 0, 0, 0));
  ASSERT_EQ(Generic(id, MCI_PAUSE), 0u);
  Seconds(10);
  EXPECT_EQ(Status(id, MCI_STATUS_MODE), MCI_MODE_PAUSE);
  EXPECT_EQ(Status(id, MCI_STATUS_POSITION), MCI_MAKE_TMSF(2, 0, 0, 0));
  ASSERT_EQ(Play(id, 0), 0u) << "play on from the paused position, to the end of the disc";
  Seconds(5);
  EXPECT_EQ(Status(id, MCI_STATUS_POSITION), MCI_MAKE_TMSF(2, 0, 5, 0));
  EXPECT_EQ(Status(id, MCI_STATUS_MODE), MCI_MODE_PLAY);

  ASSERT_EQ(Play(id, MCI_FROM | MCI_TO, MCI_MAKE_TMSF(1, 0, 0, 0), MCI_MAKE_TMSF(1, 0, 3, 0)), 0u);
  Seconds(5);
  EXPECT_EQ(Status(id, MCI_STATUS_MODE), MCI_MODE_STOP);
  EXPECT_EQ(Status(id, MCI_STATUS_POSITION), MCI_MAKE_TMSF(1, 0, 3, 0)) << "stopped at the to position";
}

TEST_F(CdAudioDevice, StopAndSeekLeaveTheDeviceStoppedWhereAsked) {
  const MCIDEVICEID id = OpenWithDisc();
  ASSERT_EQ(Play(id, MCI_FROM | MCI_TRACK, MCI_MAKE_TMSF(3, 0, 0, 0)), 0u);
  Seconds(3);
  ASSERT_EQ(Generic(id, MCI_STOP), 0u);
  EXPECT_EQ(Status(id, MCI_STATUS_POSITION), MCI_MAKE_TMSF(3, 0, 3, 0));
  ASSERT_EQ(Seek(id, MCI_SEEK_TO_START), 0u);
  EXPECT_EQ(Status(id, MCI_STATUS_MODE), MCI_MODE_STOP);
  EXPECT_EQ(Status(id, MCI_STATUS_POSITION), MCI_MAKE_TMSF(1, 0, 0, 0));
  ASSERT_EQ(Seek(id, MCI_TO, MCI_MAKE_TMSF(2, 2, 59, 0)), 0u);
  ASSERT_EQ(Play(id, 0), 0u) << "a play without MCI_FROM starts where the seek left the device";
  Seconds(2);
  EXPECT_EQ(Status(id, MCI_STATUS_POSITION), MCI_MAKE_TMSF(3, 0, 1, 0));
  EXPECT_EQ(Seek(id, MCI_TO | MCI_SEEK_TO_START), MCIERR_FLAGS_NOT_COMPATIBLE);
  EXPECT_EQ(Seek(id, 0), MCIERR_MISSING_PARAMETER);
}

TEST_F(CdAudioDevice, APlayOrSeekToATrackTheDiscLacksFailsAndChangesNothing) {
  const MCIDEVICEID id = OpenWithDisc();
  ASSERT_EQ(Play(id, MCI_FROM | MCI_TRACK, MCI_MAKE_TMSF(2, 0, 0, 0)), 0u);
  Seconds(4);
  struct Case {
    const char* name;
    bool seek;
    DWORD flags;
    DWORD value;
  };
  const Case cases[] = {
      {"play track 0", false, MCI_FROM | MCI_TRACK, MCI_MAKE_TMSF(0, 0, 0, 0)},
      {"play track 4", false, MCI_FROM | MCI_TRACK, MCI_MAKE_TMSF(4, 0, 0, 0)},
      {"play past the end", false, MCI_FROM, MCI_MAKE_TMSF(3, 0, 31, 0)},
      {"seek to track 0", true, MCI_TO, MCI_MAKE_TMSF(0, 0, 0, 0)},
      {"seek to track 9", true, MCI_TO, MCI_MAKE_TMSF(9, 0, 0, 0)},
  };
  for (const Case& c : cases) {
    const MCIERROR error = c.seek ? Seek(id, c.flags, c.value) : Play(id, c.flags, c.value);
    EXPECT_EQ(error, MCIERR_OUTOFRANGE) << c.name;
    EXPECT_EQ(Status(id, MCI_STATUS_MODE), MCI_MODE_PLAY) << c.name;
    EXPECT_EQ(Status(id, MCI_STATUS_POSITION), MCI_MAKE_TMSF(2, 0, 4, 0)) << c.name;
  }
}

TEST_F(CdAudioDevice, TheDoorOpenedByThePlayerKeepsTheDiscInTheTray) {
  const MCIDEVICEID id = OpenWithDisc();
  ASSERT_EQ(Play(id, 0), 0u);
  Seconds(3);
  ASSERT_EQ(Door(id, MCI_SET_DOOR_OPEN), 0u);
  EXPECT_EQ(Status(id, MCI_STATUS_MEDIA_PRESENT), 0u);
  EXPECT_EQ(Status(id, MCI_STATUS_MODE), MCI_MODE_OPEN);
  Seconds(3);
  ASSERT_EQ(Door(id, MCI_SET_DOOR_CLOSED), 0u);
  EXPECT_EQ(Status(id, MCI_STATUS_MEDIA_PRESENT), 1u);
  EXPECT_EQ(Status(id, MCI_STATUS_MODE), MCI_MODE_STOP);
  EXPECT_EQ(Status(id, MCI_STATUS_NUMBER_OF_TRACKS), 3u) << "the same disc";
  EXPECT_EQ(Status(id, MCI_STATUS_POSITION), MCI_MAKE_TMSF(1, 0, 0, 0));

  drive->RemoveDisc();
  EXPECT_EQ(Status(id, MCI_STATUS_MODE), MCI_MODE_OPEN);
  ASSERT_EQ(Door(id, MCI_SET_DOOR_CLOSED), 0u);
  EXPECT_EQ(Status(id, MCI_STATUS_MEDIA_PRESENT), 0u) << "the user took the disc away";
  EXPECT_EQ(Status(id, MCI_STATUS_MODE), MCI_MODE_NOT_READY);
  EXPECT_EQ(Door(id, MCI_SET_DOOR_OPEN | MCI_SET_DOOR_CLOSED), MCIERR_FLAGS_NOT_COMPATIBLE);
}

TEST_F(CdAudioDevice, ABlockOfTheWrongKindOrNoBlockIsRefused) {
  const MCIDEVICEID id = OpenWithDisc();
  MCI_GENERIC_PARMS generic;
  EXPECT_EQ(mciSendCommand(id, MCI_STATUS, MCI_STATUS_ITEM, &generic), MCIERR_WRONG_PARAMETER_BLOCK);
  MCI_SEEK_PARMS seek;
  EXPECT_EQ(mciSendCommand(id, MCI_PLAY, 0, &seek), MCIERR_WRONG_PARAMETER_BLOCK);
  EXPECT_EQ(mciSendCommand(id, MCI_PLAY, 0, static_cast<MCI_PLAY_PARMS*>(nullptr)), MCIERR_NULL_PARAMETER_BLOCK);
  EXPECT_EQ(mciSendCommand(id, 0x1234, 0, &generic), MCIERR_UNRECOGNIZED_COMMAND);
  EXPECT_EQ(mciSendCommand(id, MCI_STOP, MCI_WAIT, &seek), 0u) << "stop reads only the callback";
  EXPECT_EQ(Status(id, MCI_STATUS_MODE), MCI_MODE_STOP);
}

}  // namespace

namespace {

// A drive that keeps the loudness it is given; nothing else of it is used.
class LoudnessDrive : public win::mci::Drive {
 public:
  std::optional<double> volume;
  std::optional<win::mci::DriveStatus> QueryStatus() override { return win::mci::DriveStatus{}; }
  std::optional<win::mci::DiscContents> Contents() override { return std::nullopt; }
  win::mci::DriveError Play(std::optional<win::mci::Frames>, win::mci::Frames) override {
    return win::mci::DriveError::NotReady;
  }
  win::mci::DriveError Pause() override { return win::mci::DriveError::None; }
  win::mci::DriveError Stop() override { return win::mci::DriveError::None; }
  win::mci::DriveError Seek(win::mci::Frames) override { return win::mci::DriveError::None; }
  win::mci::DriveError SetDoor(bool) override { return win::mci::DriveError::None; }
  bool SetVolume(double gain) override {
    volume = gain;
    return true;
  }
};

}  // namespace

TEST_F(CdAudioDevice, ADiscPutInWhileThePlayerRunsPlaysAtTheLoudnessSetBefore) {
  auto first = std::make_shared<LoudnessDrive>();
  auto second = std::make_shared<LoudnessDrive>();
  win::mci::RegisterDriver(
      "loudness", [first] { return first; },
      [second](const std::string&, std::string&) -> std::shared_ptr<win::mci::Drive> { return second; });
  win::mci::SelectDriver("loudness");
  const win::MCIDEVICEID id = Open();
  ASSERT_TRUE(win::mci::SetDeviceVolume(id, 0.25));
  EXPECT_EQ(first->volume, 0.25);
  std::string why;
  ASSERT_TRUE(win::mci::ChangeDiscSource(id, "other.cue", why)) << why;
  ASSERT_TRUE(win::mci::InsertWaitingDisc(id));
  EXPECT_EQ(second->volume, 0.25) << "the new disc kept the drive's own loudness";
}
