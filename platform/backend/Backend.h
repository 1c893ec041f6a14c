#pragma once
// The interface between the window manager (platform/user) and a backend. A
// backend only presents windows and delivers input and time: it never decides
// anything about windows, focus, capture or messages. Those are the core's.
//
// Call order: the program picks a backend (Registry.h), constructs it and hands
// it to win::user::SetBackend before the first window is made. The core then
// calls the backend on the program's one thread only:
//   - Screen() whenever it needs the desktop rectangle;
//   - PollEvent() when its queues are empty and it must not block (PeekMessage);
//   - WaitEvent() when its queues are empty and it may block (GetMessage);
//   - ScreenChanged() after windows were painted, moved, shown, hidden or
//     destroyed; the backend then asks win::user::TopLevelWindows() and
//     win::user::ComposeWindow() (platform/user/Desktop.h) for the windows as
//     they now look, at once or later, as it likes (ComposeWindow gives a
//     copy of the pixels: the backend owns it);
//   - Beep() for MessageBeep;
//   - Sound() for the sound service, from the program's one thread (the
//     streams it gives out may be fed from other threads);
//   - ClipboardText() and SetClipboardText() when an edit control pastes,
//     cuts or copies.
// One call is the exception: Wake() may come from any thread (see there).
// The backend must outlive its use; SetBackend(nullptr) detaches it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Types.h"
#include "platform/backend/Sound.h"

namespace win::backend {

enum class EventKind {
  ButtonDown,  // the left mouse button went down at `screen`
  ButtonUp,    // the left mouse button went up at `screen`
  Motion,      // the mouse moved to `screen`
  KeyDown,     // key `virtualKey` went down, with the modifiers
  KeyUp,       // key `virtualKey` went up
  Text,        // `text` was typed (Windows-1252 bytes, printable characters only)
  TimeMoved,   // no input, but the clock moved: the core looks at its timers
  Close,       // the desktop asks to close top-level `window` (WM_CLOSE)
  Restore,     // the desktop restores minimised top-level `window`
  Moved,       // the desktop moved top-level `window`: its frame's top-left is now `screen`
  DropFile,    // the file named `text` (a path as the desktop gives it) was dropped on top-level `window`
};

struct Event {
  EventKind kind = EventKind::TimeMoved;
  POINT screen{};
  UINT virtualKey = 0;  // a VK_ value of User.h
  bool shift = false;
  bool control = false;
  bool alt = false;
  std::string text;
  HWND window = nullptr;  // Close, Restore, Moved, DropFile
};

// What a wait or a poll gave.
enum class WaitStatus {
  Event,      // `event` holds the next event
  Timeout,    // the deadline came (or, for a poll, nothing is pending)
  Exhausted,  // no event will ever come again: the core ends its loops
};

struct WaitResult {
  WaitStatus status = WaitStatus::Timeout;
  Event event;
};

struct ScreenSize {
  std::int32_t width = 640;
  std::int32_t height = 480;
};

class Backend {
 public:
  virtual ~Backend() = default;

  // The size of the screen in pixels; the desktop window's rectangle.
  [[nodiscard]] virtual ScreenSize Screen() const noexcept = 0;

  // Returns the next pending event, or Timeout when none is pending, without
  // blocking. Exhausted once no event can come any more.
  virtual WaitResult PollEvent() = 0;

  // Blocks until an event comes or win::CurrentClock() reaches `deadlineMs`
  // (none: no deadline), and returns what happened.
  virtual WaitResult WaitEvent(std::optional<std::int64_t> deadlineMs) = 0;

  // Something the screen would show has changed. Called often and cheaply: the
  // backend composes nothing here unless it wants to.
  virtual void ScreenChanged() = 0;

  // MessageBeep(type): a sound, or on the headless backend a record of it.
  virtual void Beep(UINT type) = 0;

  // Thread-safe, from any thread: a WaitEvent that blocks now, or the next one
  // if none does, returns soon (Timeout), so that the core looks at the work
  // other threads have queued for it (platform/user/LoopTasks.h). Cheap and
  // never blocking; a wake that finds no waiter is not lost. The default does
  // nothing, for a backend whose waits never block.
  virtual void Wake() {}
  // The text on the clipboard as Windows-1252 bytes; empty when it holds no
  // text. A desktop converts at this edge: characters that Windows-1252 cannot
  // say are left out.
  [[nodiscard]] virtual std::string ClipboardText() = 0;
  // Puts `text` (Windows-1252 bytes) on the clipboard, replacing what was there.
  virtual void SetClipboardText(std::string_view text) = 0;

  // ---- sound ----------------------------------------------------------------
  // The one owner of the desktop's sound device (Sound.h), for the beeps and
  // for digital playback of discs; nullptr when the backend has no sound. It
  // lives as long as the backend.
  [[nodiscard]] virtual SoundService* Sound() noexcept { return nullptr; }
  // ---- end of sound -----------------------------------------------------------
};

}  // namespace win::backend
