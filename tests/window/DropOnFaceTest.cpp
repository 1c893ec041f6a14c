// A disc image dropped on the face, through the real player window, the
// libcdio driver and images of the test's own: the next poll finds the drive
// empty and the one after it reads the new disc; a file that cannot be opened
// is a message box and leaves the disc in.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/DiscState.h"
#include "library/DiscLibrary.h"
#include "names/LookupSettings.h"
#include "platform/backend/Backend.h"
#include "platform/kernel/Clock.h"
#include "platform/kernel/MessageBoxHook.h"
#include "platform/mci/DriverRegistry.h"
#include "platform/mci/Mci.h"
#include "platform/mci/drivers/cdio/CdioDrive.h"
#include "platform/reset/PlatformReset.h"
#include "platform/user/Desktop.h"
#include "platform/user/User.h"
#include "state/ProgramState.h"
#include "tests/cdio/TestImage.h"
#include "tests/support/GivenEvents.h"
#include "tests/support/TempDirectory.h"
#include "window/PlayerWindow.h"

namespace {

using namespace win;

std::vector<std::string> boxes;

int RecordBox(HWND, const char* text, const char*, UINT) {
  boxes.emplace_back(text);
  return IDOK;
}

class DropOnFace : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetPlatform();
    SetCurrentClock(&clock);
    user::SetBackend(&desktop);
    previousBox = SetMessageBoxFunction(RecordBox);
    boxes.clear();
    ResetProgramState();
    names::SetLookupDefaults(names::LookupDefaults::Scripted);
    SetProgramDirectory(directory.Dir());
    std::ofstream(directory.Path() / "vantr.ini") << "[General]\nWelcomed=1\n[Lookup]\nMusicBrainz=0\nCddbDirectory=\n";
    first = cdiotest::WriteTestImage(directory.Path(), "first", {300, 450});
    second = cdiotest::WriteTestImage(directory.Path(), "second", {150, 150, 150, 150});
    mci::ClearDrivers();
    mci::cdio::RegisterCdioDriver();
    mci::SelectDriver("cdio");
    mci::SetGivenSource(first.cue.string());
    player = new PlayerWindow(nullptr, kProgramCaption);
    player->attr.style = WS_POPUP;
    ASSERT_TRUE(player->Create());
    ASSERT_EQ(trackCount, 2);
    boxes.clear();  // the pictures, which this directory does not hold
  }
  void TearDown() override {
    delete player;
    mci::CloseAllDevices();
    mci::ClearDrivers();
    SetMessageBoxFunction(previousBox);
    ResetPlatform();
    SetProgramDirectory("");
    SetCurrentClock(nullptr);
  }

  void Drop(const std::string& path) {
    backend::Event event;
    event.kind = backend::EventKind::DropFile;
    event.window = player->Handle();
    event.text = path;
    desktop.events.push_back(event);
    MSG message;
    while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE) != FALSE) DispatchMessage(&message);
  }

  void Tick() {
    clock.Advance(1000);
    (void)SendMessage(player->Handle(), WM_TIMER, PlayerEngine::kTimerId, 0);
  }

  VirtualClock clock;
  testsupport::GivenEvents desktop;
  MessageBoxFunction previousBox = nullptr;
  testsupport::TempDirectory directory;
  cdiotest::TestImage first;
  cdiotest::TestImage second;
  PlayerWindow* player = nullptr;
};

TEST_F(DropOnFace, TheDriveIsEmptyForOnePollAndThenHoldsTheDroppedDisc) {
  Drop(second.cue.string());
  EXPECT_EQ(trackCount, 2) << "nothing is read before the next poll";
  Tick();
  EXPECT_EQ(discStatus.mediaPresent, 0);
  EXPECT_STREQ(discStatus.displayTitle, "NO CD");
  Tick();
  EXPECT_EQ(discStatus.mediaPresent, 1);
  EXPECT_EQ(trackCount, 4);
  EXPECT_EQ(discStatus.deviceMode, MCI_MODE_STOP);
  EXPECT_TRUE(boxes.empty());
}

TEST_F(DropOnFace, AFileThatCannotBeOpenedIsABoxAndTheDiscStays) {
  Drop((directory.Path() / "missing.cue").string());
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], "Cannot open missing.cue: no such file");
  Tick();
  Tick();
  EXPECT_EQ(discStatus.mediaPresent, 1);
  EXPECT_EQ(trackCount, 2);
}

}  // namespace
