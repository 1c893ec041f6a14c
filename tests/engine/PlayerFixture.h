#pragma once
// A player engine on a real window of the window manager, with the simulated
// drive, a virtual clock, a program directory of its own and the message boxes
// recorded. Ticks are the virtual clock moving one second and the timer's
// handler running, as the message loop would run it.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/DiscState.h"
#include "engine/PlayerEngine.h"
#include "library/DiscLibrary.h"
#include "platform/kernel/Clock.h"
#include "platform/kernel/MessageBoxHook.h"
#include "platform/mci/DriverRegistry.h"
#include "platform/mci/RequestLog.h"
#include "platform/mci/drivers/sim/SimDrive.h"
#include "platform/reset/PlatformReset.h"
#include "platform/user/Desktop.h"
#include "platform/user/User.h"
#include "state/ProgramState.h"
#include "tests/support/TempDirectory.h"

namespace enginetest {

using win::mci::Frames;

constexpr Frames Time(unsigned minutes, unsigned seconds, unsigned frames = 0) {
  return (minutes * 60 + seconds) * 75 + frames;
}

struct ShownBox {
  win::HWND owner;
  std::string text;
  std::string caption;
  win::UINT style;
};

// Every message box shown, and every caption the player window was given.
inline std::vector<ShownBox> shownBoxes;
inline int captionsSet = 0;

inline int RecordBox(win::HWND owner, const char* text, const char* caption, win::UINT style) {
  shownBoxes.push_back({owner, text, caption, style});
  return win::IDOK;
}

inline win::LRESULT CountingProcedure(win::HWND window, win::UINT message, win::WPARAM wParam, win::LPARAM lParam) {
  if (message == win::WM_SETTEXT) {
    ++captionsSet;
  }
  return win::DefWindowProc(window, message, wParam, lParam);
}

// The engine with the two things it needs of the player window.
class TestPlayer final : public PlayerEngine {
 public:
  explicit TestPlayer(win::HWND window) noexcept : window_(window) {}
  [[nodiscard]] win::HWND EngineWindow() const override { return window_; }
  void RunSetupCommand() override { ++setupRuns; }
  int setupRuns = 0;

 private:
  win::HWND window_;
};

class PlayerFixture : public ::testing::Test {
 protected:
  win::mci::ScopedRequestLog requests;

  void SetUp() override {
    win::ResetPlatform();
    win::SetCurrentClock(&clock);
    win::mci::ClearDrivers();
    drive = win::mci::InstallSimDrive();
    requests.Clear();
    ResetProgramState();
    ForceRandomSeed(20240611);
    SetProgramDirectory(directory.string());
    shownBoxes.clear();
    captionsSet = 0;
    previousBoxFunction = win::SetMessageBoxFunction(RecordBox);

    win::WNDCLASS windowClass;
    windowClass.lpfnWndProc = CountingProcedure;
    windowClass.lpszClassName = "enginetest";
    win::RegisterClass(&windowClass);
    window = win::CreateWindow("enginetest", "Vantor CD", win::WS_POPUP, 30, 30, 340, 120, nullptr, nullptr, nullptr,
                               nullptr);
    ASSERT_NE(window, nullptr);
    captionsSet = 0;
    player = std::make_unique<TestPlayer>(window);
    player->SeedRandom();
  }

  void TearDown() override {
    player.reset();
    win::ResetPlatform();
    win::SetMessageBoxFunction(previousBoxFunction);
    SetProgramDirectory("");
    ForceRandomSeed(std::nullopt);
    win::mci::ClearDrivers();
    requests.Clear();
    win::SetCurrentClock(nullptr);
  }

  void Insert(std::vector<Frames> lengths, std::optional<Frames> discLength = std::nullopt) {
    drive->InsertDisc({std::move(lengths), discLength});
  }

  // Opens the device (the first poll included) and forgets the requests it made.
  void Start() {
    player->OpenCdDevice();
    requests.Clear();
    (void)ValidatedRect();
    captionsSet = 0;
  }

  // One second passes and the timer fires.
  void Tick(int seconds = 1) {
    for (int i = 0; i < seconds; ++i) {
      clock.Advance(1000);
      player->OnTimer();
    }
  }

  // The requests since the last call, one line each: "STATUS 0x100 item=8".
  std::vector<std::string> Requests() {
    std::vector<std::string> lines;
    for (const win::mci::LoggedRequest& request : requests.Take()) {
      std::string line = request.command.substr(4);
      char flags[16];
      std::snprintf(flags, sizeof flags, " 0x%X", static_cast<unsigned>(request.flags));
      line += flags;
      const auto field = [&line](const char* name, const std::optional<win::DWORD>& value) {
        if (value) {
          char text[32];
          std::snprintf(text, sizeof text, " %s=0x%X", name, static_cast<unsigned>(*value));
          line += text;
        }
      };
      if (request.deviceType) {
        line += " " + *request.deviceType;
      }
      field("format", request.timeFormat);
      field("item", request.item);
      field("track", request.track);
      field("from", request.from);
      field("to", request.to);
      lines.push_back(line);
    }
    return lines;
  }

  // The bounding rectangle of the window's update region, which it then empties.
  win::RECT ValidatedRect() {
    win::PAINTSTRUCT paint;
    win::BeginPaint(window, &paint);
    const win::RECT rect = paint.rcPaint;
    win::EndPaint(window, &paint);
    return rect;
  }

  std::string Caption() {
    char text[256] = {};
    win::GetWindowText(window, text, sizeof text);
    return text;
  }

  win::mci::SimDriveState DriveState() { return drive->State(); }

  win::VirtualClock clock;
  std::shared_ptr<win::mci::SimDrive> drive;
  // A directory of this run's own: the same test may run at once in another
  // build of the tree.
  testsupport::TempDirectory temporary;
  std::filesystem::path directory = temporary.Path();
  win::MessageBoxFunction previousBoxFunction = nullptr;
  win::HWND window = nullptr;
  std::unique_ptr<TestPlayer> player;
};

// Request lines as the fixture writes them.
inline const std::string kTrack = "STATUS 0x100 item=0x8";
inline const std::string kPosition = "STATUS 0x100 item=0x2";
inline const std::string kMode = "STATUS 0x100 item=0x4";
inline const std::string kMedia = "STATUS 0x100 item=0x5";
inline const std::string kStop = "STOP 0x2";
inline const std::string kSeekStart = "SEEK 0x100 to=0x0";
inline const std::string kPause = "PAUSE 0x2";
inline const std::string kPlayOn = "PLAY 0x0 from=0x0 to=0x0";
inline std::string PlayTrack(int track) {
  char text[48];
  std::snprintf(text, sizeof text, "PLAY 0x14 from=0x%X to=0x0", static_cast<unsigned>(track));
  return text;
}
inline std::string SeekTo(win::DWORD tmsf) {
  char text[40];
  std::snprintf(text, sizeof text, "SEEK 0x8 to=0x%X", static_cast<unsigned>(tmsf));
  return text;
}

}  // namespace enginetest
