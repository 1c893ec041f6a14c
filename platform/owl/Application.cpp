#include "platform/owl/Application.h"

#include <vector>

#include "platform/owl/Dialog.h"
#include "platform/user/Desktop.h"

namespace owl {

namespace {

TApplication* running = nullptr;

// Every application object that lives, in the order they were made.
std::vector<TApplication*>& Living() {
  static std::vector<TApplication*> living;
  return living;
}

// Main window objects left when their application ended through a quit
// request: they are kept, as the program left them, until the process ends.
// The list itself is never destroyed, so that they stay reachable to the end.
std::vector<TWindow*>& LeftWindows() {
  static auto* left = new std::vector<TWindow*>;
  return *left;
}

// The exit code of a run that ended before its message loop.
inline constexpr int kNoMainWindow = 1;

}  // namespace

TApplication* GetApplication() noexcept { return running; }

void ResetFramework() noexcept {
  running = nullptr;
  ForgetWindowBindings();
}

TApplication* ApplicationOfMainWindow(const TWindow* window) noexcept {
  if (window == nullptr) return nullptr;
  for (TApplication* application : Living()) {
    if (application->mainWindow_ == window) return application;
  }
  return nullptr;
}

void ForgetMainWindow(const TWindow* window) noexcept {
  for (TApplication* application : Living()) {
    if (application->mainWindow_ == window) application->mainWindow_ = nullptr;
  }
}

TApplication::TApplication(const char* name, int showCommand)
    : name_(name != nullptr ? name : ""), showCommand_(showCommand), lock_(name_) {
  Living().push_back(this);
}

TApplication::~TApplication() {
  if (mainWindow_ != nullptr) LeftWindows().push_back(mainWindow_);
  if (running == this) running = nullptr;
  std::erase(Living(), this);
}

void TApplication::Quit(int exitCode) {
  if (runs_ == 0) return;
  if (running == this) {
    win::PostQuitMessage(exitCode);
  } else {
    waitingQuit_ = exitCode;
  }
}

win::HINSTANCE TApplication::Instance() const noexcept { return win::GetProgramInstance(); }

int TApplication::Run() {
  TApplication* const outer = running;
  running = this;
  ++runs_;
  if (!HasEarlierInstance()) InitApplication();
  if (status == 0) InitInstance();
  int exitCode = status;
  if (status == 0 && mainWindow_ != nullptr && mainWindow_->Handle() != nullptr) {
    exitCode = MessageLoop();
  } else {
    // No loop runs, so a quit request made so far belongs to this run alone.
    const std::optional<int> quit = win::user::TakePostedQuit();
    exitCode = quit ? *quit : (status != 0 ? status : kNoMainWindow);
  }
  --runs_;
  running = outer;
  // The application around this run was asked to quit meanwhile: now that its
  // loop is innermost again, the request is its own.
  if (outer != nullptr && outer->waitingQuit_) {
    win::PostQuitMessage(*outer->waitingQuit_);
    outer->waitingQuit_.reset();
  }
  return exitCode;
}

void TApplication::InitInstance() {
  InitMainWindow();
  if (mainWindow_ == nullptr) return;
  TWindow* const made = MakeWindow(mainWindow_);
  if (made == nullptr) {
    mainWindow_ = nullptr;
    status = kNoMainWindow;
    return;
  }
  made->Show(showCommand_);
}

bool TApplication::CanClose() { return mainWindow_ == nullptr || mainWindow_->CanClose(); }

TWindow* TApplication::MakeWindow(TWindow* window) {
  if (window == nullptr) return nullptr;
  if (window->Create()) return window;
  if (mainWindow_ == window) mainWindow_ = nullptr;
  delete window;
  return nullptr;
}

int TApplication::ExecDialog(TDialog* dialog) {
  if (dialog == nullptr) return -1;
  const int result = dialog->Execute();
  delete dialog;
  return result;
}

int TApplication::MessageLoop() {
  win::MSG message;
  while (win::GetMessage(&message, nullptr, 0, 0) != win::FALSE) {
    win::TranslateMessage(&message);
    win::DispatchMessage(&message);
  }
  return static_cast<int>(message.wParam);
}

}  // namespace owl
