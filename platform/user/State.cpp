#include <algorithm>

#include "platform/backend/Backend.h"
#include "platform/gdi/Gdi.h"
#include "platform/user/Desktop.h"
#include "platform/user/LoopTasks.h"
#include "platform/user/WindowManager.h"
#include "platform/user/WindowWatch.h"
#include "platform/user/ZOrder.h"

namespace win::user {

State& TheState() noexcept {
  static State state;
  return state;
}

Window* Find(HWND handle) noexcept {
  State& state = TheState();
  const auto found = state.windows.find(reinterpret_cast<std::uintptr_t>(handle));
  return found == state.windows.end() ? nullptr : found->second.get();
}

RECT ScreenRect() noexcept {
  const backend::Backend* backend = TheState().backend;
  const backend::ScreenSize size = backend != nullptr ? backend->Screen() : backend::ScreenSize{};
  return {0, 0, size.width, size.height};
}

HWND TopLevelOf(HWND handle) noexcept {
  const Window* window = Find(handle);
  while (window != nullptr && window->IsChild()) {
    const Window* parent = Find(window->parent);
    if (parent == nullptr) break;
    window = parent;
  }
  return window != nullptr ? window->handle : nullptr;
}

POINT WindowOrigin(const Window& window) noexcept {
  if (!window.IsChild()) return {window.rect.left, window.rect.top};
  const Window* parent = Find(window.parent);
  if (parent == nullptr) return {window.rect.left, window.rect.top};
  const POINT parentClient = ClientOrigin(*parent);
  return {parentClient.x + window.rect.left, parentClient.y + window.rect.top};
}

POINT ClientOrigin(const Window& window) noexcept {
  const POINT origin = WindowOrigin(window);
  const RECT client = window.Client();
  return {origin.x + client.left, origin.y + client.top};
}

bool IsShown(const Window& window) noexcept {
  const Window* current = &window;
  while (current != nullptr) {
    if (!current->Visible() || current->minimised) return false;
    if (!current->IsChild()) return true;
    current = Find(current->parent);
  }
  return false;
}

bool IsEnabledChain(const Window& window) noexcept {
  const Window* current = &window;
  while (current != nullptr) {
    if ((current->style & WS_DISABLED) != 0) return false;
    if (!current->IsChild()) return true;
    current = Find(current->parent);
  }
  return true;
}

void NormaliseStack() noexcept {
  State& state = TheState();
  std::vector<StackEntry> entries;
  entries.reserve(state.stack.size());
  for (HWND handle : state.stack) {
    const Window* window = Find(handle);
    if (window != nullptr) entries.push_back({handle, window->owner, window->topmost});
  }
  entries = NormaliseStack(std::move(entries));
  state.stack.clear();
  for (const StackEntry& entry : entries) {
    state.stack.push_back(entry.window);
    if (Window* window = Find(entry.window)) window->topmost = entry.topmost;
  }
}

void ScreenChanged() noexcept {
  if (backend::Backend* backend = TheState().backend) backend->ScreenChanged();
}

void SetBackend(backend::Backend* backend) noexcept {
  State& state = TheState();
  state.backend = backend;
  SetLoopTaskBackend(backend);
}

backend::Backend* CurrentBackend() noexcept { return TheState().backend; }

void ForgetWindow(HWND handle) noexcept {
  State& state = TheState();
  const auto forMessage = [handle](const MSG& message) { return message.hwnd == handle; };
  state.posted.erase(std::remove_if(state.posted.begin(), state.posted.end(), forMessage), state.posted.end());
  state.input.erase(std::remove_if(state.input.begin(), state.input.end(), forMessage), state.input.end());
  state.timers.erase(std::remove_if(state.timers.begin(), state.timers.end(),
                                    [handle](const Timer& timer) { return timer.window == handle; }),
                     state.timers.end());
  state.stack.erase(std::remove(state.stack.begin(), state.stack.end(), handle), state.stack.end());
  if (state.capture == handle) state.capture = nullptr;
  if (state.focus == handle) state.focus = nullptr;
  if (state.active == handle) state.active = nullptr;
  if (state.lastClick.window == handle) state.lastClick.valid = false;
  if (state.captionDrag && state.captionDrag->window == handle) state.captionDrag.reset();
}

LRESULT Deliver(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
  const Window* window = Find(handle);
  if (window == nullptr || window->procedure == nullptr) return 0;
  const WNDPROC procedure = window->procedure;
  const LRESULT result = procedure(handle, message, wParam, lParam);
  NoteWindowChange();
  return result;
}

void ResetWindowManager() noexcept {
  State& state = TheState();
  for (auto& [id, window] : state.windows) {
    for (HDC dc : window->openDcs) DeleteDC(dc);
  }
  backend::Backend* backend = state.backend;
  auto classes = std::move(state.classes);
  // Handles are never given out twice in a process, even across a reset, so
  // that tables kept outside (the framework's) cannot mistake a new window.
  const std::uintptr_t nextHandle = state.nextHandle;
  state = State{};
  state.backend = backend;
  state.classes = std::move(classes);
  state.nextHandle = nextHandle;
}

}  // namespace win::user

namespace win {

HINSTANCE GetProgramInstance() noexcept {
  static HINSTANCE__ instance;
  return &instance;
}

}  // namespace win
