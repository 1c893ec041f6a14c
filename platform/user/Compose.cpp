// The windows as the screen shows them: frames drawn by the platform, child
// windows composed into their parents, top-level windows in z-order.

#include <algorithm>
#include <cstdlib>

#include "platform/backend/Backend.h"
#include "platform/gdi/Gdi.h"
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
    const std::uint32_t* from =
        &source.pixels[static_cast<std::size_t>(row - y) * static_cast<std::size_t>(source.width) +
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

// The picture a minimised window shows: of its class icon's images the one
// nearest to the platform's icon size (the default icon when it has none).
const gdi::Surface* IconPicture(HWND window) {
  const HICON icon = WindowIcon(window);
  const auto* images = IconImages(icon != nullptr ? icon : LoadIcon(nullptr, IDI_APPLICATION));
  if (images == nullptr || images->empty()) return nullptr;
  const gdi::Surface* best = &images->front();
  for (const gdi::Surface& image : *images) {
    if (std::abs(image.width - kIconSize) < std::abs(best->width - kIconSize)) best = &image;
  }
  return best;
}

// The caption under an icon, centred on it and cut to the icon's cell.
void DrawIconLabel(gdi::Surface& image, const RECT& icon, const std::string& caption) {
  if (caption.empty()) return;
  const std::int32_t middle = (icon.left + icon.right) / 2;
  const std::int32_t cellLeft = std::max(middle - kIconCell / 2, 0);
  const RECT cell{cellLeft, icon.bottom + 2, cellLeft + kIconCell, icon.bottom + 2 + kIconLabelHeight};
  HDC dc = CreateSurfaceDC(image, {0, 0}, {cell});
  if (dc == nullptr) return;
  HFONT font = CreateFont(-9, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                          DEFAULT_QUALITY, VARIABLE_PITCH, "Small Fonts");
  HGDIOBJ previous = SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(255, 255, 255));
  const int length = static_cast<int>(caption.size());
  const int width = LOWORD(GetTextExtent(dc, caption.c_str(), length));
  const int x = width <= kIconCell ? std::max(middle - width / 2, cell.left) : cell.left;
  ExtTextOut(dc, x, cell.top, ETO_CLIPPED, &cell, caption.c_str(), static_cast<UINT>(length), nullptr);
  SelectObject(dc, previous);
  DeleteObject(font);
  DeleteDC(dc);
}

std::vector<IconPlace> IconPlaces() {
  std::vector<IconPlace> places;
  const RECT screen = ScreenRect();
  std::int32_t left = 8;
  for (const auto& [id, window] : TheState().windows) {
    if (window->IsChild() || !window->Visible() || !window->minimised || window->destroying) continue;
    const gdi::Surface* picture = IconPicture(window->handle);
    const std::int32_t width = picture != nullptr ? picture->width : kIconSize;
    const std::int32_t height = picture != nullptr ? picture->height : kIconSize;
    const std::int32_t top = screen.bottom - height - 8 - kIconLabelHeight;
    places.push_back({window->handle, {left, top, left + width, top + height}});
    left += std::max(width, kIconSize) + 40;
  }
  return places;
}

gdi::Surface ComposeScreen() {
  const RECT screen = ScreenRect();
  gdi::Surface image(screen.right, screen.bottom, kDesktopPixel);
  // Icons lie on the desktop itself, under every window.
  for (const IconPlace& place : IconPlaces()) {
    if (const gdi::Surface* picture = IconPicture(place.window)) {
      Blit(image, *picture, place.rect.left, place.rect.top, screen);
    }
    if (const Window* window = Find(place.window)) DrawIconLabel(image, place.rect, window->caption);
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
    info.raised = window->raised;
    list.push_back(std::move(info));
  }
  return list;
}

}  // namespace win::user
