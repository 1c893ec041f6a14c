// A disc image that goes away under the libcdio driver while it plays, asked
// through the device as the player asks it: deleted, or emptied so that its
// data is gone. Every status request of the player still answers, the drive
// ends up stopped and says so, and a new play is answered, not a crash.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "platform/backend/sdl/SdlSound.h"
#include "platform/mci/DriverRegistry.h"
#include "platform/mci/Mci.h"
#include "platform/mci/drivers/cdio/CdioDrive.h"
#include "tests/cdio/TestImage.h"

namespace {

namespace fs = std::filesystem;

class VanishingImage : public testing::Test {
 protected:
  void SetUp() override {
    directory_ = fs::temp_directory_path() / ("vantr-vanish-" + std::to_string(::getpid()) + "-" +
                                              testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(directory_);
    // Two tracks of 20 seconds.
    image_ = cdiotest::WriteTestImage(directory_, "disc", {1500, 1500});
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", (directory_ / "heard.raw").c_str(), 1);
    ::setenv("VANTR_CDROM", image_.cue.c_str(), 1);
    win::mci::ClearDrivers();
    win::mci::cdio::RegisterCdioDriver(&sound_);
    win::mci::SelectDriver("cdio");
    win::MCI_OPEN_PARMS open;
    open.lpstrDeviceType = "cdaudio";
    ASSERT_EQ(win::mciSendCommand(0, win::MCI_OPEN, win::MCI_OPEN_TYPE | win::MCI_WAIT, &open), 0u);
    id_ = open.wDeviceID;
    win::MCI_SET_PARMS set;
    set.dwTimeFormat = win::MCI_FORMAT_MSF;
    ASSERT_EQ(win::mciSendCommand(id_, win::MCI_SET, win::MCI_SET_TIME_FORMAT, &set), 0u);
  }
  void TearDown() override {
    win::mci::CloseAllDevices();
    win::mci::ClearDrivers();
    ::unsetenv("VANTR_CDROM");
    fs::remove_all(directory_);
  }

  // One poll of the player: current track, position, mode, media present.
  // Every request must answer; the mode is returned.
  win::DWORD Poll() {
    win::DWORD mode = 0;
    for (const win::DWORD item : {win::MCI_STATUS_CURRENT_TRACK, win::MCI_STATUS_POSITION, win::MCI_STATUS_MODE,
                                  win::MCI_STATUS_MEDIA_PRESENT}) {
      win::MCI_STATUS_PARMS status;
      status.dwItem = item;
      EXPECT_EQ(win::mciSendCommand(id_, win::MCI_STATUS, win::MCI_STATUS_ITEM, &status), 0u) << "item " << item;
      if (item == win::MCI_STATUS_MODE) mode = status.dwReturn;
      if (item == win::MCI_STATUS_POSITION) position_ = status.dwReturn;
    }
    return mode;
  }

  // Polls, with a generous deadline, until `done` holds for the mode.
  bool PollUntil(const std::function<bool(win::DWORD)>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < deadline) {
      if (done(Poll())) return true;
      std::this_thread::yield();
    }
    return false;
  }

  win::MCIERROR Play() {
    win::MCI_PLAY_PARMS play;
    return win::mciSendCommand(id_, win::MCI_PLAY, 0, &play);
  }

  // The position of the last poll in seconds from the start of the disc.
  [[nodiscard]] int PositionSeconds() const {
    return win::MCI_MSF_MINUTE(position_) * 60 + win::MCI_MSF_SECOND(position_);
  }

  win::sdl::SdlSound sound_;
  fs::path directory_;
  cdiotest::TestImage image_;
  win::MCIDEVICEID id_ = 0;
  win::DWORD position_ = 0;
};

TEST_F(VanishingImage, AnEmptiedImageStopsThePlayWhereItsDataEndedAndTheDeviceGoesOnAnswering) {
  ASSERT_EQ(Play(), 0u);
  ASSERT_TRUE(PollUntil([](win::DWORD mode) { return mode == win::MCI_MODE_PLAY; }));
  fs::resize_file(image_.bin, 0);
  ASSERT_TRUE(PollUntil([](win::DWORD mode) { return mode != win::MCI_MODE_PLAY; }));
  EXPECT_EQ(Poll(), win::MCI_MODE_STOP);
  // Stopped where the data gave out, well before the end of the first track.
  EXPECT_LT(PositionSeconds(), 15);
  // A new play finds no data: it is answered, and the drive stands stopped again.
  (void)Play();
  EXPECT_TRUE(PollUntil([](win::DWORD mode) { return mode == win::MCI_MODE_STOP; }));
}

TEST_F(VanishingImage, ADeletedImageLeavesADeviceThatAnswersStopsAndPlaysAgain) {
  ASSERT_EQ(Play(), 0u);
  ASSERT_TRUE(PollUntil([](win::DWORD mode) { return mode == win::MCI_MODE_PLAY; }));
  fs::remove(image_.bin);
  fs::remove(image_.cue);
  Poll();
  win::MCI_GENERIC_PARMS generic;
  EXPECT_EQ(win::mciSendCommand(id_, win::MCI_STOP, 0, &generic), 0u);
  EXPECT_EQ(Poll(), win::MCI_MODE_STOP);
  (void)Play();
  Poll();
  EXPECT_EQ(win::mciSendCommand(id_, win::MCI_STOP, 0, &generic), 0u);
  EXPECT_EQ(Poll(), win::MCI_MODE_STOP);
}

}  // namespace
