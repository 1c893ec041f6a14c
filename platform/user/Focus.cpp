// Activation, keyboard focus and mouse capture: who gets the keys, which
// top-level window is active, and who gets the mouse wherever it is.

#include "platform/user/WindowManager.h"

namespace win::user {

void Activate(HWND handle, WPARAM how) {
  State& state = TheState();
  const HWND previous = state.active;
  if (previous == handle) return;
  state.active = handle;
  if (handle != nullptr) BringToTop(handle);
  // The window that goes inactive still holds the focus while it hears so,
  // so that a dialog can remember which control had it.
  if (Find(previous) != nullptr) Deliver(previous, WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(handle));
  const HWND focus = TheState().focus;
  if (focus != nullptr && previous != nullptr && IsWithin(previous, focus)) SetFocus(nullptr);
  if (Find(handle) != nullptr && TheState().active == handle) {
    Deliver(handle, WM_ACTIVATE, how, reinterpret_cast<LPARAM>(previous));
  }
  ScreenChanged();
}

void ActivateAnother(HWND preferred, HWND leaving) {
  const auto usable = [leaving](HWND handle) {
    const Window* window = Find(handle);
    return window != nullptr && handle != leaving && !window->destroying && window->Visible() && !window->minimised &&
           (window->style & WS_DISABLED) == 0;
  };
  HWND next = usable(preferred) ? preferred : nullptr;
  if (next == nullptr) {
    for (HWND handle : TheState().stack) {
      if (usable(handle)) {
        next = handle;
        break;
      }
    }
  }
  if (TheState().active == leaving) TheState().active = nullptr;
  Activate(next, WA_ACTIVE);
}

}  // namespace win::user

namespace win {

using user::Find;
using user::TheState;

HWND SetCapture(HWND window) {
  auto& state = TheState();
  const HWND previous = state.capture;
  if (Find(window) != nullptr) state.capture = window;
  return previous;
}

void ReleaseCapture() { TheState().capture = nullptr; }

HWND GetCapture() { return TheState().capture; }

HWND SetFocus(HWND window) {
  auto& state = TheState();
  const HWND previous = state.focus;
  if (window != nullptr && Find(window) == nullptr) return nullptr;
  if (window != nullptr) {
    const HWND top = user::TopLevelOf(window);
    if (state.active != top) user::Activate(top, WA_ACTIVE);
    if (Find(window) == nullptr) return previous;
  }
  const HWND losing = state.focus;
  if (losing == window) return previous;
  state.focus = window;
  if (Find(losing) != nullptr) user::Deliver(losing, WM_KILLFOCUS, reinterpret_cast<WPARAM>(window), 0);
  if (window != nullptr && state.focus == window) {
    user::Deliver(window, WM_SETFOCUS, reinterpret_cast<WPARAM>(losing), 0);
  }
  return previous;
}

HWND GetFocus() { return TheState().focus; }

HWND GetActiveWindow() { return TheState().active; }

BOOL SetForegroundWindow(HWND window) {
  const HWND top = Find(window) != nullptr ? user::TopLevelOf(window) : nullptr;
  if (Find(top) == nullptr) return FALSE;
  user::Activate(top, WA_ACTIVE);
  user::BringToTop(top);
  // Already active, the desktop may still have put other programs above it.
  if (Find(top) != nullptr) ++Find(top)->raised;
  user::ScreenChanged();
  return TRUE;
}

}  // namespace win
