#include "platform/mci/DeviceSource.h"
#include "platform/mci/DriverRegistry.h"
#include "platform/mci/Mci.h"
#include "platform/mci/drivers/cdio/CdioDrive.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include <unistd.h>

#include "platform/dynload/SharedLibrary.h"
#include "tests/cdio/TestImage.h"
#include "tests/support/TempDirectory.h"

namespace {

using namespace win::mci;
namespace fs = std::filesystem;

class CdioImage : public ::testing::Test {
 protected:
  void SetUp() override {
    directory_ = fs::temp_directory_path() / ("vantr-cdio-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(directory_);
    image_ = cdiotest::WriteTestImage(directory_, "disc", {300, 450, 150});
  }
  void TearDown() override { fs::remove_all(directory_); }

  std::shared_ptr<Drive> Open() {
    cdio::CdioOptions options;
    options.source = image_.cue.string();
    std::string why;
    auto drive = cdio::OpenCdioDrive(options, why);
    EXPECT_NE(drive, nullptr) << why;
    return drive;
  }

  fs::path directory_;
  cdiotest::TestImage image_;
};

TEST_F(CdioImage, TableOfContentsComesFromTheTrackStartsAndTheLeadOut) {
  auto drive = Open();
  ASSERT_NE(drive, nullptr);
  auto contents = drive->Contents();
  ASSERT_TRUE(contents);
  EXPECT_EQ(contents->trackStarts, (std::vector<Frames>{0, 300, 750}));
  EXPECT_EQ(contents->trackLengths, (std::vector<Frames>{300, 450, 150}));
  EXPECT_EQ(contents->discLength, 900u);
}

TEST_F(CdioImage, TableOfContentsAgreesWithCdInfo) {
  if (std::system("command -v cd-info >/dev/null 2>&1") != 0) {
    GTEST_SKIP() << "cd-info (libcdio-utils) is not installed";
  }
  std::string command =
      "cd-info --no-header --no-device-info --no-cddb --cue-file '" + image_.cue.string() + "' 2>/dev/null";
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  ASSERT_TRUE(pipe);
  std::string output;
  char buffer[4096];
  while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe.get())) {
    output.append(buffer, n);
  }
  // Rows like "  2: 00:06:00  000300 audio ..." and "170: 00:14:00  000900 leadout".
  std::vector<long> starts;
  long leadOut = -1;
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);) {
    int track = 0;
    int minutes = 0;
    int seconds = 0;
    int frames = 0;
    long lsn = 0;
    char type[16] = {};
    if (std::sscanf(line.c_str(), " %d: %d:%d:%d %ld %15s", &track, &minutes, &seconds, &frames, &lsn, type) == 6) {
      if (std::string(type) == "leadout") {
        leadOut = lsn;
      } else if (std::string(type) == "audio") {
        starts.push_back(lsn);
      }
    }
  }
  auto contents = Open()->Contents();
  ASSERT_TRUE(contents);
  ASSERT_EQ(starts.size(), contents->trackStarts.size()) << output;
  for (std::size_t i = 0; i < starts.size(); ++i) {
    EXPECT_EQ(static_cast<Frames>(starts[i] - starts[0]), contents->trackStarts[i]) << "track " << i + 1;
  }
  EXPECT_EQ(static_cast<Frames>(leadOut - starts[0]), contents->discLength);
}

TEST(CdioOpen, MissingOrMalformedImagesAreRefusedWithAReason) {
  fs::path directory = fs::temp_directory_path() / ("vantr-cdio-bad-" + std::to_string(::getpid()));
  fs::create_directories(directory);
  std::ofstream(directory / "garbage.cue") << "this is not a cue sheet\n\x01\x02";
  std::ofstream(directory / "empty.cue");
  for (const char* name : {"missing.cue", "garbage.cue", "empty.cue", "missing.toc", "missing.nrg"}) {
    cdio::CdioOptions options;
    options.source = (directory / name).string();
    std::string why;
    EXPECT_EQ(cdio::OpenCdioDrive(options, why), nullptr) << name;
    EXPECT_FALSE(why.empty()) << name;
  }
  fs::remove_all(directory);
}

TEST_F(CdioImage, EjectTakesTheImageOutAndClosingPutsItBack) {
  auto drive = Open();
  ASSERT_NE(drive, nullptr);
  ASSERT_EQ(drive->Play(0, 900), DriveError::None);
  ASSERT_EQ(drive->SetDoor(true), DriveError::None);
  auto open = drive->QueryStatus();
  ASSERT_TRUE(open);
  EXPECT_FALSE(open->mediaPresent);
  EXPECT_EQ(open->mode, DriveMode::Open);
  EXPECT_FALSE(drive->Contents());
  EXPECT_EQ(drive->Play(0, 900), DriveError::NotReady);
  // Twice open, twice closed: nothing is freed or opened twice.
  EXPECT_EQ(drive->SetDoor(true), DriveError::None);
  ASSERT_EQ(drive->SetDoor(false), DriveError::None);
  EXPECT_EQ(drive->SetDoor(false), DriveError::None);
  auto closed = drive->QueryStatus();
  ASSERT_TRUE(closed);
  EXPECT_TRUE(closed->mediaPresent);
  EXPECT_EQ(closed->mode, DriveMode::Stopped);
  EXPECT_EQ(closed->position, 0u);
}

TEST_F(CdioImage, RequestsOutsideTheDiscChangeNothing) {
  auto drive = Open();
  ASSERT_NE(drive, nullptr);
  ASSERT_EQ(drive->Seek(100), DriveError::None);
  EXPECT_EQ(drive->Play(900, 901), DriveError::OutOfRange);
  EXPECT_EQ(drive->Play(0, 901), DriveError::OutOfRange);
  EXPECT_EQ(drive->Seek(901), DriveError::OutOfRange);
  auto status = drive->QueryStatus();
  ASSERT_TRUE(status);
  EXPECT_EQ(status->position, 100u);
  EXPECT_EQ(status->mode, DriveMode::Stopped);
}

}  // namespace

namespace {

// Through the CD-audio device, as the player opens it: a missing or broken
// image is the device's open error, and a good one is a disc with its tracks.
class CdioDevice : public ::testing::Test {
 protected:
  void SetUp() override {
    directory_ = fs::temp_directory_path() / ("vantr-cdio-device-" + std::to_string(::getpid()));
    fs::create_directories(directory_);
    image_ = cdiotest::WriteTestImage(directory_, "disc", {300, 450});
    win::mci::ClearDrivers();
    win::mci::cdio::RegisterCdioDriver();
    win::mci::SelectDriver("cdio");
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
  void TearDown() override {
    win::mci::CloseAllDevices();
    win::mci::ClearDrivers();
    ::unsetenv("VANTR_CDROM");
    fs::remove_all(directory_);
  }

  static win::MCIERROR Open(win::MCIDEVICEID& id) {
    win::MCI_OPEN_PARMS open;
    open.lpstrDeviceType = "cdaudio";
    win::MCIERROR error = win::mciSendCommand(0, win::MCI_OPEN, win::MCI_OPEN_TYPE | win::MCI_WAIT, &open);
    id = open.wDeviceID;
    return error;
  }

  fs::path directory_;
  cdiotest::TestImage image_;
};

TEST_F(CdioDevice, AMissingImageIsTheOpenErrorAndAGoodOneADisc) {
  win::MCIDEVICEID id = 0;
  ::setenv("VANTR_CDROM", (directory_ / "missing.cue").c_str(), 1);
  EXPECT_NE(Open(id) & 0xFFFF, 0u);

  ::setenv("VANTR_CDROM", image_.cue.c_str(), 1);
  ASSERT_EQ(Open(id), 0u);
  win::MCI_STATUS_PARMS status;
  status.dwItem = win::MCI_STATUS_NUMBER_OF_TRACKS;
  ASSERT_EQ(win::mciSendCommand(id, win::MCI_STATUS, win::MCI_STATUS_ITEM, &status), 0u);
  EXPECT_EQ(status.dwReturn, 2u);
  status.dwItem = win::MCI_STATUS_MEDIA_PRESENT;
  ASSERT_EQ(win::mciSendCommand(id, win::MCI_STATUS, win::MCI_STATUS_ITEM, &status), 0u);
  EXPECT_NE(status.dwReturn & 0xFF, 0u);
}

// The player's poll asks the mode and then whether a disc is present.
struct Seen {
  win::DWORD mode = 0;
  win::DWORD present = 0;
  win::DWORD tracks = 0;  // 0: none could be asked
};
Seen Look(win::MCIDEVICEID id) {
  Seen seen;
  win::MCI_STATUS_PARMS status;
  status.dwItem = win::MCI_STATUS_MODE;
  (void)win::mciSendCommand(id, win::MCI_STATUS, win::MCI_STATUS_ITEM, &status);
  seen.mode = status.dwReturn;
  status.dwItem = win::MCI_STATUS_MEDIA_PRESENT;
  (void)win::mciSendCommand(id, win::MCI_STATUS, win::MCI_STATUS_ITEM, &status);
  seen.present = status.dwReturn & 0xFF;
  status.dwItem = win::MCI_STATUS_NUMBER_OF_TRACKS;
  status.dwReturn = 0;
  (void)win::mciSendCommand(id, win::MCI_STATUS, win::MCI_STATUS_ITEM, &status);
  seen.tracks = status.dwReturn;
  return seen;
}

TEST_F(CdioDevice, TheSourceGivenAtTheStartStandsInForTheEnvironment) {
  ::setenv("VANTR_CDROM", (directory_ / "missing.cue").c_str(), 1);
  win::mci::SetGivenSource(image_.cue.string());
  win::MCIDEVICEID id = 0;
  ASSERT_EQ(Open(id), 0u);
  EXPECT_EQ(Look(id).tracks, 2u);
}

TEST_F(CdioDevice, AChangedDiscWaitsOutsideUntilItIsPutInAndAFailedChangeKeepsTheDisc) {
  const cdiotest::TestImage other = cdiotest::WriteTestImage(directory_, "other", {150, 150, 150, 150});
  ::setenv("VANTR_CDROM", image_.cue.c_str(), 1);
  win::MCIDEVICEID id = 0;
  ASSERT_EQ(Open(id), 0u);
  win::MCI_PLAY_PARMS play;
  ASSERT_EQ(win::mciSendCommand(id, win::MCI_PLAY, 0, &play), 0u);

  std::string why;
  EXPECT_FALSE(win::mci::ChangeDiscSource(id, (directory_ / "missing.cue").string(), why));
  EXPECT_EQ(why, "no such file");
  EXPECT_EQ(Look(id).tracks, 2u) << "a source that cannot be opened leaves the disc in";
  EXPECT_FALSE(win::mci::ChangeDiscSource(id + 1, other.cue.string(), why)) << "no such device";
  EXPECT_FALSE(win::mci::InsertWaitingDisc(id)) << "nothing waits";

  ASSERT_TRUE(win::mci::ChangeDiscSource(id, other.cue.string(), why)) << why;
  // However often it is asked, the tray stays empty until the disc is put in.
  for (int poll = 0; poll < 3; ++poll) {
    const Seen empty = Look(id);
    EXPECT_EQ(empty.mode, win::MCI_MODE_OPEN);
    EXPECT_EQ(empty.present, 0u);
    EXPECT_EQ(empty.tracks, 0u);
  }
  EXPECT_NE(win::mciSendCommand(id, win::MCI_PLAY, 0, &play), 0u) << "nothing plays from an empty tray";
  win::MCI_SET_PARMS door;
  EXPECT_NE(win::mciSendCommand(id, win::MCI_SET, win::MCI_SET_DOOR_CLOSED, &door), 0u);

  EXPECT_TRUE(win::mci::InsertWaitingDisc(id));
  const Seen in = Look(id);
  EXPECT_EQ(in.mode, win::MCI_MODE_STOP);
  EXPECT_EQ(in.present, 1u);
  EXPECT_EQ(in.tracks, 4u);
  EXPECT_FALSE(win::mci::InsertWaitingDisc(id));

  // A later open of the device finds the disc that is in now.
  win::MCIDEVICEID again = 0;
  ASSERT_EQ(Open(again), 0u);
  EXPECT_EQ(Look(again).tracks, 4u);
}

}  // namespace

namespace {

using namespace win::mci;
namespace fs = std::filesystem;

TEST_F(CdioImage, PollsAskTheMediaChangeCheckAndReadTheTableOnlyOnce) {
  auto drive = Open();
  ASSERT_NE(drive, nullptr);
  for (int poll = 0; poll < 10; ++poll) {
    ASSERT_TRUE(drive->QueryStatus());
  }
  cdio::PlaybackCounts counts = cdio::CountsOf(*drive);
  EXPECT_EQ(counts.mediaChecks, 10u);
  EXPECT_EQ(counts.contentsReads, 1u);
}

TEST(CdioContents, TheTableIsReadAgainOnlyWhenTheMediumChangedOrTheDriveCannotTell) {
  struct Row {
    int mediaChanged;
    bool isImage;
    bool playing;
    bool readAgain;
  };
  const Row rows[] = {
      {1, false, false, true},  {1, false, true, true},   {1, true, false, true},
      {0, false, false, false}, {0, false, true, false},  {0, true, false, false},
      {-2, true, false, false}, {-2, false, false, true}, {-2, false, true, false},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(cdio::ReadContentsAgain(row.mediaChanged, row.isImage, row.playing), row.readAgain)
        << row.mediaChanged << " image " << row.isImage << " playing " << row.playing;
  }
}

TEST_F(CdioImage, ADriveSpeedIsAskedOfTheImageAndItsRefusalChangesNothing) {
  cdio::CdioOptions options;
  options.source = image_.cue.string();
  options.disc.driveSpeed = 4;
  std::string why;
  auto drive = cdio::OpenCdioDrive(options, why);
  ASSERT_NE(drive, nullptr) << why;
  EXPECT_FALSE(cdio::CountsOf(*drive).speedSet);
  EXPECT_EQ(drive->Play(0, 900), DriveError::None);
}

TEST(CdioOpen, EachRefusalSaysWhichImageAndWhy) {
  const testsupport::TempDirectory temporary;
  const fs::path& directory = temporary.Path();
  std::ofstream(directory / "garbage.cue") << "this is not a cue sheet\n\x01\x02";
  std::ofstream(directory / "garbage.nrg") << "this is not a Nero image\n\x01\x02";
  std::ofstream(directory / "data.bin", std::ios::binary) << std::string(2352 * 300, '\x01');
  std::ofstream(directory / "data.cue") << "FILE \"data.bin\" BINARY\n  TRACK 01 MODE1/2352\n    INDEX 01 00:00:00\n";
  std::ofstream(directory / "locked.cue") << "FILE \"data.bin\" BINARY\n";
  fs::permissions(directory / "locked.cue", fs::perms::none);
  struct Row {
    const char* name;
    const char* why;
  };
  std::vector<Row> rows = {{"missing.cue", "no such file"},
                           {"garbage.cue", "line 1: expected a cue sheet command (FILE, TRACK, INDEX, TITLE, ...)"},
                           {"garbage.nrg", "libcdio cannot read it"},
                           {"data.bin", "it is not a disc image that the player reads (a cue sheet, a cdrdao .toc, a "
                                        "FLAC file with its own cue sheet, or a Nero .nrg)"},
                           {"data.cue", "it holds no audio track"}};
  if (::geteuid() != 0) {
    rows.push_back({"locked.cue", "no permission"});
  }
  for (const Row& row : rows) {
    cdio::CdioOptions options;
    options.source = (directory / row.name).string();
    std::string why;
    EXPECT_EQ(cdio::OpenCdioDrive(options, why), nullptr) << row.name;
    EXPECT_EQ(cdio::OpenFailureLine(options.source, why),
              "vantr: cannot open disc image " + options.source + ": " + row.why);
  }
  EXPECT_EQ(cdio::OpenFailureLine("/dev/sr7", "no such file"), "vantr: cannot open CD drive /dev/sr7: no such file");
  EXPECT_EQ(cdio::OpenFailureLine("", "no CD drive was found"),
            "vantr: cannot open the CD drive: no CD drive was found");
}

TEST(CdioToc, RelativeDataFilesAreFoundBesideTheTocWhereverThePlayerStarted) {
  const testsupport::TempDirectory temporary;
  const fs::path& directory = temporary.Path();
  fs::create_directories(directory / "sub");
  cdiotest::TestImage image = cdiotest::WriteTestImage(directory / "sub", "disc", {300, 150});
  std::ofstream(directory / "sub" / "disc.toc") << "CD_DA\n"
                                                   "// two tracks\n"
                                                   "TRACK AUDIO\n"
                                                   "FILE \"disc.bin\" 00:00:00 00:04:00\n"
                                                   "TRACK AUDIO\n"
                                                   "FILE \"../sub/disc.bin\" 00:04:00 00:02:00\n";
  fs::path started = fs::current_path();
  fs::current_path("/");
  cdio::CdioOptions options;
  options.source = (directory / "sub" / "disc.toc").string();
  std::string why;
  auto drive = cdio::OpenCdioDrive(options, why);
  fs::current_path(started);
  ASSERT_NE(drive, nullptr) << why;
  auto contents = drive->Contents();
  ASSERT_TRUE(contents);
  EXPECT_EQ(contents->trackLengths, (std::vector<Frames>{300, 150}));
}

}  // namespace

namespace {

// libcdio and paranoia are taken when a drive or a .nrg image is first opened;
// the player's own images and the simulated drive never need them.
TEST(CdioLibraries, AreLoadedByTheFirstDriveOrNeroImageAndNotByACueSheet) {
  const testsupport::TempDirectory temporary;
  const cdiotest::TestImage image = cdiotest::WriteTestImage(temporary.Path(), "disc", {300, 450});
  std::ofstream(temporary.Path() / "garbage.nrg") << "this is not a Nero image\n\x01\x02";
  const auto mapped = [] { return dynload::IsMapped("libcdio.so") || dynload::IsMapped("libcdio_paranoia.so"); };
  if (mapped()) GTEST_SKIP() << "an earlier test in this process opened a drive (ctest runs each test alone)";
  cdio::CdioOptions options;
  options.source = image.cue.string();
  std::string why;
  std::shared_ptr<Drive> drive = cdio::OpenCdioDrive(options, why);
  ASSERT_NE(drive, nullptr) << why;
  EXPECT_FALSE(mapped()) << "a cue sheet loaded libcdio";
  drive.reset();
  options.source = (temporary.Path() / "garbage.nrg").string();
  EXPECT_EQ(cdio::OpenCdioDrive(options, why), nullptr);
  EXPECT_EQ(why, "libcdio cannot read it");
  EXPECT_TRUE(dynload::IsMapped("libcdio.so"));
}

}  // namespace
