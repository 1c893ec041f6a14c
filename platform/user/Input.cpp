// Input from the backend turned into messages: where the mouse and the keys
// go, double clicks, caption drags and the icons on the desktop.

#include <algorithm>

#include "platform/backend/Backend.h"
#include "platform/kernel/Clock.h"
#include "platform/user/Desktop.h"
#include "platform/user/WindowManager.h"
#include "platform/user/WindowWatch.h"

namespace win::user {

bool IsDoubleClick(const PastClick& previous, HWND window, std::int64_t nowMs, POINT screen) noexcept {
  if (!previous.valid || previous.window != window) return false;
  if (nowMs - previous.timeMs > kDoubleClickMs || nowMs < previous.timeMs) return false;
  const std::int32_t dx = screen.x - previous.screen.x;
  const std::int32_t dy = screen.y - previous.screen.y;
  return dx >= -kDoubleClickSlop && dx <= kDoubleClickSlop && dy >= -kDoubleClickSlop && dy <= kDoubleClickSlop;
}

LPARAM PackMousePoint(std::int32_t x, std::int32_t y) noexcept {
  // Each coordinate keeps its low 16 bits; a receiver reads them back signed.
  return static_cast<LPARAM>(MAKELONG(static_cast<WORD>(x), static_cast<WORD>(y)));
}

namespace {

bool ContainsPoint(const RECT& rect, POINT point) noexcept {
  return point.x >= rect.left && point.x < rect.right && point.y >= rect.top && point.y < rect.bottom;
}

// The deepest shown child of `handle` under `screen` (or `handle` itself).
HWND DeepestAt(HWND handle, POINT screen) {
  const Window* window = Find(handle);
  const POINT client = ClientOrigin(*window);
  const RECT area = window->Client();
  const RECT clientScreen{client.x, client.y, client.x + area.right - area.left, client.y + area.bottom - area.top};
  if (!ContainsPoint(clientScreen, screen)) return handle;
  for (auto child = window->children.rbegin(); child != window->children.rend(); ++child) {
    const Window* candidate = Find(*child);
    if (candidate == nullptr || !candidate->Visible()) continue;
    const POINT origin = WindowOrigin(*candidate);
    const RECT rect{origin.x, origin.y, origin.x + candidate->Width(), origin.y + candidate->Height()};
    if (ContainsPoint(rect, screen)) return DeepestAt(*child, screen);
  }
  return handle;
}

WPARAM MouseKeys() {
  const State& state = TheState();
  WPARAM keys = state.buttonDown ? MK_LBUTTON : 0;
  if (state.keysDown[VK_SHIFT]) keys |= MK_SHIFT;
  if (state.keysDown[VK_CONTROL]) keys |= MK_CONTROL;
  return keys;
}

void PostMouse(HWND target, UINT message, POINT screen) {
  const Window* window = Find(target);
  if (window == nullptr) return;
  const POINT client = ClientOrigin(*window);
  auto& input = TheState().input;
  const LPARAM point = PackMousePoint(screen.x - client.x, screen.y - client.y);
  // Moves that nobody has read yet are merged, as the platform always did.
  if (message == WM_MOUSEMOVE && !input.empty() && input.back().message == WM_MOUSEMOVE &&
      input.back().hwnd == target) {
    input.back().lParam = point;
    input.back().pt = screen;
    return;
  }
  PostInput(target, message, MouseKeys(), point);
}

HWND EnabledOwnedWindow(HWND owner) {
  for (HWND handle : TheState().stack) {
    const Window* window = Find(handle);
    if (window != nullptr && window->owner == owner && window->Visible() && !window->minimised &&
        (window->style & WS_DISABLED) == 0) {
      return handle;
    }
  }
  return nullptr;
}

// A double click on the icon of a minimised window restores it.
void PressOnDesktop(POINT screen) {
  State& state = TheState();
  for (const IconPlace& place : IconPlaces()) {
    if (!ContainsPoint(place.rect, screen)) continue;
    const std::int64_t now = CurrentClock().NowMs();
    if (IsDoubleClick(state.lastClick, place.window, now, screen)) {
      state.lastClick = PastClick{};
      PostInput(place.window, WM_SYSCOMMAND, SC_RESTORE, 0);
    } else {
      state.lastClick = PastClick{place.window, now, screen, true};
    }
    return;
  }
}

void ButtonDown(POINT screen) {
  State& state = TheState();
  state.buttonDown = true;
  if (state.capture != nullptr) {
    PostMouse(state.capture, WM_LBUTTONDOWN, screen);
    return;
  }
  FrameHit hit = FrameHit::Outside;
  const HWND target = WindowAtPoint(screen, &hit);
  if (target == nullptr) {
    PressOnDesktop(screen);
    return;
  }
  const HWND top = TopLevelOf(target);
  const Window* topWindow = Find(top);
  if (!IsEnabledChain(*topWindow)) {
    // The owner of a modal window takes no input; a press on it brings the
    // modal window forward instead.
    if (HWND modal = EnabledOwnedWindow(top)) Activate(modal, WA_CLICKACTIVE);
    return;
  }
  if (state.active != top) Activate(top, WA_CLICKACTIVE);
  if (Find(top) == nullptr) return;
  if (hit == FrameHit::Caption) {
    const RECT& rect = Find(top)->rect;
    state.captionDrag = CaptionDrag{top, screen, {rect.left, rect.top}};
    return;
  }
  if (hit == FrameHit::SystemBox) {
    PostInput(top, WM_SYSCOMMAND, SC_CLOSE, PackMousePoint(screen.x, screen.y));
    return;
  }
  if (hit != FrameHit::Client) return;
  const Window* window = Find(target);
  if (window == nullptr || !IsEnabledChain(*window)) return;
  const std::int64_t now = CurrentClock().NowMs();
  const bool wantsDouble = (window->windowClass->attributes.style & CS_DBLCLKS) != 0;
  const bool isDouble = wantsDouble && IsDoubleClick(state.lastClick, target, now, screen);
  state.lastClick = isDouble ? PastClick{} : PastClick{target, now, screen, true};
  PostMouse(target, isDouble ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN, screen);
}

HWND MouseTarget(POINT screen) {
  const State& state = TheState();
  if (state.capture != nullptr) return state.capture;
  FrameHit hit = FrameHit::Outside;
  const HWND target = WindowAtPoint(screen, &hit);
  if (target == nullptr || hit != FrameHit::Client) return nullptr;
  const Window* window = Find(target);
  return window != nullptr && IsEnabledChain(*window) ? target : nullptr;
}

void Motion(POINT screen) {
  State& state = TheState();
  if (state.captionDrag) {
    const CaptionDrag drag = *state.captionDrag;
    SetWindowPos(drag.window, nullptr, drag.startWindow.x + screen.x - drag.startMouse.x,
                 drag.startWindow.y + screen.y - drag.startMouse.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return;
  }
  if (HWND target = MouseTarget(screen)) PostMouse(target, WM_MOUSEMOVE, screen);
}

void ButtonUp(POINT screen) {
  State& state = TheState();
  state.buttonDown = false;
  if (state.captionDrag) {
    state.captionDrag.reset();
    return;
  }
  if (HWND target = MouseTarget(screen)) PostMouse(target, WM_LBUTTONUP, screen);
}

HWND KeyboardTarget() {
  const State& state = TheState();
  HWND target = state.focus != nullptr ? state.focus : state.active;
  const Window* window = Find(target);
  return window != nullptr && IsEnabledChain(*window) ? target : nullptr;
}

void SetModifiers(const backend::Event& event) {
  State& state = TheState();
  state.keysDown[VK_SHIFT] = event.shift;
  state.keysDown[VK_CONTROL] = event.control;
  state.keysDown[VK_MENU] = event.alt;
}

void Key(const backend::Event& event, bool down) {
  SetModifiers(event);
  State& state = TheState();
  const UINT key = event.virtualKey & 0xFF;
  state.keysDown[key] = down;
  const HWND target = KeyboardTarget();
  if (target == nullptr) return;
  if (NoteKey({down, key, event.shift, event.control, event.alt})) return;
  const UINT message = event.alt ? (down ? WM_SYSKEYDOWN : WM_SYSKEYUP) : (down ? WM_KEYDOWN : WM_KEYUP);
  LPARAM flags = 1;
  if (event.alt) flags |= LPARAM{1} << 29;
  if (!down) flags |= LPARAM{3} << 30;
  PostInput(target, message, key, flags);
}

void Text(const backend::Event& event) {
  SetModifiers(event);
  const HWND target = KeyboardTarget();
  if (target == nullptr) return;
  for (const char character : event.text) {
    PostInput(target, WM_CHAR, static_cast<unsigned char>(character), 1);
  }
}

// A file dropped on a window that does not take files is the desktop's
// business, not the window's.
void DropFile(HWND window, const std::string& path) {
  const Window* target = Find(window);
  if (target == nullptr || !target->acceptsFiles || path.empty()) return;
  State& state = TheState();
  const WPARAM drop = state.nextDrop++;
  state.drops[drop] = path;
  PostInput(window, WM_DROPFILES, drop, 0);
}

}  // namespace

HWND WindowAtPoint(POINT screen, FrameHit* hit) {
  for (HWND top : TheState().stack) {
    const Window* window = Find(top);
    if (window == nullptr || !window->Visible() || window->minimised) continue;
    if (!ContainsPoint(window->rect, screen)) continue;
    const POINT at{screen.x - window->rect.left, screen.y - window->rect.top};
    if (hit != nullptr) *hit = HitFrame(window->Frame(), window->Width(), window->Height(), at);
    return DeepestAt(top, screen);
  }
  if (hit != nullptr) *hit = FrameHit::Outside;
  return nullptr;
}

void TakeBackendEvent(const backend::Event& event) {
  State& state = TheState();
  switch (event.kind) {
    case backend::EventKind::ButtonDown:
      state.cursor = event.screen;
      ButtonDown(event.screen);
      break;
    case backend::EventKind::ButtonUp:
      state.cursor = event.screen;
      ButtonUp(event.screen);
      break;
    case backend::EventKind::Motion:
      state.cursor = event.screen;
      Motion(event.screen);
      break;
    case backend::EventKind::KeyDown:
      Key(event, true);
      break;
    case backend::EventKind::KeyUp:
      Key(event, false);
      break;
    case backend::EventKind::Text:
      Text(event);
      break;
    case backend::EventKind::Close:
      if (Find(event.window) != nullptr) PostInput(event.window, WM_CLOSE, 0, 0);
      break;
    case backend::EventKind::Restore:
      if (Find(event.window) != nullptr) PostInput(event.window, WM_SYSCOMMAND, SC_RESTORE, 0);
      break;
    case backend::EventKind::Moved:
      // The desktop has already put the window there; the core only follows,
      // so the window keeps its place in the stack and its activation.
      if (Find(event.window) != nullptr) {
        SetWindowPos(event.window, nullptr, event.screen.x, event.screen.y, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      }
      break;
    case backend::EventKind::DropFile:
      DropFile(event.window, event.text);
      break;
    case backend::EventKind::TimeMoved:
      break;
  }
}

}  // namespace win::user

namespace win {

using user::TheState;

std::int16_t GetKeyState(int virtualKey) {
  if (virtualKey < 0 || virtualKey > 255) return 0;
  return TheState().keysDown[static_cast<std::size_t>(virtualKey)] ? static_cast<std::int16_t>(-128) : 0;
}

void MessageBeep(UINT type) {
  if (backend::Backend* backend = TheState().backend) backend->Beep(type);
}

void DragAcceptFiles(HWND window, BOOL accept) {
  if (user::Window* target = user::Find(window); target != nullptr) target->acceptsFiles = accept != FALSE;
}

std::string DragQueryFile(WPARAM drop) {
  const auto found = TheState().drops.find(drop);
  return found != TheState().drops.end() ? found->second : std::string();
}

void DragFinish(WPARAM drop) { TheState().drops.erase(drop); }

}  // namespace win
