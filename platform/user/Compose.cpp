// The windows as the screen shows them: frames drawn by the platform, child
// windows composed into their parents, top-level windows in z-order.

#include <algorithm>

#include "platform/backend/Backend.h"
#include "platform/user/Desktop.h"
#include "platform/user/WindowManager.h"

namespace win::user {

namespace {

// Copies `source` to (x, y) of `target`, only where it falls inside `clip`.
void Blit(gdi::Surface& target, const gdi::Surface& source, std::int32_t x, std::int32_t y, RECT clip) {
  clip.left = std::max({clip.left, x, 0});
  clip.top = std::max({clip.top, y, 0});
  clip.right = std::min({clip.right, x + source.width, target.width});
  clip.bottom = std::min({clip.bottom, y + source.height, target.height});
  if (clip.right <= clip.left) return;
  const auto count = static_cast<std::size_t>(clip.right - clip.left);
  for (std::int32_t row = clip.top; row < clip.bottom; ++row) {
    const std::uint32_t* from = &source.pixels[static_cast<std::size_t>(row - y) * static_cast<std::size_t>(source.width) +
                                                static_cast<std::size_t>(clip.left - x)];
    std::uint32_t* to = &target.pixels[static_cast<std::size_t>(row) * static_cast<std::size_t>(target.width) +
                                       static_cast<std::size_t>(clip.left)];
    std::copy(from, from + count, to);
  }
}

gdi::Surface Compose(const Window& window) {
  gdi::Surface image = window.surface;
  const FrameMetrics frame = window.Frame();
  if (frame.border > 0 || frame.caption > 0) {
    const bool active = !window.IsChild() && TheState().active == window.handle;
    DrawFrame(image, frame, window.caption.c_str(), active);
  }
  const RECT client = window.Client();
  for (HWND handle : window.children) {
    const Window* child = Find(handle);
    if (child == nullptr || !child->Visible()) continue;
    Blit(image, Compose(*child), client.left + child->rect.left, client.top + child->rect.top, client);
  }
  return image;
}

}  // namespace

gdi::Surface ComposeWindow(HWND handle) {
  const Window* window = Find(handle);
  return window != nullptr ? Compose(*window) : gdi::Surface{};
}

std::vector<IconPlace> IconPlaces() {
  std::vector<IconPlace> places;
  const RECT screen = ScreenRect();
  for (const auto& [id, window] : TheState().windows) {
    if (window->IsChild() || !window->Visible() || !window->minimised || window->destroying) continue;
    const std::int32_t left = 8 + static_cast<std::int32_t>(places.size()) * 72;
    const std::int32_t top = screen.bottom - kIconSize - 8;
    places.push_back({window->handle, {left, top, left + kIconSize, top + kIconSize}});
  }
  return places;
}

gdi::Surface ComposeScreen() {
  const RECT screen = ScreenRect();
  gdi::Surface image(screen.right, screen.bottom, kDesktopPixel);
  // Icons lie on the desktop itself, under every window.
  for (const IconPlace& place : IconPlaces()) {
    const HICON icon = WindowIcon(place.window);
    const auto* images = IconImages(icon != nullptr ? icon : LoadIcon(nullptr, IDI_APPLICATION));
    if (images != nullptr && !images->empty()) Blit(image, images->front(), place.rect.left, place.rect.top, screen);
  }
  const auto& stack = TheState().stack;
  for (auto at = stack.rbegin(); at != stack.rend(); ++at) {
    const Window* window = Find(*at);
    if (window == nullptr || !window->Visible() || window->minimised) continue;
    Blit(image, Compose(*window), window->rect.left, window->rect.top, screen);
  }
  return image;
}

std::vector<WindowInfo> TopLevelWindows() {
  std::vector<WindowInfo> list;
  const State& state = TheState();
  for (HWND handle : state.stack) {
    const Window* window = Find(handle);
    if (window == nullptr || window->destroying) continue;
    WindowInfo info;
    info.window = handle;
    info.owner = window->owner;
    info.className = window->windowClass->name;
    info.caption = window->caption;
    info.rect = window->rect;
    const POINT client = ClientOrigin(*window);
    const RECT area = window->Client();
    info.clientRect = {client.x, client.y, client.x + area.right - area.left, client.y + area.bottom - area.top};
    info.style = window->style;
    info.visible = window->Visible();
    info.enabled = (window->style & WS_DISABLED) == 0;
    info.topmost = window->topmost;
    info.minimised = window->minimised;
    info.active = state.active == handle;
    list.push_back(std::move(info));
  }
  return list;
}

}  // namespace win::user
