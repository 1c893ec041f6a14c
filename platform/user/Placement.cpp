// Showing, hiding, minimising, moving, sizing and stacking windows.

#include <algorithm>

#include "platform/user/WindowManager.h"

namespace win::user {

namespace {

// Owned windows follow their owner, and theirs in turn. Those already in the wanted state are
// skipped together with what they own.
void SetTopmostTree(HWND handle, bool topmost) {
  Window* window = Find(handle);
  if (window == nullptr) return;
  window->topmost = topmost;
  for (HWND other : std::vector<HWND>(TheState().stack)) {
    const Window* candidate = Find(other);
    if (candidate != nullptr && candidate->owner == handle && candidate->topmost != topmost) {
      SetTopmostTree(other, topmost);
    }
  }
}

// Index 0 is the front. The handle is removed first, so it never stands twice: with A, B, C,
// moving C behind A gives A, C, B. If insertAfter is not in the stack the window goes to the
// front. NormaliseStack runs last and settles the final order.
void MoveInStack(HWND handle, HWND insertAfter) {
  auto& stack = TheState().stack;
  stack.erase(std::remove(stack.begin(), stack.end(), handle), stack.end());
  if (insertAfter == HWND_BOTTOM) {
    stack.push_back(handle);
  } else if (insertAfter == HWND_TOP || insertAfter == HWND_TOPMOST || insertAfter == HWND_NOTOPMOST) {
    stack.insert(stack.begin(), handle);
  } else {
    const auto at = std::find(stack.begin(), stack.end(), insertAfter);
    stack.insert(at == stack.end() ? stack.begin() : at + 1, handle);
  }
  NormaliseStack();
}

bool Restack(Window& window, HWND insertAfter) {
  // Children have no place in this stack, so the request counts as done.
  if (window.IsChild()) return true;
  const HWND handle = window.handle;
  if (insertAfter == HWND_TOPMOST) {
    SetTopmostTree(handle, true);
  } else if (insertAfter == HWND_NOTOPMOST) {
    SetTopmostTree(handle, false);
  } else if (insertAfter != HWND_TOP && insertAfter != HWND_BOTTOM && Find(insertAfter) == nullptr) {
    // Refused before anything is changed. HWND_TOP and HWND_BOTTOM move the window without
    // touching its topmost flag.
    return false;
  }
  MoveInStack(handle, insertAfter);
  return true;
}

// The window must exist. Sizes are compared after clamping, so a request that clamps to the
// present size sends no WM_SIZE.
void Resize(HWND handle, int width, int height) {
  Window* window = Find(handle);
  width = ClampExtent(width);
  height = ClampExtent(height);
  if (window->Width() == width && window->Height() == height) return;
  window->rect.right = window->rect.left + width;
  window->rect.bottom = window->rect.top + height;
  ResizeSurface(*window);
  const RECT client = window->Client();
  // The new surface needs painting throughout, so one rectangle replaces whatever was pending.
  window->update.assign(1, {0, 0, client.right - client.left, client.bottom - client.top});
  window->eraseUpdate = true;
  // Sent last, when rectangle, surface and region agree, because the handler may paint or even
  // destroy the window; the pointer is not used afterwards.
  Deliver(handle, WM_SIZE, 0, static_cast<LPARAM>(MAKELPARAM(client.right - client.left, client.bottom - client.top)));
}

void Move(HWND handle, int x, int y) {
  Window* window = Find(handle);
  if (window->rect.left == x && window->rect.top == y) return;
  // The size is kept: a window of 100 by 50 moved to (30, 40) gets {30, 40, 130, 90}.
  window->rect = {x, y, x + window->Width(), y + window->Height()};
  // WM_MOVE reports the client area's corner, not the window's: relative to the parent for a
  // child, on the screen for a top-level window.
  const POINT client =
      window->IsChild() ? POINT{x + window->Client().left, y + window->Client().top} : ClientOrigin(*window);
  Deliver(handle, WM_MOVE, 0, static_cast<LPARAM>(MAKELPARAM(client.x, client.y)));
}

}  // namespace

void BringToTop(HWND handle) {
  if (Window* window = Find(handle); window != nullptr && !window->IsChild()) MoveInStack(handle, HWND_TOP);
}

}  // namespace win::user

namespace win {

using user::Find;
using user::State;
using user::TheState;
using user::Window;

// The result tells whether the window was visible before, not whether the call worked.
BOOL ShowWindow(HWND handle, int command) {
  Window* window = Find(handle);
  if (window == nullptr) return FALSE;
  const BOOL wasVisible = window->Visible() ? TRUE : FALSE;
  const bool topLevel = !window->IsChild();
  if (command == SW_HIDE) {
    if (!wasVisible) return FALSE;
    // The style changes before WM_SHOWWINDOW, so the handler already sees the new state.
    window->style &= ~WS_VISIBLE;
    user::Deliver(handle, WM_SHOWWINDOW, FALSE, 0);
    State& state = TheState();
    // A hidden window must not go on receiving keys, so a focus anywhere inside it is given up,
    // and then activation passes on.
    if (state.focus != nullptr && user::IsWithin(handle, state.focus)) SetFocus(nullptr);
    if (topLevel && state.active == handle) user::ActivateAnother(window->owner, handle);
    user::ScreenChanged();
    return wasVisible;
  }
  const bool minimise = command == SW_MINIMIZE || command == SW_SHOWMINIMIZED;
  if (!wasVisible) {
    window->style |= WS_VISIBLE;
    user::Deliver(handle, WM_SHOWWINDOW, TRUE, 0);
  }
  // The WM_SHOWWINDOW handler may have destroyed the window, so the old pointer cannot be trusted.
  window = Find(handle);
  if (window == nullptr) return wasVisible;
  if (topLevel && minimise) {
    window->minimised = true;
  } else if (topLevel && (command == SW_SHOWNORMAL || command == SW_RESTORE || command == 4)) {
    // Other commands, SW_SHOW among them, leave a minimised window minimised, and the next branch
    // then keeps it from being activated.
    window->minimised = false;
  }
  if (topLevel && window->minimised) {
    if (TheState().active == handle) user::ActivateAnother(nullptr, handle);
  } else if (topLevel && command != 4 /* SW_SHOWNOACTIVATE */ && command != 8 /* SW_SHOWNA */ &&
             (window->style & WS_DISABLED) == 0) {
    user::BringToTop(handle);
    user::Activate(handle, WA_ACTIVE);
  }
  user::ScreenChanged();
  return wasVisible;
}

// Works in a fixed order: stacking, size, position, showing, hiding. A bad insertAfter fails
// before anything else has changed.
BOOL SetWindowPos(HWND handle, HWND insertAfter, int x, int y, int width, int height, UINT flags) {
  Window* window = Find(handle);
  if (window == nullptr) return FALSE;
  if ((flags & SWP_NOZORDER) == 0 && !user::Restack(*window, insertAfter)) return FALSE;
  // Each step may run window procedures that destroy the window, so the handle is looked up before
  // each one. The call still returns TRUE if it vanished on the way.
  if ((flags & SWP_NOSIZE) == 0 && Find(handle) != nullptr) user::Resize(handle, width, height);
  if ((flags & SWP_NOMOVE) == 0 && Find(handle) != nullptr) user::Move(handle, x, y);
  if ((flags & SWP_SHOWWINDOW) != 0 && Find(handle) != nullptr) {
    ShowWindow(handle, (flags & SWP_NOACTIVATE) != 0 ? 8 /* SW_SHOWNA */ : SW_SHOW);
  }
  // With both show and hide flags set, hiding comes second and wins.
  if ((flags & SWP_HIDEWINDOW) != 0 && Find(handle) != nullptr) ShowWindow(handle, SW_HIDE);
  user::ScreenChanged();
  return TRUE;
}

// Resizes before it moves, so a handler sees WM_SIZE ahead of WM_MOVE; stacking stays as it is.
BOOL MoveWindow(HWND handle, int x, int y, int width, int height, BOOL) {
  return SetWindowPos(handle, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace win
