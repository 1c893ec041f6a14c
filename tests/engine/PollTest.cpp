// The device link and the one-second poll, driven through the simulated drive.

#include <algorithm>
#include <cstring>
#include <fstream>

#include "PlayerFixture.h"
#include "platform/user/controls/Dialog.h"
#include "platform/user/controls/DialogTemplate.h"

namespace {

using namespace enginetest;
using win::MCI_MAKE_MSF;
using win::MCI_MAKE_TMSF;

// Simulated time moves only through Tick, and Requests() hands over the logged drive requests and
// empties the log. A bare (void)Requests() therefore marks where the next comparison starts.
class Poll : public PlayerFixture {};

TEST_F(Poll, ADiscInTheDriveAtStartIsReadByTheFirstPollAndPlaysWithAutoPlay) {
  for (const std::uint8_t play : {std::uint8_t{0}, std::uint8_t{1}}) {
    SCOPED_TRACE(play == 1 ? "AutoPlay" : "no AutoPlay");
    // The framework has already run SetUp once, so each pass first tears that down and builds a
    // fresh fixture. The framework's own TearDown then pairs with the last SetUp.
    TearDown();
    SetUp();
    autoPlay = play;
    Insert({Time(0, 10, 74), Time(0, 10, 1)});
    player->OpenCdDevice();
    // The order matters. Format 0x2 is in force only while the lengths are read, and 0xA is back
    // before the next position is asked for. The four status requests appear twice because the
    // poll asks again after it has read, stopped and rewound the disc.
    std::vector<std::string> expected = {"OPEN 0x2002 cdaudio",
                                         "SET 0x400 format=0xA",
                                         kTrack,
                                         kPosition,
                                         kMode,
                                         kMedia,
                                         "STATUS 0x100 item=0x3",
                                         "SET 0x400 format=0x2",
                                         "STATUS 0x100 item=0x1",
                                         "STATUS 0x110 item=0x1 track=0x1",
                                         "STATUS 0x110 item=0x1 track=0x2",
                                         "SET 0x400 format=0xA",
                                         kStop,
                                         kSeekStart,
                                         kTrack,
                                         kPosition,
                                         kMode,
                                         kMedia};
    if (play == 1) {
      expected.insert(expected.end(), {kMode, kPlayOn});
    }
    EXPECT_EQ(Requests(), expected);
    EXPECT_EQ(DriveState().mode, play == 1 ? win::mci::DriveMode::Playing : win::mci::DriveMode::Stopped);
    EXPECT_EQ(trackCount, 2);
    // Lengths add up with a carry at 75 frames: 0:10.74 plus 0:10.01 is 20 seconds and 75 frames,
    // so 0:21.00.
    EXPECT_EQ(discLength, MCI_MAKE_MSF(0, 21, 0));
    EXPECT_EQ(trackStarts[1], MCI_MAKE_MSF(0, 10, 74));
    EXPECT_EQ(currentRecord.trackCount, 2);
    EXPECT_EQ(currentRecord.trackLengths[1], MCI_MAKE_MSF(0, 10, 1));
    EXPECT_EQ(currentRecord.playOrder[0], 1) << "an empty stored order starts with track 1";
    EXPECT_EQ(Caption(), "Vantor CD - UNKNOWN CD");
    EXPECT_EQ(player->timerAllocated, 1);
    EXPECT_TRUE(shownBoxes.empty());
  }
}

TEST_F(Poll, ATwelveTrackDiscIsReadWithTwelveLengthRequests) {
  Insert(std::vector<Frames>(12, Time(3, 0)));
  player->OpenCdDevice();
  int lengthRequests = 0;
  for (const std::string& line : Requests()) {
    // rfind with position 0 matches only at the start of the line. The prefix runs up to "track=",
    // which leaves out the request for the length of the whole disc.
    lengthRequests += line.rfind("STATUS 0x110 item=0x1 track=", 0) == 0 ? 1 : 0;
  }
  EXPECT_EQ(lengthRequests, 12);
  // Starts are sums of the lengths before them: track 12 follows eleven tracks of 3:00, so it
  // starts at 33:00.
  EXPECT_EQ(trackStarts[11], MCI_MAKE_MSF(33, 0, 0));
}

TEST_F(Poll, AFailedOpenShowsTheErrorNumberAndDoesNothingElse) {
  // With no driver registered the open itself fails, so the error path must leave no device, no
  // timer and no further request behind.
  win::mci::ClearDrivers();
  player->OpenCdDevice();
  EXPECT_EQ(Requests(), (std::vector<std::string>{"OPEN 0x2002 cdaudio"}));
  ASSERT_EQ(shownBoxes.size(), 1u);
  EXPECT_EQ(shownBoxes[0].text, "Open Error - A CD drive is necessary to use this program.");
  EXPECT_EQ(shownBoxes[0].caption, std::to_string(win::MCIERR_CANNOT_LOAD_DRIVER));
  EXPECT_EQ(shownBoxes[0].style, win::MB_OK | win::MB_ICONEXCLAMATION);
  EXPECT_EQ(shownBoxes[0].owner, window);
  EXPECT_EQ(deviceId, 0);
  EXPECT_EQ(player->timerAllocated, 0);
  EXPECT_EQ(Caption(), "Vantor CD") << "the engine does not touch the caption";
  EXPECT_EQ(captionsSet, 0);
}

TEST_F(Poll, ATimerThatCannotBeMadeIsReportedAfterTheFirstPoll) {
  Insert({Time(1, 0)});
  // The timer belongs to the window, so destroying the window first makes its allocation fail
  // while the drive still answers.
  win::DestroyWindow(window);
  player->OpenCdDevice();
  EXPECT_EQ(player->timerAllocated, 0);
  ASSERT_EQ(shownBoxes.size(), 1u);
  EXPECT_EQ(shownBoxes[0].text, "Cannot allocate timer!");
  EXPECT_EQ(shownBoxes[0].caption, "Error");
  EXPECT_EQ(discStatus.mediaPresent, 1) << "the first poll was made";
  EXPECT_EQ(trackCount, 1);
}

TEST_F(Poll, ADiscOfMoreThan255TracksIsEjectedAndNothingElseIsRead) {
  Insert({Time(1, 0), Time(2, 0)});
  Start();
  // The empty drive has to be seen by one poll. Without this Tick the swap would go unnoticed and
  // the 256 tracks would never be counted.
  drive->RemoveDisc();
  Tick();
  drive->InsertDisc({std::vector<Frames>(256, Time(0, 2)), std::nullopt});
  (void)Requests();
  Tick();
  const std::vector<std::string> requests = Requests();
  // Right after the track count comes the eject: no change to format 0x2 and no length request
  // stands between them.
  const std::vector<std::string> expected = {
      kTrack, kPosition, kMode, kMedia, "STATUS 0x100 item=0x3", "SET 0x100 format=0xA"};
  // Guards the iterator arithmetic below. Only the first six requests are compared, so whatever
  // follows the eject is left open.
  ASSERT_GE(requests.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(requests.begin(), requests.begin() + 6), expected);
  // The count is stored before it is rejected, so it says 256 while the tables and the record
  // still describe the two-track disc.
  EXPECT_EQ(trackCount, 256);
  EXPECT_EQ(trackLengths[1], MCI_MAKE_MSF(2, 0, 0)) << "the tables keep the disc before";
  EXPECT_EQ(currentRecord.trackCount, 2);
  EXPECT_TRUE(DriveState().doorOpen);
  Tick();
  EXPECT_EQ(discStatus.mediaPresent, 0);
  EXPECT_STREQ(discStatus.displayTitle, "NO CD");
  player->RunCommand(8);  // a mode change on the count left behind stays within the tables
  player->RunCommand(5);
}

TEST_F(Poll, ADiscOfMoreThan90TracksIsReadAsItsFirst90) {
  player->trackMode = 1;
  Insert(std::vector<Frames>(99, Time(0, 30)));
  player->OpenCdDevice();
  EXPECT_EQ(trackCount, 90);
  EXPECT_EQ(currentRecord.trackCount, 90);
  // Sorting a copy makes the check independent of the playing order: finding 1 to 90 at indices 0
  // to 89 shows that no track is missing or repeated there.
  PlayOrder sorted = playOrder;
  std::sort(sorted.begin(), sorted.end());
  for (int track = 1; track <= 90; ++track) {
    EXPECT_EQ(sorted[static_cast<std::size_t>(track - 1)], track);
  }
}

TEST_F(Poll, TheCaptionIsSetOnlyWhenTheTitleChanges) {
  Start();
  EXPECT_EQ(Caption(), "Vantor CD - NO CD");
  Tick(3);
  EXPECT_EQ(captionsSet, 0) << "no disc, the same title";

  // The record has the same track count, track lengths and total of 3:00 as the disc inserted
  // below, so the lookup finds it. It must be saved before the poll that first sees the disc,
  // since that poll does the lookup.
  DiscRecord stored;
  std::strcpy(stored.title.data(), "Night Music");
  std::strcpy(stored.trackNames[0].data(), "Overture");
  stored.trackCount = 2;
  stored.discLength = MCI_MAKE_MSF(3, 0, 0);
  stored.trackLengths[0] = MCI_MAKE_MSF(1, 0, 0);
  stored.trackLengths[1] = MCI_MAKE_MSF(2, 0, 0);
  ASSERT_TRUE(SaveLibrary(ProgramDirectory(), stored).status.Ok());
  Insert({Time(1, 0), Time(2, 0)});
  Tick();
  EXPECT_EQ(Caption(), "Vantor CD - Night Music");
  EXPECT_STREQ(currentRecord.title.data(), "Night Music");
  // Reading the disc has just set the caption, so the count starts again from zero here.
  captionsSet = 0;
  Tick(2);
  EXPECT_EQ(captionsSet, 0) << "a disc that stays stopped in the drive";

  player->RunCommand(1);
  (void)ValidatedRect();
  Tick(2);
  EXPECT_EQ(captionsSet, 0) << "0:01 and 0:02 still show the disc title";
  (void)ValidatedRect();
  Tick();
  EXPECT_EQ(Caption(), "Vantor CD - Overture") << "the track name from 0:03";
  EXPECT_EQ(captionsSet, 1);
  // The title region spans 64 to 78 vertically, so a bottom edge of 61 shows that it was not part
  // of this repaint.
  const win::RECT atThree = ValidatedRect();
  EXPECT_EQ(atThree.bottom, 61) << "at 0:03 only the time readout is repainted, not the title line";
  // The caption switches at 0:03 but the title line only above it, so one more second is needed.
  // The repaint then reaches 78, and the caption is not set again.
  Tick();
  const win::RECT atFour = ValidatedRect();
  EXPECT_EQ(atFour.left, 77);
  EXPECT_EQ(atFour.right, 325);
  EXPECT_EQ(atFour.bottom, 78) << "the title line follows at the first poll above 3 seconds";
  EXPECT_EQ(captionsSet, 1);
}

TEST_F(Poll, APollMakesFourStatusRequestsAndTwoWhileATrackIsPending) {
  Insert({Time(1, 0), Time(1, 0), Time(1, 0)});
  Start();
  Tick();
  EXPECT_EQ(Requests(), (std::vector<std::string>{kTrack, kPosition, kMode, kMedia}));
  player->RunCommand(5);
  (void)Requests();
  // The log was emptied after the command, so only this poll's requests are compared. While the
  // track change is pending, the poll skips the track and position requests, and track 2 at 0:00
  // is what the command left.
  Tick();
  EXPECT_EQ(Requests(), (std::vector<std::string>{kMode, kMedia}));
  EXPECT_EQ(discStatus.curTrack, 2);
  EXPECT_EQ(discStatus.curSec, 0);
}

TEST_F(Poll, AFailingStatusRequestLeavesTheValueOfTheOneBefore) {
  Insert({Time(1, 0), Time(1, 0)});
  Start();
  player->RunCommand(1);
  Tick(5);
  // Four failures cover exactly one poll. The last good answer was media present, 1, and each
  // field is decoded from it: track 1, a position of 0:00, mode 1 and media 1.
  drive->FailStatusRequests(4);
  Tick();
  // Every answer of this poll is the media-present answer of the poll before.
  EXPECT_EQ(discStatus.curTrack, 1);
  EXPECT_EQ(discStatus.curSec, 0);
  EXPECT_EQ(discStatus.deviceMode, 1u);
  EXPECT_EQ(discStatus.mediaPresent, 1);
  Tick();
  // Playback went on during the failed poll: five seconds before it, one during it and one after
  // it give 7.
  EXPECT_EQ(discStatus.curSec, 7);
  EXPECT_EQ(discStatus.deviceMode, win::MCI_MODE_PLAY);
}

TEST_F(Poll, AnotherDiscInsertedBetweenTwoPollsGoesUnnoticed) {
  Insert({Time(1, 0), Time(1, 0)});
  Start();
  // A new disc is recognised by the change from no media to media. With no Tick between removal
  // and insertion, both polls see media present and the two-track tables stay.
  drive->RemoveDisc();
  Insert({Time(5, 0)});
  Tick();
  EXPECT_EQ(trackCount, 2);
  for (const std::string& line : Requests()) {
    EXPECT_NE(line, "STATUS 0x100 item=0x3") << "no new disc is read";
  }
}

// The smallest link the poll can work with: a window whose controls it disables and a flag it
// clears. The flag starts true so that clearing it can be observed.
class TestSetupDialog final : public SetupDialogLink {
 public:
  explicit TestSetupDialog(win::HWND dialog) noexcept : dialog_(dialog) {}
  [[nodiscard]] win::HWND DialogWindow() const override { return dialog_; }
  void ClearHasDisc() override { hasDisc = false; }
  bool hasDisc = true;

 private:
  win::HWND dialog_;
};

TEST_F(Poll, ADiscRemovedUnderTheSetupDialogDisablesItsDiscControls) {
  static const win::DialogItemTemplate items[] = {
      {110, "EDIT", "", 4, 4, 80, 12, win::WS_CHILD | win::WS_VISIBLE},
      {111, "EDIT", "", 4, 20, 80, 12, win::WS_CHILD | win::WS_VISIBLE},
      {112, "LISTBOX", "", 4, 36, 80, 40, win::WS_CHILD | win::WS_VISIBLE},
      {103, "BUTTON", "&Play Order", 90, 4, 40, 14, win::WS_CHILD | win::WS_VISIBLE},
      {1, "BUTTON", "OK", 90, 20, 40, 14, win::WS_CHILD | win::WS_VISIBLE},
  };
  const win::DialogTemplate setupLike{"setup", nullptr, win::WS_POPUP, "Setup", 0, 0, 140, 80, nullptr, 0, items};
  const win::HWND dialog = win::CreateDialogIndirectParam(
      nullptr, &setupLike, window, [](win::HWND, win::UINT, win::WPARAM, win::LPARAM) -> win::BOOL { return 0; }, 0);
  ASSERT_NE(dialog, nullptr);
  // The order is relied on below: indices 0 to 3 are the controls that need a disc, index 4 is OK.
  const int ids[] = {110, 111, 112, 103, 1};
  std::vector<win::HWND> controls;
  for (const int id : ids) {
    controls.push_back(win::GetDlgItem(dialog, id));
    ASSERT_TRUE(win::IsWindowEnabled(controls.back())) << "control " << id;
  }
  TestSetupDialog link(dialog);
  Insert({Time(1, 0)});
  Start();
  // The poll is told of the dialog through both the open flag and the link.
  setupOpen = 1;
  player->setupDialog = &link;
  // A poll with the disc still present must leave the dialog alone; only the removal that follows
  // may change it.
  Tick();
  EXPECT_TRUE(link.hasDisc);
  drive->RemoveDisc();
  Tick();
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_FALSE(win::IsWindowEnabled(controls[i])) << "control " << ids[i];
  }
  EXPECT_TRUE(win::IsWindowEnabled(controls[4])) << "OK stays";
  EXPECT_FALSE(link.hasDisc);
}

// The moment a damage notice was shown: the caption then, and the requests of
// the poll made before it.
struct NoticeMoment {
  std::string text;
  std::string caption;
  std::size_t requestsBefore;
};
// The message box hook is a plain function without a context argument, so the test passes its
// window and request log, and gets the results back, through these globals.
std::vector<NoticeMoment> notices;
win::HWND noticeWindow = nullptr;
win::mci::ScopedRequestLog* noticeRequests = nullptr;

int RecordNoticeMoment(win::HWND, const char* text, const char*, win::UINT) {
  char caption[256] = {};
  win::GetWindowText(noticeWindow, caption, sizeof caption);
  // Take() empties the log, so any request found in it afterwards was made after the notice.
  notices.push_back({text, caption, noticeRequests->Take().size()});
  return win::IDOK;
}

// The lookup of a new disc meets a damaged library in the middle of the poll;
// the notice waits until the poll is over (its caption set, every request
// made), so that the box's loop never runs a poll inside one. Once per run.
TEST_F(Poll, TheDamagedLibraryNoticeComesOnceThePollIsOver) {
  struct Case {
    const char* name;
    bool discAtStart;
  };
  const Case cases[] = {{"a disc in the drive at start", true}, {"a disc inserted later", false}};
  for (const Case& c : cases) {
    TearDown();
    SetUp();
    // Each case stands for a new run of the program, otherwise the notice given in the first case
    // could suppress the one in the second.
    ResetProgramState();
    std::ofstream(directory / "LIBRARY.CDS", std::ios::binary);  // empty: damaged at its start
    notices.clear();
    // The window was made anew by SetUp, so the pointer from the previous case is stale.
    noticeWindow = window;
    noticeRequests = &requests;
    (void)win::SetMessageBoxFunction(RecordNoticeMoment);
    // The disc is read either inside OpenCdDevice, which makes the first poll itself, or by a
    // later Tick after an empty drive was seen.
    if (c.discAtStart) {
      Insert({Time(3, 0)});
      player->OpenCdDevice();
    } else {
      Start();
      Tick();
      Insert({Time(3, 0)});
      Tick();
    }
    ASSERT_EQ(notices.size(), 1u) << c.name;
    EXPECT_NE(notices[0].text.find("LIBRARY.CDS is damaged"), std::string::npos) << c.name << ": " << notices[0].text;
    EXPECT_EQ(notices[0].caption, "Vantor CD - UNKNOWN CD") << c.name;
    EXPECT_GT(notices[0].requestsBefore, 0u) << c.name;
    EXPECT_TRUE(Requests().empty()) << c.name << ": the poll made no request after the notice";
    // A second disc brings another lookup in the same damaged library, which must stay silent. The
    // Tick after the removal is what makes the disc count as new.
    drive->RemoveDisc();
    Tick();
    Insert({Time(4, 0)});
    Tick();
    EXPECT_EQ(notices.size(), 1u) << c.name << ": once per run";
  }
  ResetProgramState();
}

}  // namespace
