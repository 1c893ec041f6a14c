// Making and destroying windows, and enabling them.

#include <algorithm>
#include <cstring>

#include "platform/gdi/Gdi.h"
#include "platform/user/WindowManager.h"

namespace win::user {

namespace {

// Handles start at 0x10000 and go up by 0x10 (0x10000, 0x10010, ...). The counter is never wound
// back, so no handle comes twice and none meets the desktop's 0x8000.
HWND NewHandle() {
  State& state = TheState();
  const std::uintptr_t id = state.nextHandle;
  state.nextHandle += 0x10;
  return reinterpret_cast<HWND>(id);
}

// Where a top-level window with CW_USEDEFAULT goes: cascaded from the top left,
// at three quarters of the screen, or without a size for a popup.
RECT DefaultPlacement(int x, int y, int width, int height, bool popup) {
  const RECT screen = ScreenRect();
  // The cascade repeats after eight top-level windows: with 3 in the stack the step is 72 and the
  // window lands at 96, 96; with 8 it is back at 24, 24.
  const std::int32_t step = static_cast<std::int32_t>(TheState().stack.size() % 8) * 24;
  // CW_USEDEFAULT in x decides for both coordinates; whatever y holds is then ignored. Width does
  // the same for height below.
  if (x == CW_USEDEFAULT) {
    x = 24 + step;
    y = 24 + step;
  }
  if (width == CW_USEDEFAULT) {
    // A popup without a size has none until it is given one, so that a window
    // sized at its set-up never holds a surface of most of the screen.
    width = popup ? 0 : (screen.right - screen.left) * 3 / 4;
    height = popup ? 0 : (screen.bottom - screen.top) * 3 / 4;
  }
  // ClampExtent turns a negative size into 0, so the right and bottom edges never lie before the
  // left and top ones.
  return {x, y, x + ClampExtent(width), y + ClampExtent(height)};
}

// A new window record, not yet in the tables. `place` holds CreateWindow's
// x, y, width and height as given.
std::unique_ptr<Window> MakeWindow(const std::shared_ptr<const WindowClass>& windowClass, const char* caption,
                                   DWORD style, RECT place, HWND parent, HMENU menuOrId) {
  auto window = std::make_unique<Window>();
  window->handle = NewHandle();
  window->windowClass = windowClass;
  window->procedure = windowClass->attributes.lpfnWndProc;
  // The window becomes visible once WM_CREATE is through, as ShowWindow does it.
  window->style = style & ~WS_VISIBLE;
  window->caption = caption != nullptr ? caption : "";
  // The style has to be set before this point, because IsChild() and the frame metrics are read
  // from it.
  if (window->IsChild()) {
    window->parent = parent;
    // A child has no menu, so the same argument carries its control id.
    window->controlId = static_cast<int>(reinterpret_cast<std::uintptr_t>(menuOrId));
    // Children are not cascaded: a default position becomes 0, 0 and a default size 0 by 0, again
    // decided by x and by width alone.
    const int x = place.left == CW_USEDEFAULT ? 0 : place.left;
    const int y = place.left == CW_USEDEFAULT ? 0 : place.top;
    const int width = place.right == CW_USEDEFAULT ? 0 : place.right;
    const int height = place.right == CW_USEDEFAULT ? 0 : place.bottom;
    window->rect = {x, y, x + ClampExtent(width), y + ClampExtent(height)};
  } else {
    // An owner is always a top-level window, so a popup made with a control as its parent belongs
    // to the window around that control.
    window->owner = parent != nullptr ? TopLevelOf(parent) : nullptr;
    window->rect = DefaultPlacement(place.left, place.top, place.right, place.bottom, (style & WS_POPUP) != 0);
  }
  window->surface = gdi::Surface(window->Width(), window->Height(), 0xFFFFFF);
  const RECT client = window->Client();
  // The whole client area starts out as needing paint and erasure, so the first WM_PAINT covers
  // all of it.
  window->update.push_back({0, 0, client.right - client.left, client.bottom - client.top});
  window->eraseUpdate = true;
  return window;
}

// Puts a new window into the tables: a child after its siblings, a top-level
// window on top of its band. Returns its handle.
HWND AddWindow(std::unique_ptr<Window> window) {
  // CreateWindow has checked that a child's parent lives, and no window procedure runs in between,
  // so the lookup of the parent needs no test here.
  State& state = TheState();
  const HWND handle = window->handle;
  if (window->IsChild()) {
    Find(window->parent)->children.push_back(handle);
    state.windows[reinterpret_cast<std::uintptr_t>(handle)] = std::move(window);
  } else {
    state.windows[reinterpret_cast<std::uintptr_t>(handle)] = std::move(window);
    // The record is already in the table when its handle enters the stack. Inserting at the front
    // and then normalising puts an ordinary window below the topmost ones but above its other
    // peers.
    state.stack.insert(state.stack.begin(), handle);
    NormaliseStack();
  }
  return handle;
}

// Sends WM_DESTROY from the top down, so a parent hears of it while its children still exist. The
// flag makes DestroyWindow refuse a window whose procedure calls it again from here.
void SendDestroyTree(HWND handle) {
  Window* window = Find(handle);
  if (window == nullptr) return;
  window->destroying = true;
  Deliver(handle, WM_DESTROY, 0, 0);
  window = Find(handle);
  if (window == nullptr) return;
  // A copy, because the procedures called in the loop may change the list or free the window that
  // holds it.
  const std::vector<HWND> children = window->children;
  for (HWND child : children) SendDestroyTree(child);
}

// Frees from the bottom up: the children are gone before their parent gets WM_NCDESTROY. The child
// list is copied because each child takes itself out of the original.
void FreeTree(HWND handle) {
  Window* window = Find(handle);
  if (window == nullptr) return;
  const std::vector<HWND> children = window->children;
  for (HWND child : children) FreeTree(child);
  Deliver(handle, WM_NCDESTROY, 0, 0);
  window = Find(handle);
  if (window == nullptr) return;
  for (HDC dc : window->openDcs) DeleteDC(dc);
  if (Window* parent = window->IsChild() ? Find(window->parent) : nullptr) {
    auto& siblings = parent->children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), handle), siblings.end());
  }
  ForgetWindow(handle);
  TheState().windows.erase(reinterpret_cast<std::uintptr_t>(handle));
}

// Climbs from `handle` through its parents until it meets `root`. A window contains itself, owned
// windows do not count as inside their owner, and a stale handle gives false.
bool Contains(HWND root, HWND handle) {
  for (const Window* window = Find(handle); window != nullptr;
       window = window->IsChild() ? Find(window->parent) : nullptr) {
    if (window->handle == root) return true;
  }
  return false;
}

}  // namespace

// Pixels outside the old surface stay white: going from 200 by 100 to 150 by 120 keeps 150 by 100
// and leaves 20 white rows below.
void ResizeSurface(Window& window) {
  gdi::Surface resized(window.Width(), window.Height(), 0xFFFFFF);
  const std::int32_t width = std::min(resized.width, window.surface.width);
  const std::int32_t height = std::min(resized.height, window.surface.height);
  for (std::int32_t y = 0; y < height; ++y) {
    for (std::int32_t x = 0; x < width; ++x) resized.Set(x, y, window.surface.At(x, y));
  }
  window.surface.width = resized.width;
  window.surface.height = resized.height;
  window.surface.pixels = std::move(resized.pixels);
}

bool IsWithin(HWND root, HWND handle) { return Contains(root, handle); }

}  // namespace win::user

namespace win {

using user::Find;
using user::State;
using user::TheState;
using user::Window;

HWND CreateWindow(const char* className, const char* caption, DWORD style, int x, int y, int width, int height,
                  HWND parent, HMENU menuOrId, HINSTANCE instance, void* createParam) {
  const auto windowClass = user::FindClass(className);
  if (windowClass == nullptr) return nullptr;
  // The desktop has no Window record, so it counts as no parent; a WS_CHILD window on it is
  // therefore refused two lines down.
  if (parent == user::DesktopHandle()) parent = nullptr;
  if (parent != nullptr && Find(parent) == nullptr) return nullptr;
  if ((style & WS_CHILD) != 0 && parent == nullptr) return nullptr;

  const HWND handle =
      user::AddWindow(user::MakeWindow(windowClass, caption, style, {x, y, width, height}, parent, menuOrId));
  // The procedure sees the arguments as the caller gave them, with CW_USEDEFAULT and WS_VISIBLE
  // still in place. The structure lives on this stack frame, so its address is good only during
  // WM_CREATE.
  CREATESTRUCT create;
  create.lpCreateParams = createParam;
  create.hInstance = instance;
  create.hMenu = menuOrId;
  create.hwndParent = parent;
  create.x = x;
  create.y = y;
  create.cx = width;
  create.cy = height;
  create.style = style;
  create.lpszName = caption;
  create.lpszClass = className;
  if (user::Deliver(handle, WM_CREATE, 0, reinterpret_cast<LPARAM>(&create)) == -1) {
    DestroyWindow(handle);
    return nullptr;
  }
  // WM_CREATE may have destroyed the window, so it is looked up again, as it is after each later
  // step that runs its procedure.
  if (Window* made = Find(handle)) {
    const RECT area = made->Client();
    user::Deliver(handle, WM_SIZE, 0, static_cast<LPARAM>(MAKELPARAM(area.right - area.left, area.bottom - area.top)));
  }
  if (Find(handle) != nullptr && (style & WS_VISIBLE) != 0) ShowWindow(handle, SW_SHOW);
  if (Find(handle) == nullptr) return nullptr;
  user::ScreenChanged();
  return handle;
}

BOOL DestroyWindow(HWND handle) {
  Window* window = Find(handle);
  if (window == nullptr || window->destroying) return FALSE;
  window->destroying = true;
  const bool wasShown = window->Visible();
  window->style &= ~WS_VISIBLE;
  // Owned windows go first, then the window and its children.
  std::vector<HWND> owned;
  // The handles are collected first, because destroying an owned window changes the stack that
  // this loop walks.
  for (HWND other : TheState().stack) {
    const Window* candidate = Find(other);
    if (candidate != nullptr && candidate->owner == handle) owned.push_back(other);
  }
  for (HWND other : owned) DestroyWindow(other);
  // Read only now, since destroying the owned windows may have moved the activation, the focus or
  // the capture.
  State& state = TheState();
  const bool wasActive = state.active == handle;
  const bool focusInside = state.focus != nullptr && user::IsWithin(handle, state.focus);
  if (focusInside) state.focus = nullptr;
  if (state.capture != nullptr && user::IsWithin(handle, state.capture)) state.capture = nullptr;
  user::SendDestroyTree(handle);
  // The owner must be fetched before FreeTree erases the record; it is the first choice for the
  // next active window.
  const HWND owner = Find(handle) != nullptr ? Find(handle)->owner : nullptr;
  user::FreeTree(handle);
  if (wasActive) {
    TheState().active = nullptr;
    user::ActivateAnother(owner, handle);
  }
  if (wasShown) user::ScreenChanged();
  return TRUE;
}

BOOL EnableWindow(HWND handle, BOOL enable) {
  Window* window = Find(handle);
  if (window == nullptr) return FALSE;
  const BOOL wasDisabled = (window->style & WS_DISABLED) != 0 ? TRUE : FALSE;
  // Nothing to do when the window is already in the wanted state: enabling an enabled one compares
  // true with true and returns without sending WM_ENABLE.
  if ((enable != FALSE) == (wasDisabled == FALSE)) return wasDisabled;
  if (enable != FALSE) {
    window->style &= ~WS_DISABLED;
  } else {
    window->style |= WS_DISABLED;
    State& state = TheState();
    // A disabled window may not keep the keyboard or the mouse, nor may a child inside it. The
    // style bit is set first, so code that runs during SetFocus already finds the window disabled.
    if (state.focus != nullptr && user::IsWithin(handle, state.focus)) SetFocus(nullptr);
    if (state.capture != nullptr && user::IsWithin(handle, state.capture)) state.capture = nullptr;
  }
  user::Deliver(handle, WM_ENABLE, enable != FALSE ? 1 : 0, 0);
  user::ScreenChanged();
  return wasDisabled;
}

}  // namespace win
