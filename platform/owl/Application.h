#pragma once
// The framework's application object. Run() goes through the start of a
// program in the framework's order:
//   1. InitApplication, only when no earlier instance of the program runs;
//   2. InitInstance, whose default calls InitMainWindow and, when that made a
//      main window object, makes its window and shows it with the show command;
//   3. the message loop, until a quit request, when nothing before asked to stop.
// Run's result is the exit code: the quit request's value, or the value of a
// quit request that InitInstance posted when no loop ran (the request is then
// taken out of the queue, so it cannot end anything else).
//
// The earlier instance is found through a per-user lock named by the
// application (InstanceLock.h); the lock is held while the object lives.

#include <memory>
#include <optional>
#include <string>

#include "platform/owl/InstanceLock.h"
#include "platform/owl/Window.h"

namespace owl {

class TDialog;

class TApplication {
 public:
  explicit TApplication(const char* name, int showCommand = win::SW_SHOWNORMAL);
  // The main window object is not deleted here: a program that ended through a
  // quit request finds its main window object as it left it. The framework
  // keeps such objects reachable until the process ends.
  virtual ~TApplication();
  TApplication(const TApplication&) = delete;
  TApplication& operator=(const TApplication&) = delete;

  int Run();

  // ---- replaceable operations, in the framework's order ---------------------
  virtual void InitApplication() {}
  virtual void InitInstance();
  virtual void InitMainWindow() {}
  // Asked before the main window closes; the default asks the main window.
  [[nodiscard]] virtual bool CanClose();

  // Makes the window of `window` (Create). Returns the object, or nullptr when
  // the window could not be made (the object is then deleted).
  TWindow* MakeWindow(TWindow* window);
  // Runs `dialog` modally and returns its result; the object is deleted after.
  int ExecDialog(TDialog* dialog);

  [[nodiscard]] const std::string& Name() const noexcept { return name_; }
  [[nodiscard]] bool HasEarlierInstance() const noexcept { return !lock_.IsFirst(); }
  [[nodiscard]] win::HINSTANCE Instance() const noexcept;
  [[nodiscard]] TWindow* MainWindow() const noexcept { return mainWindow_; }
  // Sets the main window object (owned by the application from now on).
  void SetMainWindow(TWindow* window) noexcept { mainWindow_ = window; }
  // Nonzero stops Run before the message loop; becomes Run's result.
  int status = 0;

  // Ends this application's run with `exitCode`. While the application runs
  // innermost, that is a quit request now. While another application runs
  // inside its run (a later instance started from one of its loops), the
  // request waits until that inner run has ended, so that it ends this run
  // and not the other's; an application that does not run is not asked.
  void Quit(int exitCode);

 protected:
  virtual int MessageLoop();

 private:
  friend void ForgetMainWindow(const TWindow* window) noexcept;
  friend TApplication* ApplicationOfMainWindow(const TWindow* window) noexcept;
  std::string name_;
  int showCommand_;
  InstanceLock lock_;
  TWindow* mainWindow_ = nullptr;
  int runs_ = 0;                    // calls of Run under way
  std::optional<int> waitingQuit_;  // a quit that waits for an inner run to end
};

// The application object that runs now (the innermost), or nullptr.
[[nodiscard]] TApplication* GetApplication() noexcept;
// The living application whose main window object `window` is, or nullptr.
// Several applications may live at once (a later instance inside the loop of
// the first); a window belongs to its own, whichever runs innermost.
[[nodiscard]] TApplication* ApplicationOfMainWindow(const TWindow* window) noexcept;
// Every living application lets go of `window` as its main window object.
void ForgetMainWindow(const TWindow* window) noexcept;

// The framework's part of the platform's reset (platform/reset): no
// application runs any more and no window is bound to an object, as at the
// end of the program's process. Objects that still live (main windows kept
// after their program ended, the instance locks of living applications) stay
// and let go of their own records when they go.
void ResetFramework() noexcept;

}  // namespace owl
