#pragma once
// The headless backend: a screen in memory, input and time given from outside,
// and a record of what the program showed and sounded. Tests and the scripted
// host drive the program through it; the program itself cannot tell it from
// the desktop.
//
// Time: the backend installs a VirtualClock as win::CurrentClock() for its
// lifetime; it moves only through AdvanceTime (queued) or AdvanceTimeNow.
// On the real clock (HeadlessTime::Real, a player with no screen) the machine's
// clock stays in force: a wait with no action queued and no idle handler
// blocks until the next timer is due or Wake() is called, and never ends the
// loops by itself.
//
// Input: every input call queues one action. The window manager takes the next
// action only when it has nothing else to do (no posted message, no paint, no
// due timer), so each action is handled completely before the next one.
// When the queue is empty and the program waits (GetMessage), the idle handler
// is called; it may queue more actions, post messages or move the clock, and
// the program looks at its queues again before it waits again. When it
// returns false, or there is none, the program's loops end as if input had
// run out.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Types.h"
#include "platform/backend/Backend.h"
#include "platform/gdi/Surface.h"
#include "platform/kernel/Clock.h"
#include "platform/kernel/MessageBoxHook.h"
#include "platform/user/Desktop.h"

namespace win::headless {

struct MessageBoxRecord {
  HWND owner = nullptr;
  std::string text;  // Windows-1252
  std::string caption;
  UINT style = 0;
};

// Shows a real message box window and runs it modally; returns the button's id.
using MessageBoxPresenter = std::function<int(HWND owner, const char* text, const char* caption, UINT style)>;

enum class HeadlessTime { Virtual, Real };

class HeadlessBackend final : public backend::Backend {
 public:
  // A screen of the given size. Installs itself with win::user::SetBackend, its
  // clock with win::SetCurrentClock and its message-box recorder with
  // win::SetMessageBoxFunction; the destructor puts back what was there.
  // Only one may exist at a time.
  explicit HeadlessBackend(backend::ScreenSize size = {}, HeadlessTime time = HeadlessTime::Virtual);
  ~HeadlessBackend() override;
  HeadlessBackend(const HeadlessBackend&) = delete;
  HeadlessBackend& operator=(const HeadlessBackend&) = delete;

  // ---- Backend -------------------------------------------------------------
  [[nodiscard]] backend::ScreenSize Screen() const noexcept override;
  backend::WaitResult PollEvent() override;
  backend::WaitResult WaitEvent(std::optional<std::int64_t> deadlineMs) override;
  void ScreenChanged() override;
  void Beep(UINT type) override;
  void Wake() override;
  // The clipboard is the backend's own, in memory.
  [[nodiscard]] std::string ClipboardText() override { return clipboard_; }
  void SetClipboardText(std::string_view text) override { clipboard_.assign(text); }

  // ---- input, queued (client points of `window`, which must exist) -----------
  // Each returns false when the window is unknown; nothing is queued then.
  bool Press(HWND window, POINT client);
  bool Move(HWND window, POINT client);
  bool Release(HWND window, POINT client);
  bool Click(HWND window, POINT client);        // press and release
  bool DoubleClick(HWND window, POINT client);  // two clicks with no time between
  // Input at a screen point, for points outside every window.
  void PressAt(POINT screen);
  void MoveTo(POINT screen);
  void ReleaseAt(POINT screen);
  // A key press and release: `virtualKey` is a VK_ value of User.h.
  void Key(UINT virtualKey, bool shift = false, bool control = false, bool alt = false);
  // Only the press (`down`), or only the release, of a key.
  void KeyHalf(bool down, UINT virtualKey, bool shift = false, bool control = false, bool alt = false);
  // Typed text (Windows-1252): one character message each.
  void Type(const std::string& text);
  // The desktop asks top-level `window` to close (as a task list's end-task
  // does: WM_CLOSE), or restores it from its icon. False for an unknown window.
  bool RequestClose(HWND window);
  bool RequestRestore(HWND window);
  // Moves the virtual clock by `periodMs` once the program is idle.
  void AdvanceTime(std::int64_t periodMs);
  [[nodiscard]] std::size_t PendingActions() const noexcept;

  // Moves the clock at once (no action queued).
  void AdvanceTimeNow(std::int64_t periodMs) noexcept;
  [[nodiscard]] std::int64_t NowMs() const noexcept;

  // Handles messages, queued actions and due timers until nothing is left,
  // without blocking and without calling the idle handler. Returns false when a
  // WM_QUIT came (its exit code in QuitCode()); the quit is consumed.
  bool RunUntilIdle();
  [[nodiscard]] int QuitCode() const noexcept { return quitCode_; }

  // Called when the program waits and no action is queued; see above.
  // Setting a handler (again) lets input flow once more after it ran out.
  void SetIdleHandler(std::function<bool()> handler);
  // From now on every wait answers Exhausted: the program's loops end.
  void EndInput() noexcept { exhausted_ = true; }

  // ---- records -------------------------------------------------------------
  // Shows the real box; without a presenter the box is recorded and answered
  // with IDOK at once.
  void SetMessageBoxPresenter(MessageBoxPresenter presenter);
  [[nodiscard]] const std::vector<MessageBoxRecord>& MessageBoxes() const noexcept { return boxes_; }
  [[nodiscard]] const std::vector<UINT>& Beeps() const noexcept { return beeps_; }
  // Returns the records since the previous take and forgets them.
  std::vector<MessageBoxRecord> TakeMessageBoxes();
  std::vector<UINT> TakeBeeps();
  [[nodiscard]] std::size_t ScreenChanges() const noexcept { return screenChanges_; }

  // ---- looking at the screen ---------------------------------------------
  [[nodiscard]] gdi::Surface Screenshot() const;
  [[nodiscard]] gdi::Surface WindowShot(HWND window) const;
  // Writes a PNG of the screen, or of `window` (nullptr: the screen). False
  // when the file cannot be written or the window is unknown.
  bool SaveScreenshot(const std::string& path, HWND window = nullptr) const;
  [[nodiscard]] std::vector<user::WindowInfo> Windows() const;

 private:
  struct Action {
    bool isTime = false;
    std::int64_t periodMs = 0;
    backend::Event event;
  };
  static int RecordMessageBox(HWND owner, const char* text, const char* caption, UINT style);
  [[nodiscard]] bool QueueAtClient(HWND window, POINT client, backend::EventKind kind);
  void QueueEvent(backend::Event event);
  backend::WaitResult TakeAction();
  // The real clock's wait: until the deadline or a wake.
  backend::WaitResult WaitRealTime(std::optional<std::int64_t> deadlineMs);

  backend::ScreenSize size_;
  std::unique_ptr<VirtualClock> clock_;
  std::deque<Action> actions_;
  std::function<bool()> idleHandler_;
  MessageBoxPresenter presenter_;
  std::vector<MessageBoxRecord> boxes_;
  std::vector<UINT> beeps_;
  std::string clipboard_;
  std::size_t screenChanges_ = 0;
  int quitCode_ = 0;
  bool exhausted_ = false;
  Clock* previousClock_ = nullptr;
  MessageBoxFunction previousBoxFunction_ = nullptr;
  backend::Backend* previousBackend_ = nullptr;
  std::mutex wakeMutex_;
  std::condition_variable wakeSignal_;
  bool woken_ = false;  // guarded by wakeMutex_
};

// The one headless backend in existence, or nullptr.
[[nodiscard]] HeadlessBackend* Current() noexcept;

}  // namespace win::headless
