// Timers on win::CurrentClock(): due timers are turned into WM_TIMER by the
// message loop (Messages.cpp).

#include <algorithm>

#include "platform/kernel/Clock.h"
#include "platform/user/WindowManager.h"

namespace win {

namespace {

// Keeps the timer table in the shared State: SetTimer adds or restarts an entry with its next due
// time, and KillTimer removes it by window and identifier.
inline constexpr std::size_t kTimerSlots = 32;
inline constexpr UINT kFirstFreeId = 0x7F00;

}  // namespace

UINT SetTimer(HWND window, UINT id, UINT periodMs, TIMERPROC procedure) {
  if (window != nullptr && user::Find(window) == nullptr) return 0;
  auto& state = user::TheState();
  const std::int64_t now = CurrentClock().NowMs();
  // A period of 0 becomes 1 ms: set at 1000, the timer is due at 1001.
  const UINT period = std::max<UINT>(periodMs, 1);
  if (window != nullptr) {
    for (user::Timer& timer : state.timers) {
      if (timer.window == window && timer.id == id) {
        timer.periodMs = period;
        timer.dueMs = now + period;
        timer.procedure = procedure;
        return id != 0 ? id : 1;
      }
    }
  }
  // Tested after the search above, so a full table still allows an existing timer to be restarted.
  if (state.timers.size() >= kTimerSlots) return 0;
  if (window == nullptr) {
    // The caller's id is ignored without a window; the identifiers run 0x7F00, 0x7F01 and so on,
    // and KillTimer needs the returned one with a null window.
    static UINT nextId = kFirstFreeId;
    id = nextId++;
  }
  state.timers.push_back({window, id, period, now + period, procedure, state.nextTimerOrder++});
  return id != 0 ? id : 1;
}

BOOL KillTimer(HWND window, UINT id) {
  auto& timers = user::TheState().timers;
  const auto found = std::find_if(timers.begin(), timers.end(),
                                  [&](const user::Timer& timer) { return timer.window == window && timer.id == id; });
  if (found == timers.end()) return FALSE;
  timers.erase(found);
  return TRUE;
}

}  // namespace win
