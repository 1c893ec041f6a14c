// What can be asked of a window: existence, state, family, rectangles,
// coordinates, caption and styles.

#include <algorithm>

#include "platform/user/WindowManager.h"

namespace win {

using user::Find;
using user::TheState;
using user::Window;

// Each query looks its handle up in the shared window table with Find, and an unknown handle gives
// FALSE, 0 or nullptr. The desktop handle is compared separately where it has an answer of its
// own, such as the screen for its rectangles. Family questions follow parent links, while screen
// positions come from WindowOrigin and ClientOrigin. Captions are requested through SendMessage
// instead of being read from the Window. Of these functions only SetWindowLong writes to a Window
// directly.
BOOL IsWindow(HWND handle) { return handle == user::DesktopHandle() || Find(handle) != nullptr; }

// Climbs to the top-level ancestor, and one hidden window on the way makes the answer FALSE. The
// minimised flag is not tested here, unlike in user::IsShown.
BOOL IsWindowVisible(HWND handle) {
  for (const Window* window = Find(handle); window != nullptr;
       window = window->IsChild() ? Find(window->parent) : nullptr) {
    if (!window->Visible()) return FALSE;
    if (!window->IsChild()) return TRUE;
  }
  return handle == user::DesktopHandle() ? TRUE : FALSE;
}

BOOL IsWindowEnabled(HWND handle) {
  const Window* window = Find(handle);
  return window != nullptr && (window->style & WS_DISABLED) == 0 ? TRUE : FALSE;
}

BOOL IsIconic(HWND handle) {
  const Window* window = Find(handle);
  return window != nullptr && window->minimised ? TRUE : FALSE;
}

BOOL IsChild(HWND parent, HWND handle) {
  const Window* window = Find(handle);
  // Any depth counts: with C inside B inside A, the second pass finds A for C. The walk ends at a
  // top-level window, so an owned window is not a child of its owner.
  while (window != nullptr && window->IsChild()) {
    if (window->parent == parent) return TRUE;
    window = Find(window->parent);
  }
  return FALSE;
}

HWND GetParent(HWND handle) {
  const Window* window = Find(handle);
  if (window == nullptr) return nullptr;
  return window->IsChild() ? window->parent : window->owner;
}

HWND GetDesktopWindow() { return user::DesktopHandle(); }

HWND GetWindow(HWND handle, UINT relation) {
  const Window* window = Find(handle);
  if (window == nullptr) {
    // The desktop's children are the top-level windows, so its first child is the front of the
    // stack.
    if (handle == user::DesktopHandle() && relation == GW_CHILD && !TheState().stack.empty()) {
      return TheState().stack.front();
    }
    return nullptr;
  }
  if (relation == GW_CHILD) return window->children.empty() ? nullptr : window->children.front();
  if (relation == GW_OWNER) return window->owner;
  const std::vector<HWND>* siblings = &TheState().stack;
  if (window->IsChild()) siblings = &Find(window->parent)->children;
  if (siblings->empty()) return nullptr;
  // Only the next and previous cases use this position. For B in the list A, B, C they give C and
  // A; at either end, or when the handle is not listed, they give nullptr.
  const auto at = std::find(siblings->begin(), siblings->end(), handle);
  switch (relation) {
    case GW_HWNDFIRST:
      return siblings->front();
    case GW_HWNDLAST:
      return siblings->back();
    case GW_HWNDNEXT:
      return (at == siblings->end() || at + 1 == siblings->end()) ? nullptr : *(at + 1);
    case GW_HWNDPREV:
      return (at == siblings->end() || at == siblings->begin()) ? nullptr : *(at - 1);
    default:
      return nullptr;
  }
}

BOOL GetWindowRect(HWND handle, RECT* rect) {
  if (rect == nullptr) return FALSE;
  if (handle == user::DesktopHandle()) {
    *rect = user::ScreenRect();
    return TRUE;
  }
  const Window* window = Find(handle);
  if (window == nullptr) return FALSE;
  // A child's stored position is relative to its parent's client area, hence the conversion. With
  // the parent's client area at x 100, a child at left 10 and 50 wide gets left 110 and right 160.
  const POINT origin = user::WindowOrigin(*window);
  *rect = {origin.x, origin.y, origin.x + window->Width(), origin.y + window->Height()};
  return TRUE;
}

BOOL GetClientRect(HWND handle, RECT* rect) {
  if (rect == nullptr) return FALSE;
  if (handle == user::DesktopHandle()) {
    *rect = user::ScreenRect();
    return TRUE;
  }
  const Window* window = Find(handle);
  if (window == nullptr) return FALSE;
  // Client() is measured from the window's own corner, so only its size is kept: {4, 4, 104, 54}
  // becomes {0, 0, 100, 50}.
  const RECT client = window->Client();
  *rect = {0, 0, client.right - client.left, client.bottom - client.top};
  return TRUE;
}

BOOL ClientToScreen(HWND handle, POINT* point) {
  if (point == nullptr) return FALSE;
  // The screen starts at 0, 0, so desktop client coordinates already are screen coordinates.
  if (handle == user::DesktopHandle()) return TRUE;
  const Window* window = Find(handle);
  if (window == nullptr) return FALSE;
  const POINT origin = user::ClientOrigin(*window);
  point->x += origin.x;
  point->y += origin.y;
  return TRUE;
}

BOOL ScreenToClient(HWND handle, POINT* point) {
  if (point == nullptr) return FALSE;
  if (handle == user::DesktopHandle()) return TRUE;
  const Window* window = Find(handle);
  if (window == nullptr) return FALSE;
  const POINT origin = user::ClientOrigin(*window);
  point->x -= origin.x;
  point->y -= origin.y;
  return TRUE;
}

BOOL SetWindowText(HWND handle, const char* text) {
  if (Find(handle) == nullptr) return FALSE;
  SendMessage(handle, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text != nullptr ? text : ""));
  return TRUE;
}

int GetWindowText(HWND handle, char* buffer, int size) {
  // A size of zero or less is refused before the cast to WPARAM.
  if (Find(handle) == nullptr || buffer == nullptr || size <= 0) return 0;
  return static_cast<int>(SendMessage(handle, WM_GETTEXT, static_cast<WPARAM>(size), reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLength(HWND handle) {
  if (Find(handle) == nullptr) return 0;
  return static_cast<int>(SendMessage(handle, WM_GETTEXTLENGTH, 0, 0));
}

DWORD GetWindowLong(HWND handle, int index) {
  const Window* window = Find(handle);
  if (window == nullptr) return 0;
  // The minimised state lives in its own field and is merged into the style only when read.
  if (index == GWL_STYLE) return window->style | (window->minimised ? WS_MINIMIZE : 0);
  if (index == GWL_ID) return static_cast<DWORD>(window->controlId);
  return 0;
}

DWORD SetWindowLong(HWND handle, int index, DWORD value) {
  Window* window = Find(handle);
  if (window == nullptr) return 0;
  // Read before anything is written, since the caller gets the old value back.
  const DWORD previous = GetWindowLong(handle, index);
  // With a child, a new value of 0x18000000 is stored as 0x58000000. WS_MINIMIZE is dropped
  // because setting the bit here does not minimise a window.
  if (index == GWL_STYLE) {
    // Whether a window is a child is fixed when it is made.
    window->style = (value & ~(WS_CHILD | WS_MINIMIZE)) | (window->style & WS_CHILD);
    user::ScreenChanged();
  } else if (index == GWL_ID) {
    window->controlId = static_cast<int>(value);
  }
  return previous;
}

}  // namespace win
