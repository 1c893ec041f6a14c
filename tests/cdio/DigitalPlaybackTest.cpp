// Digital playback through SDL's "disk" audio driver, which writes what the
// sound card would play into a file: here a FIFO that the test reads, so that
// every opening of the device adds to what was heard. Image bytes are never
// zero, so the silence that the driver writes while it waits can be told from
// disc data.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/backend/sdl/SdlSound.h"
#include "platform/mci/drivers/cdio/CdioDrive.h"
#include "tests/cdio/TestImage.h"

namespace {

using namespace win::mci;
namespace fs = std::filesystem;

// Collects everything written into a FIFO, writer after writer.
class FifoRecorder {
 public:
  explicit FifoRecorder(fs::path path) : path_(std::move(path)) {
    ::mkfifo(path_.c_str(), 0600);
    thread_ = std::thread([this] { Collect(); });
  }
  ~FifoRecorder() { (void)Finish(); }
  FifoRecorder(const FifoRecorder&) = delete;
  FifoRecorder& operator=(const FifoRecorder&) = delete;

  // Ends the collection (every writer must have closed) and gives the bytes.
  std::vector<std::uint8_t> Finish() {
    done_ = true;
    while (!exited_) {
      // Wakes a reader waiting for a writer; fails while none is waiting.
      int fd = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK);
      if (fd >= 0) {
        ::close(fd);
      }
      std::this_thread::yield();
    }
    if (thread_.joinable()) {
      thread_.join();
    }
    return bytes_;
  }

 private:
  void Collect() {
    while (!done_) {
      int fd = ::open(path_.c_str(), O_RDONLY);
      if (fd < 0) {
        break;
      }
      char buffer[65536];
      for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) {
        bytes_.insert(bytes_.end(), buffer, buffer + n);
      }
      ::close(fd);
    }
    exited_ = true;
  }

  fs::path path_;
  std::vector<std::uint8_t> bytes_;
  std::atomic<bool> done_{false};
  std::atomic<bool> exited_{false};
  std::thread thread_;
};

class DigitalPlayback : public ::testing::Test {
 protected:
  void SetUp() override {
    directory_ = fs::temp_directory_path() / ("vantr-play-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(directory_);
    image_ = cdiotest::WriteTestImage(directory_, "disc", {300, 450, 150});
    heard_ = directory_ / "heard.raw";
    recorder_ = std::make_unique<FifoRecorder>(heard_);
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", heard_.c_str(), 1);
    drive_ = OpenImage(image_.cue);
    ASSERT_NE(drive_, nullptr);
  }
  void TearDown() override {
    drive_.reset();
    recorder_.reset();
    fs::remove_all(directory_);
  }

  std::shared_ptr<Drive> OpenImage(const fs::path& cue) {
    cdio::CdioOptions options;
    options.source = cue.string();
    options.sound = &sound_;
    options.soundIdleClose = std::chrono::milliseconds(100);
    std::string why;
    auto drive = cdio::OpenCdioDrive(options, why);
    EXPECT_NE(drive, nullptr) << why;
    return drive;
  }

  // Waits, with a generous deadline, for `done`.
  template <typename Done>
  static bool WaitFor(Done done) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
      if (done()) {
        return true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
  }

  bool SoundOpen() { return cdio::CountsOf(*drive_).soundOpen; }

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
    drive_.reset();  // closes the sound device
    std::vector<std::uint8_t> bytes = recorder_->Finish();
    std::erase(bytes, 0);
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
  std::unique_ptr<FifoRecorder> recorder_;
  cdiotest::TestImage image_;
  win::sdl::SdlSound sound_;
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

TEST_F(DigitalPlayback, TheSoundDeviceIsOpenOnlyAroundPlaying) {
  EXPECT_FALSE(SoundOpen()) << "opened before the first play";
  ASSERT_EQ(drive_->Play(0, 20), DriveError::None);
  EXPECT_TRUE(SoundOpen());
  ASSERT_TRUE(WaitForMode(DriveMode::Stopped));
  EXPECT_TRUE(WaitFor([this] { return !SoundOpen(); })) << "still open after the end of the play";
  ASSERT_EQ(drive_->Play(20, 40), DriveError::None);
  ASSERT_EQ(drive_->Stop(), DriveError::None);
  EXPECT_TRUE(WaitFor([this] { return !SoundOpen(); })) << "still open after a stop";
}

TEST_F(DigitalPlayback, APauseThatOutlastsTheDeviceGoesOnAtTheNextByte) {
  ASSERT_EQ(drive_->Play(10, 160), DriveError::None);
  ASSERT_TRUE(WaitFor([this] { return Status().position >= 40; }));
  ASSERT_EQ(drive_->Pause(), DriveError::None);
  ASSERT_TRUE(WaitFor([this] { return !SoundOpen(); }));
  EXPECT_EQ(Status().mode, DriveMode::Paused);
  ASSERT_EQ(drive_->Play(std::nullopt, 160), DriveError::None);
  ASSERT_TRUE(WaitForMode(DriveMode::Stopped));
  EXPECT_TRUE(Heard() == ImageBytes(10, 160));
}

TEST_F(DigitalPlayback, PlayingOnInOrderCrossesEveryTrackBoundaryWithoutAGapOrARepeat) {
  cdiotest::TestImage shortTracks = cdiotest::WriteTestImage(directory_, "short", {20, 7, 31, 1, 16});
  drive_ = OpenImage(shortTracks.cue);
  ASSERT_NE(drive_, nullptr);
  ASSERT_EQ(drive_->Play(0, 75), DriveError::None);
  ASSERT_TRUE(WaitForMode(DriveMode::Stopped));
  EXPECT_TRUE(Heard() == ImageBytes(0, 75));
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

namespace {

using namespace win::mci;

// Stereo sine tones, one after the other: left at `amplitude`, right at 70% of
// it a quarter period behind.
std::vector<std::uint8_t> Tones(const std::vector<double>& frequencies, std::size_t sectorsEach, double amplitude) {
  std::vector<std::uint8_t> bytes;
  const std::size_t framesEach = sectorsEach * cdiotest::kSectorBytes / 4;
  for (double frequency : frequencies) {
    for (std::size_t n = 0; n < framesEach; ++n) {
      double phase = 2 * M_PI * frequency * static_cast<double>(n) / 44100.0;
      for (double value : {amplitude * std::sin(phase), 0.7 * amplitude * std::sin(phase - M_PI / 2)}) {
        auto sample = static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(value)));
        bytes.push_back(static_cast<std::uint8_t>(sample & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>(sample >> 8));
      }
    }
  }
  return bytes;
}

std::vector<std::uint8_t> Pattern(std::size_t fromSector, std::size_t sectors) {
  std::vector<std::uint8_t> bytes;
  for (std::size_t s = fromSector; s < fromSector + sectors; ++s) {
    for (std::size_t i = 0; i < cdiotest::kSectorBytes; ++i) {
      bytes.push_back(cdiotest::ImageByte(s, i));
    }
  }
  return bytes;
}

// The level of one channel over frames [from, to), in dB of full scale.
double LevelDb(const std::vector<std::uint8_t>& bytes, std::size_t channel, std::size_t from, std::size_t to) {
  double sum = 0;
  for (std::size_t frame = from; frame < to; ++frame) {
    std::size_t at = frame * 4 + channel * 2;
    double sample = static_cast<std::int16_t>(bytes[at] | (bytes[at + 1] << 8));
    sum += sample * sample;
  }
  return 10 * std::log10(sum / static_cast<double>(to - from));
}

TEST_F(DigitalPlayback, APreEmphasisedTrackPlaysDeEmphasisedAndTheOthersAsStored) {
  constexpr std::size_t kToneSectors = 30;
  const std::vector<double> frequencies = {1000, 5000, 10000};
  std::vector<std::uint8_t> before = Pattern(0, 20);
  std::vector<std::uint8_t> tones = Tones(frequencies, kToneSectors, 12000);
  std::vector<std::uint8_t> after = Pattern(500, 20);
  cdiotest::TestImage image =
      cdiotest::WriteImageOf(directory_, "emphasis", {{before, false}, {tones, true}, {after, false}});
  drive_ = OpenImage(image.cue);
  ASSERT_NE(drive_, nullptr);
  ASSERT_EQ(drive_->Play(0, 130), DriveError::None);
  ASSERT_TRUE(WaitForMode(DriveMode::Stopped));
  drive_.reset();
  std::vector<std::uint8_t> heard = recorder_->Finish();
  // Silence of the device before and after the play; the image's first and
  // last bytes are not zero.
  auto first = std::find_if(heard.begin(), heard.end(), [](std::uint8_t b) { return b != 0; });
  auto last = std::find_if(heard.rbegin(), heard.rend(), [](std::uint8_t b) { return b != 0; }).base();
  ASSERT_LT(first, last);
  std::vector<std::uint8_t> played(first, last);
  ASSERT_EQ(played.size(), before.size() + tones.size() + after.size());

  EXPECT_TRUE(std::equal(before.begin(), before.end(), played.begin())) << "the unflagged track before";
  EXPECT_TRUE(std::equal(after.begin(), after.end(), played.end() - static_cast<std::ptrdiff_t>(after.size())))
      << "the unflagged track after";

  const std::vector<double> expectedFallDb = {0.37, 4.53, 7.60};
  std::vector<std::uint8_t> stored(before.size(), 0);
  stored.insert(stored.end(), tones.begin(), tones.end());
  const std::size_t framesEach = kToneSectors * cdiotest::kSectorBytes / 4;
  const std::size_t toneStart = before.size() / 4;
  for (std::size_t tone = 0; tone < frequencies.size(); ++tone) {
    // The middle of each tone, away from the steps between them.
    std::size_t from = toneStart + tone * framesEach + 1000;
    std::size_t to = toneStart + (tone + 1) * framesEach - 1000;
    for (std::size_t channel = 0; channel < 2; ++channel) {
      double fall = LevelDb(stored, channel, from, to) - LevelDb(played, channel, from, to);
      EXPECT_NEAR(fall, expectedFallDb[tone], 0.3) << frequencies[tone] << " Hz, channel " << channel;
    }
  }
}

// Error correction is for what libcdio reads (drives, .nrg images); a cue
// sheet's files are read as they are, which is already exact.
TEST_F(DigitalPlayback, ErrorCorrectionAskedForImagesLeavesACueSheetsFilesAsTheyAre) {
  cdio::CdioOptions options;
  options.source = image_.cue.string();
  options.sound = &sound_;
  options.disc.paranoiaOnImages = true;
  options.disc.driveSpeed = 4;
  std::string why;
  drive_ = cdio::OpenCdioDrive(options, why);
  ASSERT_NE(drive_, nullptr) << why;
  ASSERT_EQ(drive_->Play(280, 330), DriveError::None);
  ASSERT_TRUE(WaitForMode(DriveMode::Stopped));
  cdio::PlaybackCounts counts = cdio::CountsOf(*drive_);
  EXPECT_FALSE(counts.paranoia.active);
  EXPECT_EQ(counts.paranoia.reads, 0u);
  EXPECT_FALSE(counts.speedSet) << "an image has no speed to cap, and says so quietly";
  EXPECT_TRUE(Heard() == ImageBytes(280, 330));
}

}  // namespace
