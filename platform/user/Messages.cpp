// The message queue and the loop: posted messages first, then input, then
// paints, then due timers, and only then the backend.

#include <algorithm>
#include <limits>

#include "platform/backend/Backend.h"
#include "platform/kernel/Clock.h"
#include "platform/kernel/IdleTasks.h"
#include "platform/user/Desktop.h"
#include "platform/user/LoopTasks.h"
#include "platform/user/WindowManager.h"

namespace win::user {

namespace {

// Both ends are inclusive, and a range of 0 to 0 lets every message through.
bool InRange(UINT message, UINT first, UINT last) noexcept {
  return (first == 0 && last == 0) || (message >= first && message <= last);
}

// WM_QUIT passes whatever the filter, so a loop that reads only one window or one range can still
// be ended. A window filter also admits the messages of its children.
bool Matches(const MSG& message, HWND filter, UINT first, UINT last) {
  if (message.message == WM_QUIT) return true;
  if (!InRange(message.message, first, last)) return false;
  return filter == nullptr || message.hwnd == filter || IsChild(filter, message.hwnd) != FALSE;
}

// Takes the oldest match. Messages that the filter skips keep their place and order, and without
// remove the match itself stays queued.
bool TakeQueued(std::deque<MSG>& queue, MSG* message, HWND filter, UINT first, UINT last, bool remove) {
  const auto found =
      std::find_if(queue.begin(), queue.end(), [&](const MSG& queued) { return Matches(queued, filter, first, last); });
  if (found == queue.end()) return false;
  *message = *found;
  if (remove) queue.erase(found);
  return true;
}

// Depth first, a parent before its children. A hidden or minimised window rules out its whole
// subtree, and its update region waits until it is shown.
HWND FindPaintIn(HWND handle, HWND filter) {
  const Window* window = Find(handle);
  if (window == nullptr || !window->Visible() || window->minimised) return nullptr;
  const bool wanted = filter == nullptr || handle == filter || IsChild(filter, handle) != FALSE;
  if (wanted && !window->update.empty()) return handle;
  // The children are searched even if this window fails the filter, since the filter window may
  // lie further down.
  for (HWND child : window->children) {
    if (HWND found = FindPaintIn(child, filter)) return found;
  }
  return nullptr;
}

HWND FindPaint(HWND filter) {
  for (HWND top : TheState().stack) {
    if (HWND found = FindPaintIn(top, filter)) return found;
  }
  return nullptr;
}

// Picks the timer that has waited longest, and the lower order on a tie: with dues of 900 and 950
// at time 1000, the one due at 900 goes first. Without this a short period could starve the
// others.
Timer* DueTimer(HWND filter, std::int64_t nowMs) {
  Timer* due = nullptr;
  for (Timer& timer : TheState().timers) {
    if (timer.dueMs > nowMs) continue;
    if (filter != nullptr && timer.window != filter && IsChild(filter, timer.window) == FALSE) continue;
    if (due == nullptr || timer.dueMs < due->dueMs || (timer.dueMs == due->dueMs && timer.order < due->order)) {
      due = &timer;
    }
  }
  return due;
}

// The earliest due time over all timers, whatever filter the caller has, or nothing when no timer
// exists.
std::optional<std::int64_t> NextDeadline() {
  std::optional<std::int64_t> deadline;
  for (const Timer& timer : TheState().timers) {
    if (!deadline || timer.dueMs < *deadline) deadline = timer.dueMs;
  }
  return deadline;
}

// Time and cursor position are taken when the message is made, so a queued message tells when and
// where it arose, not when it was read.
MSG Make(HWND window, UINT id, WPARAM wParam, LPARAM lParam) {
  MSG message;
  message.hwnd = window;
  message.message = id;
  message.wParam = wParam;
  message.lParam = lParam;
  message.time = GetTickCount();
  message.pt = TheState().cursor;
  return message;
}

}  // namespace

bool NextMessage(MSG* message, HWND filter, UINT first, UINT last, bool remove, bool wait) {
  State& state = TheState();
  for (;;) {
    if (TakeQueued(state.posted, message, filter, first, last, remove)) return true;
    if (TakeQueued(state.input, message, filter, first, last, remove)) return true;
    if (InRange(WM_PAINT, first, last)) {
      if (HWND window = FindPaint(filter)) {
        *message = Make(window, WM_PAINT, 0, 0);
        return true;
      }
    }
    if (InRange(WM_TIMER, first, last)) {
      const std::int64_t now = CurrentClock().NowMs();
      if (Timer* timer = DueTimer(filter, now)) {
        *message = Make(timer->window, WM_TIMER, timer->id, reinterpret_cast<LPARAM>(timer->procedure));
        // A timer that fell behind fires once and starts its period anew, as
        // the platform has always done; missed periods are not made up.
        if (remove) timer->dueMs = now + timer->periodMs;
        return true;
      }
    }
    // Work from other threads (the session bus, a signal) comes before the
    // next event, and the queues are looked at again after it.
    if (RunLoopTasks() > 0) continue;
    backend::Backend* backend = state.backend;
    if (backend == nullptr) return false;
    // Work that waits for the screen runs once the backend has shown what was
    // painted (a poll presents it) and has no input pending; not while a
    // narrower look at the queues leaves messages or paints in them.
    if (IdleTasksWaiting() && state.posted.empty() && state.input.empty() && FindPaint(nullptr) == nullptr) {
      const backend::WaitResult polled = backend->PollEvent();
      if (polled.status == backend::WaitStatus::Event) {
        TakeBackendEvent(polled.event);
        continue;
      }
      if (polled.status == backend::WaitStatus::Timeout) {
        (void)RunIdleTasks();
        continue;
      }
    }
    const backend::WaitResult result = wait ? backend->WaitEvent(NextDeadline()) : backend->PollEvent();
    if (result.status == backend::WaitStatus::Event) {
      TakeBackendEvent(result.event);
      continue;
    }
    if (result.status == backend::WaitStatus::Exhausted || !wait) return false;
  }
}

// Finds the quit wherever it stands in the posted queue, ahead of its turn, and leaves the other
// messages in order. The exit code travels in wParam.
std::optional<int> TakePostedQuit() noexcept {
  auto& posted = TheState().posted;
  const auto quit =
      std::find_if(posted.begin(), posted.end(), [](const MSG& message) { return message.message == WM_QUIT; });
  if (quit == posted.end()) return std::nullopt;
  const int code = static_cast<int>(quit->wParam);
  posted.erase(quit);
  return code;
}

// Input has its own queue so that posted messages overtake it. The window is not checked here.
void PostInput(HWND window, UINT id, WPARAM wParam, LPARAM lParam) {
  TheState().input.push_back(Make(window, id, wParam, lParam));
}

}  // namespace win::user

namespace win {

using user::Find;
using user::TheState;

// Delivers at once, past both queues, and hands back the result.
LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return user::Deliver(window, message, wParam, lParam);
}

// A null window is allowed and queues a message that belongs to no window; a handle that no longer
// exists is refused.
BOOL PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (window != nullptr && Find(window) == nullptr) return FALSE;
  TheState().posted.push_back(user::Make(window, message, wParam, lParam));
  return TRUE;
}

// Queued behind what was already posted, so those messages are still read first.
void PostQuitMessage(int exitCode) {
  TheState().posted.push_back(user::Make(nullptr, WM_QUIT, static_cast<WPARAM>(exitCode), 0));
}

// Works on a local message, so the caller's pointer may be null and the return value can still
// tell WM_QUIT from the rest.
BOOL GetMessage(MSG* message, HWND window, UINT first, UINT last) {
  MSG received;
  if (!user::NextMessage(&received, window, first, last, true, true)) {
    // Input has run out for good: the loops end as if asked to quit.
    received = user::Make(nullptr, WM_QUIT, 0, 0);
  }
  if (message != nullptr) *message = received;
  return received.message == WM_QUIT ? FALSE : TRUE;
}

// Returns TRUE for WM_QUIT too, so callers must check for it themselves. Without PM_REMOVE a timer
// also stays due and is reported again.
BOOL PeekMessage(MSG* message, HWND window, UINT first, UINT last, UINT remove) {
  MSG received;
  if (!user::NextMessage(&received, window, first, last, (remove & PM_REMOVE) != 0, false)) return FALSE;
  if (message != nullptr) *message = received;
  return TRUE;
}

BOOL TranslateMessage(const MSG* message) {
  if (message == nullptr) return FALSE;
  const auto key = static_cast<UINT>(message->wParam);
  if (message->message == WM_KEYDOWN) {
    // Only these four keys make a character here; typed text comes from the backend's Text events,
    // and translating other keys as well would double it.
    if (key == VK_BACK || key == VK_TAB || key == VK_RETURN || key == VK_ESCAPE) {
      auto& input = TheState().input;
      // Put at the front of the input queue, so the character is read before input that came after
      // the key, such as its release.
      input.push_front(user::Make(message->hwnd, WM_CHAR, key, message->lParam));
      return TRUE;
    }
    return FALSE;
  }
  if (message->message == WM_SYSKEYDOWN) {
    const bool letter = key >= 'A' && key <= 'Z';
    const bool digit = key >= '0' && key <= '9';
    if (!letter && !digit) return FALSE;
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    // Letter key codes are capitals, so without Shift they are lowered: 70 ('F') becomes 70 - 65 +
    // 97 = 102 ('f'). Digits pass unchanged.
    const WPARAM character = letter && !shift ? key - 'A' + 'a' : key;
    TheState().input.push_front(user::Make(message->hwnd, WM_SYSCHAR, character, message->lParam));
    return TRUE;
  }
  return FALSE;
}

namespace {

// Compares piece by piece in order; lists of different length are unequal.
bool SameRects(const std::vector<RECT>& a, const std::vector<RECT>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const RECT& left, const RECT& right) {
    return left.left == right.left && left.top == right.top && left.right == right.right && left.bottom == right.bottom;
  });
}

// A window procedure that leaves WM_PAINT without BeginPaint or ValidateRect
// would get it again for ever and the program would never wait for input;
// the region it left untouched is taken as painted.
LRESULT DispatchPaint(HWND window) {
  const user::Window* before = Find(window);
  if (before == nullptr) return 0;
  // A copy, because the window procedure may change the region or destroy the window.
  const std::vector<RECT> update = before->update;
  const LRESULT result = user::Deliver(window, WM_PAINT, 0, 0);
  // Only an unchanged region is dropped. If the procedure painted and then invalidated another
  // area, the lists differ and that area gets its own WM_PAINT.
  if (user::Window* after = Find(window); after != nullptr && !update.empty() && SameRects(update, after->update)) {
    ValidateRect(window, nullptr);
  }
  return result;
}

}  // namespace

LRESULT DispatchMessage(const MSG* message) {
  if (message == nullptr) return 0;
  if (message->message == WM_TIMER && message->lParam != 0) {
    // Only a procedure that a live timer names is called: a WM_TIMER posted
    // with any other lParam must not make the loop jump to an arbitrary address.
    const auto& timers = TheState().timers;
    const auto known = std::find_if(timers.begin(), timers.end(), [&](const user::Timer& timer) {
      return reinterpret_cast<LPARAM>(timer.procedure) == message->lParam;
    });
    if (known == timers.end()) return 0;
    // Copied out before the call, since the procedure may remove its own timer and leave the
    // iterator dangling.
    const TIMERPROC procedure = known->procedure;
    procedure(message->hwnd, WM_TIMER, static_cast<UINT>(message->wParam), GetTickCount());
    return 0;
  }
  if (message->message == WM_PAINT) return DispatchPaint(message->hwnd);
  return user::Deliver(message->hwnd, message->message, message->wParam, message->lParam);
}

// Keeps the low 32 bits of the clock that also drives the timers, so it wraps to 0 after
// 4294967296 ms, about 49.7 days. Timers compare the full 64-bit value instead.
DWORD GetTickCount() { return static_cast<DWORD>(CurrentClock().NowMs()); }

}  // namespace win
