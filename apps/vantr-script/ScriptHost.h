#pragma once
// The scripted host: runs the player on the headless backend with the
// simulated drive, taking its input from a script line by line.
//
// The host reads and carries out lines at its own level until `start`; from
// then on the player's message loop waits, and every wait with no input
// queued asks the host for more: it carries out lines until one queues input
// (or a message), so that after each command the player runs until it waits
// again. A line that cannot be carried out ends the host at once with
// "error: line N: why" and status 2; the end of the script ends it with 0,
// without running anything more of the player.

#include <cstdint>
#include <istream>
#include <memory>
#include <optional>
#include <string>

#include "apps/vantr-script/ScriptLine.h"
#include "apps/vantr-script/StateSnapshot.h"
#include "platform/Types.h"
#include "platform/mci/Drive.h"
#include "platform/mci/RequestLog.h"

namespace win::headless {
class HeadlessBackend;
}
namespace win::mci {
class SimDrive;
}
class PlayerApp;

namespace script {

class ScriptHost {
 public:
  // `shippedDirectory` holds the shipped data files (beside the executable).
  ScriptHost(std::istream& input, std::string shippedDirectory);
  ~ScriptHost();
  ScriptHost(const ScriptHost&) = delete;
  ScriptHost& operator=(const ScriptHost&) = delete;

  // Runs the whole script and returns the host's exit status: 0 at the end
  // of the script, 2 after a line that cannot be carried out. Either ends the
  // run where it comes, even inside the player's loops: nothing more of the
  // player runs.
  int Run();

 private:
  // Carries out lines until one queues input for the player; false at the end
  // of the script.
  bool ContinueScript();
  void Execute(const Command& command);
  // Both end the run at once (Run returns the status).
  [[noreturn]] void Fail(const std::string& why);
  [[noreturn]] void Finish(int status);

  void ExecuteSetup(const Command& command);
  void ExecuteDrive(const Command& command);
  void ExecuteInput(const Command& command);
  void PickEntry(const Command& command);
  void Start();
  void Second();
  void Tick(std::int64_t seconds);
  void PrintState();
  void WaitBus();
  // Waits until no look-up (of a new disc, of the chooser) asks its sources,
  // and runs what they handed over; true when anything ran.
  bool WaitForCandidateSearches();
  void Shot(const Command& command);

  // The commands that set up a start may not come while the player runs.
  void RequireNotRunning(const char* verb);
  [[nodiscard]] const std::string& ProgramDirectory();
  void EnsureBackend();
  void EndProgram(int exitCode);
  [[nodiscard]] win::HWND WindowFor(WindowRole role);
  [[nodiscard]] win::HWND DialogControlFor(std::int64_t id);
  [[nodiscard]] StateSnapshot GatherState();

  std::istream& input_;
  std::string shippedDirectory_;
  int lineNumber_ = 0;
  std::optional<std::string> programDirectory_;
  bool temporaryDirectory_ = false;
  std::int32_t desktopWidth_ = 640;
  std::int32_t desktopHeight_ = 480;
  std::unique_ptr<win::headless::HeadlessBackend> backend_;
  std::shared_ptr<win::mci::SimDrive> drive_;
  // The CD-Text of a `cdtext` line given before the disc it belongs to.
  std::optional<win::mci::CdText> pendingCdText_;
  // The requests of the state lines: the player itself keeps no record of them.
  win::mci::ScopedRequestLog requests_;
  std::unique_ptr<PlayerApp> application_;
  bool started_ = false;  // a `start` has been carried out
  bool running_ = false;  // the first instance runs now
  std::optional<std::int64_t> exitCode_;
  std::int64_t firstStartMs_ = 0;
  std::int64_t pendingSeconds_ = 0;  // seconds of a tick still to hand to the player
};

}  // namespace script
