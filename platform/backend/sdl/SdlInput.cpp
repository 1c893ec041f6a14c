// The desktop's input as the core's events: mouse points in the core's 1x
// screen coordinates, keys as virtual keys, typed text as Windows-1252.

#include <SDL.h>

#include <algorithm>

#include "platform/backend/sdl/Desktop.h"
#include "platform/backend/sdl/KeyMap.h"
#include "platform/backend/sdl/Scale.h"
#include "platform/backend/sdl/TypedText.h"
#include "platform/kernel/MessageBoxHook.h"
#include "platform/user/User.h"

namespace win::sdl {

namespace {

bool SamePoint(POINT a, POINT b) noexcept { return a.x == b.x && a.y == b.y; }

void SetModifiers(backend::Event& event, Uint16 modifiers) noexcept {
  event.shift = (modifiers & KMOD_SHIFT) != 0;
  event.control = (modifiers & KMOD_CTRL) != 0;
  event.alt = (modifiers & KMOD_ALT) != 0;
}

backend::Event PointerEvent(backend::EventKind kind, POINT screen) {
  backend::Event event;
  event.kind = kind;
  event.screen = screen;
  SetModifiers(event, static_cast<Uint16>(SDL_GetModState()));
  return event;
}

backend::Event WindowEvent(backend::EventKind kind, HWND window) {
  backend::Event event;
  event.kind = kind;
  event.window = window;
  return event;
}

}  // namespace

std::pair<HWND, ShownWindow*> Desktop::ById(std::uint32_t id) {
  for (auto& [handle, shown] : windows_) {
    if (shown.window != nullptr && shown.id == id) return {handle, &shown};
  }
  return {nullptr, nullptr};
}

POINT Desktop::WindowPoint(std::uint32_t windowId, std::int32_t x, std::int32_t y) {
  const auto [handle, shown] = ById(windowId);
  if (shown == nullptr) return GlobalPointer(nullptr);
  // The point is measured from where the desktop has the window at the time
  // of the event, which is not where the core has it while the program moves
  // the window under a held button. Where the desktop itself moved a window
  // the core has followed (Moved), so both agree again.
  int left = 0;
  int top = 0;
  SDL_GetWindowPosition(shown->window, &left, &top);
  return {Unscale(left + x - geometry_.left, geometry_.scale), Unscale(top + y - geometry_.top, geometry_.scale)};
}

POINT Desktop::GlobalPointer(bool* pressed) const {
  int x = 0;
  int y = 0;
  const Uint32 buttons = SDL_GetGlobalMouseState(&x, &y);
  if (pressed != nullptr) *pressed = (buttons & SDL_BUTTON_LMASK) != 0;
  return {Unscale(x - geometry_.left, geometry_.scale), Unscale(y - geometry_.top, geometry_.scale)};
}

bool Desktop::Tracking() const { return buttonDown_ || GetCapture() != nullptr; }

void Desktop::HoldPointer() {
  // While the button is held the desktop reports the mouse to us outside our
  // windows too (X11 grabs the pointer). Only then: a capture the core keeps
  // with the button up must not take the pointer from every other program.
  if (buttonDown_ != holding_) {
    holding_ = buttonDown_;
    SDL_CaptureMouse(holding_ ? SDL_TRUE : SDL_FALSE);
  }
  const bool tracking = Tracking();
  if (tracking && !tracked_) globalPointer_ = GlobalPointer(&globalPressed_);
  tracked_ = tracking;
}

std::optional<backend::Event> Desktop::TrackPointer() {
  // The desktop's pointer is looked at for what its events may not tell (a
  // desktop that does not report the mouse beyond our windows). Only a change
  // since the last look counts, so that a pointer state the desktop keeps
  // from an earlier moment never takes the mouse back there.
  bool pressed = false;
  const POINT at = GlobalPointer(&pressed);
  const bool moved = !SamePoint(at, globalPointer_);
  const bool released = globalPressed_ && !pressed;
  globalPointer_ = at;
  globalPressed_ = pressed;
  if (buttonDown_ && released) {
    buttonDown_ = false;
    pointer_ = at;
    return PointerEvent(backend::EventKind::ButtonUp, at);
  }
  if (!moved || SamePoint(at, pointer_)) return std::nullopt;
  pointer_ = at;
  return PointerEvent(backend::EventKind::Motion, at);
}

std::optional<backend::Event> Desktop::Translate(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN: {
      if (event.button.button != SDL_BUTTON_LEFT) return std::nullopt;
      if (ById(event.button.windowID).second == nullptr) return std::nullopt;
      buttonDown_ = true;
      pointer_ = WindowPoint(event.button.windowID, event.button.x, event.button.y);
      return PointerEvent(backend::EventKind::ButtonDown, pointer_);
    }
    case SDL_MOUSEBUTTONUP: {
      if (event.button.button != SDL_BUTTON_LEFT || !buttonDown_) return std::nullopt;
      buttonDown_ = false;
      const POINT at = GlobalPointer(nullptr);
      if (SamePoint(at, pointer_)) return PointerEvent(backend::EventKind::ButtonUp, at);
      // SDL drops a motion whose point in the window is the one before, which
      // is what a window the program moves along with the pointer gives. The
      // release comes in any case: the core first hears where the pointer went.
      pending_ = PointerEvent(backend::EventKind::ButtonUp, at);
      pointer_ = at;
      return PointerEvent(backend::EventKind::Motion, at);
    }
    case SDL_MOUSEMOTION: {
      if (!Tracking() && ById(event.motion.windowID).second == nullptr) return std::nullopt;
      // While the button is held the program may be moving the window under
      // the pointer: a motion's point in the window is measured from where
      // the window was when it happened, which is no longer where it is, so
      // the pointer's desktop position is taken instead. That way any number
      // of motions of any size ends where the pointer is.
      const POINT at =
          buttonDown_ ? GlobalPointer(nullptr) : WindowPoint(event.motion.windowID, event.motion.x, event.motion.y);
      if (SamePoint(at, pointer_)) return std::nullopt;
      pointer_ = at;
      return PointerEvent(backend::EventKind::Motion, at);
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const unsigned key = VirtualKeyFromKeycode(event.key.keysym.sym);
      if (key == 0) return std::nullopt;
      backend::Event taken;
      taken.kind = event.type == SDL_KEYDOWN ? backend::EventKind::KeyDown : backend::EventKind::KeyUp;
      taken.virtualKey = key;
      SetModifiers(taken, event.key.keysym.mod);
      return taken;
    }
    case SDL_TEXTINPUT: {
      if (!IsTyping(static_cast<std::uint16_t>(SDL_GetModState()))) return std::nullopt;
      const base::Cp1252Text typed = TypedText(event.text.text);
      if (!typed.Complete()) beeper_.Beep(MB_OK);
      if (typed.bytes.empty()) return std::nullopt;
      backend::Event taken;
      taken.kind = backend::EventKind::Text;
      taken.text = typed.bytes;
      SetModifiers(taken, static_cast<Uint16>(SDL_GetModState()));
      return taken;
    }
    case SDL_WINDOWEVENT:
      return TranslateWindowEvent(event);
    case SDL_DROPFILE: {
      // SDL hands the name over to us: it is freed here, whatever comes of it.
      const std::string path = event.drop.file != nullptr ? event.drop.file : "";
      SDL_free(event.drop.file);
      const auto [handle, shown] = ById(event.drop.windowID);
      if (shown == nullptr || path.empty()) return std::nullopt;
      backend::Event dropped = WindowEvent(backend::EventKind::DropFile, handle);
      dropped.text = path;
      return dropped;
    }
    case SDL_DISPLAYEVENT:
      DisplayChanged();
      return std::nullopt;
    default:
      return std::nullopt;
  }
}

std::optional<backend::Event> Desktop::TranslateWindowEvent(const SDL_Event& event) {
  const auto [handle, shown] = ById(event.window.windowID);
  if (shown == nullptr) return std::nullopt;
  switch (event.window.event) {
    case SDL_WINDOWEVENT_CLOSE:
      return WindowEvent(backend::EventKind::Close, handle);
    case SDL_WINDOWEVENT_EXPOSED:
      Expose(*shown);
      return std::nullopt;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      shown->shown = {};
      changed_ = true;
      return std::nullopt;
    case SDL_WINDOWEVENT_RESTORED:
      if (!shown->minimised) return std::nullopt;
      return WindowEvent(backend::EventKind::Restore, handle);
    case SDL_WINDOWEVENT_MOVED: {
      const POINT at{event.window.data1, event.window.data2};
      auto& placements = shown->placements;
      const auto ours = std::find_if(placements.begin(), placements.end(), [at](POINT p) { return SamePoint(p, at); });
      if (ours != placements.end()) {
        // One of our own placements arriving; those before it are past.
        placements.erase(placements.begin(), ours + 1);
        return std::nullopt;
      }
      // While the button is held in our window the program itself may be
      // moving it; a report then is of a place the program has left.
      if (buttonDown_) return std::nullopt;
      // The desktop moved the window by its own hand (its caption, Alt and a
      // drag, or keeping it clear of a panel): the core follows.
      placements.clear();
      backend::Event moved = WindowEvent(backend::EventKind::Moved, handle);
      moved.screen = {Unscale(at.x - geometry_.left, geometry_.scale) - shown->frameOffset.x,
                      Unscale(at.y - geometry_.top, geometry_.scale) - shown->frameOffset.y};
      shown->area = {moved.screen.x + shown->frameOffset.x, moved.screen.y + shown->frameOffset.y,
                     moved.screen.x + shown->frameOffset.x + (shown->area.right - shown->area.left),
                     moved.screen.y + shown->frameOffset.y + (shown->area.bottom - shown->area.top)};
      return moved;
    }
    default:
      return std::nullopt;
  }
}

}  // namespace win::sdl
