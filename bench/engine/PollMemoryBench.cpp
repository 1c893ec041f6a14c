// The player's one-second poll over a long run: the engine on a window of the
// window manager, the simulated drive playing a long disc and a virtual clock
// that moves a second per poll, so that 10,000 polls (close to three hours of
// play) take a moment. Prints the resident memory after 100 polls and after
// 10,000 (goal: the same), as the player runs: no request observer installed.
//   vantr-bench-poll [POLLS]

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/PlayerEngine.h"
#include "library/DiscLibrary.h"
#include "platform/kernel/Clock.h"
#include "platform/kernel/MessageBoxHook.h"
#include "platform/mci/drivers/sim/SimDrive.h"
#include "platform/user/User.h"

namespace {

class BenchPlayer final : public PlayerEngine {
 public:
  explicit BenchPlayer(win::HWND window) noexcept : window_(window) {}
  [[nodiscard]] win::HWND EngineWindow() const override { return window_; }
  void RunSetupCommand() override {}

 private:
  win::HWND window_;
};

long ResidentKb() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0;
  long resident = 0;
  statm >> pages >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

int IgnoreBox(win::HWND, const char*, const char*, win::UINT) { return win::IDOK; }

}  // namespace

int main(int argc, char** argv) {
  const long polls = argc > 1 ? std::atol(argv[1]) : 10000;
  win::VirtualClock clock;
  win::SetCurrentClock(&clock);
  (void)win::SetMessageBoxFunction(IgnoreBox);
  auto drive = win::mci::InstallSimDrive();
  // Three tracks of an hour: longer than the run.
  drive->InsertDisc({{3600 * 75, 3600 * 75, 3600 * 75}, std::nullopt});
  std::filesystem::path directory =
      std::filesystem::temp_directory_path() / ("vantr-bench-poll-" + std::to_string(::getpid()));
  std::filesystem::create_directories(directory);
  SetProgramDirectory(directory.string() + "/");

  win::WNDCLASS windowClass;
  windowClass.lpfnWndProc = win::DefWindowProc;
  windowClass.lpszClassName = "benchpoll";
  win::RegisterClass(&windowClass);
  win::HWND window =
      win::CreateWindow("benchpoll", "Vantor CD", win::WS_POPUP, 0, 0, 340, 120, nullptr, nullptr, nullptr, nullptr);
  BenchPlayer player(window);
  player.SeedRandom();
  player.OpenCdDevice();
  player.PlayPause();

  long after100 = 0;
  for (long poll = 1; poll <= polls; ++poll) {
    clock.Advance(1000);
    player.OnTimer();
    if (poll == 100) {
      after100 = ResidentKb();
    }
  }
  long afterAll = ResidentKb();
  bool playing = drive->State().mode == win::mci::DriveMode::Playing;
  std::filesystem::remove_all(directory);
  std::printf("resident memory after 100 polls: %ld KB; after %ld polls: %ld KB; difference %ld KB (goal 0)%s\n",
              after100, polls, afterAll, afterAll - after100, playing ? "" : "  [the disc stopped playing]");
  return playing ? 0 : 1;
}
