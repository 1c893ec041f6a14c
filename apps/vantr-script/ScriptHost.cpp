#include "apps/vantr-script/ScriptHost.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "apps/vantr-script/ProgramFiles.h"
#include "apps/vantr/ProgramStart.h"
#include "engine/DiscNaming.h"
#include "engine/OrderRandom.h"
#include "library/DiscLibrary.h"
#include "names/CandidateSearch.h"
#include "names/OnlineLookup.h"
#include "platform/backend/headless/Headless.h"
#include "platform/bus/SessionBus.h"
#include "platform/bwcc/Bwcc.h"
#include "platform/mci/DriverRegistry.h"
#include "platform/mci/Mci.h"
#include "platform/mci/drivers/sim/SimDrive.h"
#include "platform/owl/InstanceLock.h"
#include "platform/reset/PlatformReset.h"
#include "platform/user/Desktop.h"
#include "platform/user/LoopTasks.h"
#include "platform/user/User.h"
#include "platform/user/controls/Dialog.h"
#include "state/ProgramState.h"
#include "window/DesktopLink.h"
#include "window/PlayerApp.h"
#include "window/PlayerWindow.h"
#include "window/TitleWindow.h"

namespace script {

namespace {

// Ends the host from wherever the script ends: thrown through the player's
// code (its message loop, a modal loop) up to Run, which catches it.
struct HostEnd {
  int status = 0;
};

const char* RoleName(WindowRole role) {
  switch (role) {
    case WindowRole::Face:
      return "face";
    case WindowRole::Title:
      return "title";
    case WindowRole::Dialog:
      return "dialog";
  }
  return "window";
}

}  // namespace

ScriptHost::ScriptHost(std::istream& input, std::string shippedDirectory)
    : input_(input), shippedDirectory_(std::move(shippedDirectory)) {
  owl::SetInstanceDetection(owl::InstanceDetection::Simulated);
  drive_ = win::mci::InstallSimDrive();
  // A scripted run serves the session bus only when asked, so that a real
  // client can drive it.
  const char* mpris = std::getenv("VANTR_MPRIS");
  // Only the exact value "1" asks for the bus; any other value leaves it off, as does an unset
  // variable.
  SetSessionBusWanted(mpris != nullptr && std::string(mpris) == "1");
}

ScriptHost::~ScriptHost() {
  // Only a directory that the host made itself is removed: `dir` clears temporaryDirectory_, so a
  // directory named by the script stays. VANTR_SCRIPT_KEEP keeps the temporary one too, whatever
  // its value, even an empty one.
  if (temporaryDirectory_ && programDirectory_ && std::getenv("VANTR_SCRIPT_KEEP") == nullptr) {
    RemoveTree(*programDirectory_);
  }
}

int ScriptHost::Run() {
  int status = 0;
  try {
    // A script that ends while no player runs leaves by this loop; one that ends inside the player
    // arrives below as a HostEnd with status 0.
    while (ContinueScript()) {
    }
  } catch (const HostEnd& end) {
    status = end.status;
  }
  // Nothing that the script left waiting runs: the player's objects go
  // without a message to its code, as at the end of its process.
  application_.reset();
  return status;
}

// Can be entered again while an outer call is still inside Execute, held up by Start. Both share
// input_ and lineNumber_, so the outer call goes on after the last line the inner one took.
bool ScriptHost::ContinueScript() {
  // A tick of several seconds hands the player one second at a time, so that
  // its timer fires after each.
  if (pendingSeconds_ > 0 && running_ && backend_) {
    // With `tick 3`, Tick hands over the first second and leaves 2 here; the next two calls hand
    // over one each, and only the call after them reads a new line.
    --pendingSeconds_;
    backend_->AdvanceTime(1000);
    return true;
  }
  pendingSeconds_ = 0;
  std::string line;
  while (std::getline(input_, line)) {
    ++lineNumber_;
    ParsedLine parsed = ParseLine(line);
    // Fail throws, so a bad line never reaches the code below. A line that is neither an error nor
    // a command is passed over, though still counted.
    if (const auto* error = std::get_if<ParseError>(&parsed)) {
      Fail(error->why);
    }
    if (const auto* command = std::get_if<Command>(&parsed)) {
      // Taken before Execute, which can start or end the player. After a `start` that has come
      // back this is false, so the loop simply reads on.
      const bool playerWaits = running_;
      const std::size_t queued = backend_ ? backend_->PendingActions() : 0;
      Execute(*command);
      // Input for a waiting player ends this turn: it runs until it waits again.
      // So does the end of a second instance, which may have left the first a
      // message (its quit, when the system closed it under the second's box).
      const bool woke = playerWaits && running_ && backend_ &&
                        (backend_->PendingActions() > queued || command->verb == Verb::Close ||
                         command->verb == Verb::Second || command->verb == Verb::WaitBus);
      if (woke) {
        return true;
      }
    }
  }
  return false;
}

void ScriptHost::Fail(const std::string& why) {
  // Flushed first, so that states already printed come out ahead of the error.
  std::cout.flush();
  std::cerr << "error: line " << lineNumber_ << ": " << why << std::endl;
  Finish(2);
}

void ScriptHost::Finish(int status) {
  std::cout.flush();
  std::cerr.flush();
  // Nothing more of the player runs: the host ends where the script did. The
  // platform lets go of every window first, so that the player's objects
  // that go on the way out find none to destroy and send nothing to its code.
  win::ResetPlatform();
  ResetProgramState();
  // The throw skips EndProgram when it passes through Start, which is why the two resets are done
  // above. running_ stays true, and Run drops application_.
  throw HostEnd{status};
}

void ScriptHost::Execute(const Command& command) {
  switch (command.verb) {
    case Verb::Dir:
    case Verb::Assets:
    case Verb::NoDrive:
    case Verb::Desktop:
    case Verb::Seed:
    case Verb::Write:
    case Verb::Delete:
    case Verb::Copy:
      ExecuteSetup(command);
      return;
    case Verb::Disc:
    case Verb::CdText:
    case Verb::Remove:
    case Verb::Fail:
      ExecuteDrive(command);
      return;
    case Verb::Start:
      Start();
      return;
    case Verb::Second:
      Second();
      return;
    case Verb::Tick:
      Tick(command.number);
      return;
    case Verb::State:
      PrintState();
      return;
    case Verb::Shot:
      Shot(command);
      return;
    case Verb::WaitBus:
      WaitBus();
      return;
    // Every other verb counts as input and so fails unless the player runs.
    default:
      ExecuteInput(command);
      return;
  }
}

void ScriptHost::RequireNotRunning(const char* verb) {
  // Tests running_ and not started_, so these commands are allowed again between two starts.
  if (running_) {
    Fail(std::string(verb) + ": only before start");
  }
}

// Makes the directory on first use, so a `dir` that comes earlier avoids a temporary one. The
// reference stays good only until programDirectory_ is set again.
const std::string& ScriptHost::ProgramDirectory() {
  if (!programDirectory_) {
    const std::optional<std::string> made = MakeTemporaryDirectory();
    if (!made) {
      Fail("cannot make a temporary program directory");
    }
    // Recorded before the copy, so that the destructor also removes the directory when the copy
    // fails.
    programDirectory_ = *made;
    temporaryDirectory_ = true;
    const std::string failure = CopyShippedFiles(shippedDirectory_, *made);
    if (!failure.empty()) {
      Fail(failure);
    }
  }
  return *programDirectory_;
}

void ScriptHost::ExecuteSetup(const Command& command) {
  switch (command.verb) {
    case Verb::Dir: {
      RequireNotRunning("dir");
      // Made absolute at once, against the working directory of this moment. The normalizing is
      // purely textual: "a/../b" becomes "b" under that directory.
      const std::string path = std::filesystem::absolute(command.text).lexically_normal().string();
      if (!MakeDirectories(path)) {
        Fail("dir: cannot make " + path);
      }
      // Unlike a temporary directory, this one gets no shipped files until an `assets` line copies
      // them.
      programDirectory_ = path;
      temporaryDirectory_ = false;
      return;
    }
    case Verb::Assets: {
      RequireNotRunning("assets");
      const std::string failure = CopyShippedFiles(shippedDirectory_, ProgramDirectory());
      if (!failure.empty()) {
        Fail("assets: " + failure);
      }
      return;
    }
    case Verb::NoDrive:
      RequireNotRunning("nodrive");
      // The factory hands out a null drive. drive_ still holds the simulated one, so later drive
      // lines have an object to act on.
      win::mci::RegisterDriver("sim", [] { return std::shared_ptr<win::mci::Drive>(); });
      win::mci::SelectDriver("sim");
      return;
    case Verb::Desktop:
      // Tests started_, not running_: firstStartMs_ was read from the present backend's clock, so
      // the backend must stay the same from the first start on, even between runs.
      if (started_) {
        Fail("desktop: only before the first start");
      }
      desktopWidth_ = static_cast<std::int32_t>(command.number);
      desktopHeight_ = static_cast<std::int32_t>(command.second);
      // A screen of another size needs a backend of its own; nothing runs on
      // the old one yet.
      backend_.reset();
      return;
    case Verb::Seed:
      RequireNotRunning("seed");
      ForceRandomSeed(static_cast<std::uint32_t>(command.number));
      return;
    case Verb::Write:
      // Allowed while the player runs, as are `delete` and `copy`, so a script can change files
      // under it.
      if (!WriteLines(ProgramDirectory() + "/" + command.text, command.lines)) {
        Fail("write: cannot write " + command.text);
      }
      return;
    case Verb::Delete:
      if (!RemoveFile(ProgramDirectory() + "/" + command.text)) {
        Fail("delete: cannot remove " + command.text);
      }
      return;
    case Verb::Copy:
      // The source path is used as given, while the target is a name inside the program directory,
      // taken from the first entry of lines, which must be there.
      if (!CopyFile(command.text, ProgramDirectory() + "/" + command.lines.front())) {
        Fail("copy: cannot copy " + command.text);
      }
      return;
    default:
      return;
  }
}

void ScriptHost::EnsureBackend() {
  if (!backend_) {
    backend_ =
        std::make_unique<win::headless::HeadlessBackend>(win::backend::ScreenSize{desktopWidth_, desktopHeight_});
    backend_->SetMessageBoxPresenter(&win::bwcc::MessageBox);
    backend_->SetIdleHandler([this] {
      // What the look-ups handed over runs (and paints) before the next line.
      if (WaitForCandidateSearches()) {
        return true;
      }
      if (!ContinueScript()) {
        Finish(0);
      }
      return true;
    });
  }
}

void ScriptHost::ExecuteDrive(const Command& command) {
  EnsureBackend();
  switch (command.verb) {
    case Verb::Disc: {
      win::mci::SimDisc disc;
      disc.trackLengths.assign(command.trackFrames.begin(), command.trackFrames.end());
      disc.discLength = command.discFrames;
      drive_->InsertDisc(std::move(disc));
      if (pendingCdText_) {
        drive_->SetCdText(std::move(pendingCdText_));
        // Moving from an optional leaves it holding a value, so without the reset the next disc
        // would get this one's leftover text.
        pendingCdText_.reset();
      }
      return;
    }
    case Verb::CdText: {
      // Needs at least two lines, which fill the disc's own fields; each further one makes a
      // track, so five lines give three tracks.
      win::mci::CdText text{command.lines[0], command.lines[1], {}};
      for (std::size_t i = 2; i < command.lines.size(); ++i) text.tracks.push_back({command.lines[i], {}});
      // Given after `disc`, it is the CD-Text of the disc in the tray; before
      // it, of the disc that the next `disc` puts there.
      if (drive_->State().disc) {
        drive_->SetCdText(std::move(text));
      } else {
        pendingCdText_ = std::move(text);
      }
      return;
    }
    case Verb::Remove:
      drive_->RemoveDisc();
      return;
    case Verb::Fail:
      drive_->FailStatusRequests(static_cast<int>(command.number));
      return;
    default:
      return;
  }
}

void ScriptHost::Start() {
  if (running_) {
    Fail("start: the player runs already");
  }
  EnsureBackend();
  SetProgramDirectory(ProgramDirectory());
  RegisterProgramResources();
  if (!started_) {
    // Set once only, so later starts keep the time of the first.
    firstStartMs_ = backend_->NowMs();
  }
  started_ = true;
  running_ = true;
  // Clears the code of the run before, so that it does not stand while the new player runs.
  exitCode_.reset();
  application_ = std::make_unique<PlayerApp>(win::SW_SHOWNORMAL);
  // Blocks for the player's whole life; the script lines after `start` are carried out from inside
  // this call, by the idle handler.
  const int exitCode = application_->Run();
  EndProgram(exitCode);
}

void ScriptHost::EndProgram(int exitCode) {
  running_ = false;
  exitCode_ = exitCode;
  // The player's objects go while the platform still has their windows. Finish does it the other
  // way round, as no more of the player's code may run there.
  application_.reset();
  // The program has ended: what it left goes, and the next start begins
  // afresh, as a new process would.
  win::ResetPlatform();
  ResetProgramState();
}

void ScriptHost::Second() {
  if (!running_) {
    Fail("second: the player is not running");
  }
  // A local object beside application_: the members go on describing the first instance, and the
  // second one's exit code is dropped.
  PlayerApp second(win::SW_SHOWNORMAL);
  (void)second.Run();
}

void ScriptHost::Tick(std::int64_t seconds) {
  EnsureBackend();
  if (seconds <= 0) {
    return;
  }
  if (!running_) {
    // With no player there is no timer to serve, so the whole time passes in one step: 5 seconds
    // are 5000 ms.
    backend_->AdvanceTimeNow(seconds * 1000);
    return;
  }
  backend_->AdvanceTime(1000);
  // The rest is handed out by ContinueScript, one second each time the player waits again.
  pendingSeconds_ = seconds - 1;
}

// Returns a window that exists, or ends the run through Fail, so callers need no null check.
win::HWND ScriptHost::WindowFor(WindowRole role) {
  win::HWND window = nullptr;
  PlayerWindow* player = running_ ? PlayerWindow::Instance() : nullptr;
  switch (role) {
    case WindowRole::Face:
      window = player != nullptr ? player->Handle() : nullptr;
      break;
    case WindowRole::Title:
      window = player != nullptr && player->titleWindow != nullptr ? player->titleWindow->Handle() : nullptr;
      break;
    case WindowRole::Dialog:
      if (running_) {
        // The first dialog in the order of TopLevelWindows is taken when several are open.
        for (const win::user::WindowInfo& info : win::user::TopLevelWindows()) {
          if (win::IsDialog(info.window) != win::FALSE) {
            window = info.window;
            break;
          }
        }
      }
      break;
  }
  // The IsWindow test also catches a handle whose window has been destroyed.
  if (window == nullptr || win::IsWindow(window) == win::FALSE) {
    Fail(std::string("there is no ") + RoleName(role) + " window");
  }
  return window;
}

win::HWND ScriptHost::DialogControlFor(std::int64_t id) {
  win::HWND dialog = WindowFor(WindowRole::Dialog);
  win::HWND control = win::GetDlgItem(dialog, static_cast<int>(id));
  if (control == nullptr) {
    Fail("the dialog has no control " + std::to_string(id));
  }
  return control;
}

void ScriptHost::ExecuteInput(const Command& command) {
  // This guards every case below: backend_ exists once the player runs. The mouse verbs also need
  // command.window to be set, as they read it unchecked.
  if (!running_) {
    Fail("the player is not running");
  }
  const win::POINT point{command.x, command.y};
  switch (command.verb) {
    case Verb::Press:
      (void)backend_->Press(WindowFor(*command.window), point);
      return;
    case Verb::Move:
      (void)backend_->Move(WindowFor(*command.window), point);
      return;
    case Verb::Release:
      (void)backend_->Release(WindowFor(*command.window), point);
      return;
    case Verb::Click:
      (void)backend_->Click(WindowFor(*command.window), point);
      return;
    case Verb::DblClick:
      (void)backend_->DoubleClick(WindowFor(*command.window), point);
      return;
    case Verb::Control: {
      win::HWND control = DialogControlFor(command.number);
      // The click goes to the middle of the control: a client area of 80 by 24 is clicked at (40,
      // 12).
      win::RECT client{};
      (void)win::GetClientRect(control, &client);
      (void)backend_->Click(control, {(client.left + client.right) / 2, (client.top + client.bottom) / 2});
      return;
    }
    case Verb::Pick:
    case Verb::PickDbl:
      PickEntry(command);
      return;
    case Verb::Type:
      backend_->Type(command.text);
      return;
    case Verb::Key:
      backend_->Key(command.key.virtualKey, command.key.shift, command.key.control, command.key.alt);
      return;
    case Verb::KeyDown:
    case Verb::KeyUp:
      backend_->KeyHalf(command.verb == Verb::KeyDown, command.key.virtualKey, command.key.shift, command.key.control,
                        command.key.alt);
      return;
    // Posted, not sent, so the player handles it in its own loop once this turn is over, not
    // inside this call.
    case Verb::Close:
      (void)win::PostMessage(WindowFor(WindowRole::Face), win::WM_CLOSE, 0, 0);
      return;
    default:
      return;
  }
}

void ScriptHost::PickEntry(const Command& command) {
  win::HWND list = DialogControlFor(command.number);
  const auto index = static_cast<win::LRESULT>(command.second);
  const win::LRESULT count = win::SendMessage(list, win::LB_GETCOUNT, 0, 0);
  // A negative count is the list's error answer, and no index is valid then.
  if (count < 0 || index >= count) {
    Fail("list box " + std::to_string(command.number) + " has no entry " + std::to_string(index));
  }
  win::RECT client{};
  (void)win::GetClientRect(list, &client);
  // At least 1, because the next line divides by it.
  const win::LRESULT itemHeight = std::max<win::LRESULT>(1, win::SendMessage(list, win::LB_GETITEMHEIGHT, 0, 0));
  // Only whole rows count: a height of 100 with items of 16 gives 6, and an entry showing only in
  // part below them is scrolled to first.
  const win::LRESULT rows = std::max<win::LRESULT>(1, (client.bottom - client.top) / itemHeight);
  win::LRESULT top = win::SendMessage(list, win::LB_GETTOPINDEX, 0, 0);
  if (index < top || index >= top + rows) {
    // The entry is scrolled out of sight: a user would scroll to it first.
    (void)win::SendMessage(list, win::LB_SETTOPINDEX, static_cast<win::WPARAM>(index), 0);
    // Read back, because near its end a list may stop scrolling before the entry reaches the top.
    top = win::SendMessage(list, win::LB_GETTOPINDEX, 0, 0);
  }
  // The middle of the entry's row, counted from the top one: entry 5 with top 3 and a height of 16
  // gives y = 2 * 16 + 8 = 40.
  const win::POINT at{(client.left + client.right) / 2,
                      static_cast<std::int32_t>((index - top) * itemHeight + itemHeight / 2)};
  if (command.verb == Verb::Pick) {
    (void)backend_->Click(list, at);
  } else {
    (void)backend_->DoubleClick(list, at);
  }
}

bool ScriptHost::WaitForCandidateSearches() {
  // A look-up belongs to the command that started it: the names of a new
  // disc are there for the next tick, the chooser's candidates before the
  // next line runs, so a script reads the same on every machine. Real time,
  // as the servers answer; each request has its time-out, the chooser at
  // most 30 s in all.
  PlayerOnlineLookup().WaitIdle();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  std::size_t ran = 0;
  while (names::CandidateSearch::AnyRunning() && std::chrono::steady_clock::now() < deadline) {
    (void)win::user::WaitForLoopTask(100);
    ran += win::user::RunLoopTasks();
  }
  for (std::size_t now = win::user::RunLoopTasks(); now > 0; now = win::user::RunLoopTasks()) ran += now;
  return ran > 0;
}

void ScriptHost::WaitBus() {
  if (!running_) {
    Fail("wait-bus: the player is not running");
  }
  if (!SessionBusWanted()) {
    Fail("wait-bus: the session bus is served only with VANTR_MPRIS=1");
  }
  // Real time: the client on the other end runs on the machine's clock.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  // Only calls served after this line count; one answered earlier does not end the wait.
  const std::uint64_t before = bus::CallsServed();
  while (bus::CallsServed() == before) {
    // Worked out anew in each round, so that loop tasks that wake the wait do not extend it.
    // Running out of time is no failure: the script just goes on.
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      break;
    }
    (void)win::user::WaitForLoopTask(left.count());
    (void)win::user::RunLoopTasks();
  }
  // The calls answered hand their commands to the loop: they run now.
  while (win::user::RunLoopTasks() > 0) {
  }
}

// Flushed each time, so that a reader on a pipe sees the state before the script goes on.
void ScriptHost::PrintState() { std::cout << StateJson(GatherState()) << '\n' << std::flush; }

void ScriptHost::Shot(const Command& command) {
  // Lets a shot be taken before any start, but naming a window still needs a running player, as
  // WindowFor fails without one.
  EnsureBackend();
  win::HWND window = command.window ? WindowFor(*command.window) : nullptr;
  if (!backend_->SaveScreenshot(command.text, window)) {
    Fail("shot: cannot write " + command.text);
  }
}

}  // namespace script
