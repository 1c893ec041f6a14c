// Digital playback through SDL's "disk" audio driver, which writes what the
// sound card would play into a file. Image bytes are never zero, so the
// silence that the driver writes while it waits can be told from disc data.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "platform/mci/drivers/cdio/CdioDrive.h"
#include "tests/cdio/TestImage.h"

namespace {

using namespace win::mci;
namespace fs = std::filesystem;

class DigitalPlayback : public ::testing::Test {
 protected:
  void SetUp() override {
    directory_ = fs::temp_directory_path() / ("vantr-play-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(directory_);
    image_ = cdiotest::WriteTestImage(directory_, "disc", {300, 450, 150});
    heard_ = directory_ / "heard.raw";
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", heard_.c_str(), 1);
    cdio::CdioOptions options;
    options.source = image_.cue.string();
    std::string why;
    drive_ = cdio::OpenCdioDrive(options, why);
    ASSERT_NE(drive_, nullptr) << why;
  }
  void TearDown() override {
    drive_.reset();
    fs::remove_all(directory_);
  }

  DriveStatus Status() {
    auto status = drive_->QueryStatus();
    EXPECT_TRUE(status);
    return status.value_or(DriveStatus{});
  }

  // Waits, with a generous deadline, for the reader thread and the sound card
  // to bring the drive to `mode`.
  bool WaitForMode(DriveMode mode) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
      if (Status().mode == mode) {
        return true;
      }
      std::this_thread::yield();
    }
    return false;
  }

  // The disc bytes that reached the sound card, silence taken out.
  std::vector<std::uint8_t> Heard() {
    drive_.reset();  // closes the sound card, which flushes the file
    std::ifstream file(heard_, std::ios::binary);
    std::vector<std::uint8_t> bytes;
    for (auto it = std::istreambuf_iterator<char>(file); it != std::istreambuf_iterator<char>(); ++it) {
      if (*it != 0) {
        bytes.push_back(static_cast<std::uint8_t>(*it));
      }
    }
    return bytes;
  }

  static std::vector<std::uint8_t> ImageBytes(std::size_t fromSector, std::size_t toSector) {
    std::vector<std::uint8_t> bytes;
    for (std::size_t s = fromSector; s < toSector; ++s) {
      for (std::size_t i = 0; i < cdiotest::kSectorBytes; ++i) {
        bytes.push_back(cdiotest::ImageByte(s, i));
      }
    }
    return bytes;
  }

  fs::path directory_;
  fs::path heard_;
  cdiotest::TestImage image_;
  std::shared_ptr<Drive> drive_;
};

TEST_F(DigitalPlayback, PlaysTheImageBytesFromThePositionAskedAcrossATrackBoundary) {
  ASSERT_EQ(drive_->Play(280, 330), DriveError::None);
  ASSERT_TRUE(WaitForMode(DriveMode::Stopped));
  EXPECT_EQ(Status().position, 330u);
  EXPECT_TRUE(Heard() == ImageBytes(280, 330));
}

TEST_F(DigitalPlayback, PauseAndResumeLoseAndRepeatNothing) {
  ASSERT_EQ(drive_->Play(10, 70), DriveError::None);
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (Status().position < 25 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::yield();
  }
  ASSERT_EQ(drive_->Pause(), DriveError::None);
  DriveStatus paused = Status();
  EXPECT_EQ(paused.mode, DriveMode::Paused);
  EXPECT_GE(paused.position, 10u);
  EXPECT_LT(paused.position, 70u);
  EXPECT_EQ(Status().position, paused.position) << "a paused drive holds its position";
  ASSERT_EQ(drive_->Play(std::nullopt, 70), DriveError::None);
  ASSERT_TRUE(WaitForMode(DriveMode::Stopped));
  EXPECT_TRUE(Heard() == ImageBytes(10, 70));
}

TEST_F(DigitalPlayback, ASeekLandsWhereAskedAndPlayGoesOnFromThere) {
  ASSERT_EQ(drive_->Play(0, 900), DriveError::None);
  ASSERT_EQ(drive_->Seek(500), DriveError::None);
  EXPECT_EQ(Status().mode, DriveMode::Stopped);
  EXPECT_EQ(Status().position, 500u);
  ASSERT_EQ(drive_->Play(std::nullopt, 540), DriveError::None);
  ASSERT_TRUE(WaitForMode(DriveMode::Stopped));
  std::vector<std::uint8_t> heard = Heard();
  std::vector<std::uint8_t> tail = ImageBytes(500, 540);
  ASSERT_GE(heard.size(), tail.size());
  EXPECT_TRUE(std::equal(tail.begin(), tail.end(), heard.end() - static_cast<std::ptrdiff_t>(tail.size())));
}

TEST_F(DigitalPlayback, TheEndOfTheDiscStopsTheDrive) {
  ASSERT_EQ(drive_->Play(880, 900), DriveError::None);
  ASSERT_TRUE(WaitForMode(DriveMode::Stopped));
  EXPECT_EQ(Status().position, 900u);
  EXPECT_TRUE(Heard() == ImageBytes(880, 900));
}

TEST_F(DigitalPlayback, AnImageDeletedWhilePlayingLeavesADriveThatStillAnswers) {
  ASSERT_EQ(drive_->Play(0, 900), DriveError::None);
  fs::remove(image_.bin);
  fs::remove(image_.cue);
  EXPECT_TRUE(drive_->QueryStatus());
  ASSERT_EQ(drive_->Stop(), DriveError::None);
  EXPECT_EQ(Status().mode, DriveMode::Stopped);
}

}  // namespace
