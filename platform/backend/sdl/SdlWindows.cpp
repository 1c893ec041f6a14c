// The program's top-level windows as windows of the desktop: made when first
// shown, kept where the core places them, painted where they changed.

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <string_view>

#include "platform/backend/sdl/Damage.h"
#include "platform/backend/sdl/Desktop.h"
#include "platform/base/Cp1252.h"
#include "platform/user/User.h"

namespace win::sdl {

namespace {

// Placements the desktop has not confirmed yet; older ones are forgotten.
constexpr std::size_t kPlacementsKept = 64;

// WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME, so the whole mask is compared: a window with
// WS_BORDER alone is not decorated.
bool IsDecorated(DWORD style) noexcept { return (style & WS_CAPTION) == WS_CAPTION; }

// The desktop draws the frame of a decorated window itself, so only the client area is shown
// there; any other window is shown whole.
RECT ShownArea(const user::WindowInfo& info) noexcept { return IsDecorated(info.style) ? info.clientRect : info.rect; }

std::int32_t Width(const RECT& rect) noexcept { return rect.right - rect.left; }
std::int32_t Height(const RECT& rect) noexcept { return rect.bottom - rect.top; }

// Surfaces whose pixels are 0x00RRGGBB words take the scaled pixels directly.
bool TakesOurPixels(const SDL_Surface& surface) noexcept {
  return surface.format->format == SDL_PIXELFORMAT_RGB888 || surface.format->format == SDL_PIXELFORMAT_ARGB8888;
}

// A caption as the desktop shows it; the code page's undefined bytes show as
// U+FFFD.
std::string CaptionUtf8(std::string_view caption) { return base::Utf8FromCp1252(caption, base::Cp1252Mode::Strict); }

}  // namespace

// With the geometry at (100, 50) and a scale of 2, the core's point (10, 20) lands at (120, 90).
POINT Desktop::DesktopPoint(POINT core) const noexcept {
  return {geometry_.left + core.x * geometry_.scale, geometry_.top + core.y * geometry_.scale};
}

void Desktop::Present() {
  if (!changed_) return;
  changed_ = false;
  const std::vector<user::WindowInfo> windows = user::TopLevelWindows();
  std::set<HWND> alive;
  HWND active = nullptr;
  // Windows that belong to no other first: the program's main window is made
  // and painted before the windows it owns (the title over it at the start),
  // which are made after it and so come above it.
  bool madeActive = false;
  bool madeOwned = false;
  for (const bool owned : {false, true}) {
    for (const user::WindowInfo& info : windows) {
      if ((info.owner != nullptr) != owned) continue;
      alive.insert(info.window);
      if (info.active) active = info.window;
      ShownWindow& shown = windows_[info.window];
      const bool made = shown.window == nullptr;
      Follow(info, shown);
      if (made && shown.window != nullptr) {
        madeOwned = madeOwned || owned;
        madeActive = madeActive || (!owned && info.active);
      }
    }
  }
  // A window of ours that goes while it has the keyboard leaves the keys to
  // no window at all when no window manager hands them on; the active window
  // then takes them itself. (Focus that went to another program is left
  // alone.)
  bool keyboardWent = false;
  for (auto at = windows_.begin(); at != windows_.end();) {
    if (alive.count(at->first) != 0) {
      ++at;
      continue;
    }
    if (at->second.window != nullptr) {
      keyboardWent = keyboardWent || SDL_GetKeyboardFocus() == at->second.window;
      SDL_DestroyWindow(at->second.window);
    }
    at = windows_.erase(at);
  }
  SetOwners(windows);
  // Made with the windows it owns, the active window keeps the keyboard,
  // which a desktop without a window manager gives the window shown last.
  if (madeActive && madeOwned) {
    const auto found = windows_.find(active);
    if (found != windows_.end() && found->second.window != nullptr && found->second.visible) {
      SDL_SetWindowInputFocus(found->second.window);
    }
  }
  const bool raise = active != raised_;
  if (raise || keyboardWent) {
    raised_ = active;
    const auto found = windows_.find(active);
    if (found != windows_.end() && found->second.window != nullptr && found->second.visible) {
      if (raise) SDL_RaiseWindow(found->second.window);
      if (keyboardWent) SDL_SetWindowInputFocus(found->second.window);
    }
  }
}

// Makes the SDL window hidden and records the state it was made with, so that Follow, which goes
// on after it, finds nothing to move or resize and then shows it. Returns false when SDL cannot
// make the window, leaving the entry without one.
bool Desktop::Make(const user::WindowInfo& info, ShownWindow& shown) {
  const RECT area = ShownArea(info);
  const int scale = geometry_.scale;
  Uint32 flags = SDL_WINDOW_HIDDEN;
  if (!IsDecorated(info.style)) flags |= SDL_WINDOW_BORDERLESS;
  if (info.topmost) flags |= SDL_WINDOW_ALWAYS_ON_TOP;
  // Owned windows belong to their owner's entry in the task bar.
  if (info.owner != nullptr) flags |= SDL_WINDOW_SKIP_TASKBAR;
  const POINT at = DesktopPoint({area.left, area.top});
  shown.caption = info.caption;
  shown.window =
      SDL_CreateWindow(CaptionUtf8(info.caption).c_str(), at.x, at.y, Width(area) * scale, Height(area) * scale, flags);
  if (shown.window == nullptr) return false;
  shown.id = SDL_GetWindowID(shown.window);
  shown.area = area;
  // Where the shown area begins inside the whole window: a window at (100, 100) with its client
  // area at (104, 123) gives (4, 23). Paint crops by it.
  shown.frameOffset = {area.left - info.rect.left, area.top - info.rect.top};
  shown.placements.push_back(at);
  shown.topmost = info.topmost;
  shown.owned = info.owner != nullptr;
  SetIcon(shown, user::WindowIcon(info.window));
  return true;
}

void Desktop::Place(ShownWindow& shown, POINT desktop) {
  SDL_SetWindowPosition(shown.window, desktop.x, desktop.y);
  shown.placements.push_back(desktop);
  // The oldest goes first: a 65th placement pushes out the first.
  if (shown.placements.size() > kPlacementsKept) shown.placements.pop_front();
}

// Compares the core's state with what was last recorded in the entry and calls SDL only for the
// differences. Painting comes last, since it relies on the area, offset and visibility set before
// it.
void Desktop::Follow(const user::WindowInfo& info, ShownWindow& shown) {
  const RECT area = ShownArea(info);
  const bool showable = info.visible && Width(area) > 0 && Height(area) > 0;
  // An entry without a window waits until it is showable; if Make fails, the next call tries
  // again.
  if (shown.window == nullptr && (!showable || !Make(info, shown))) return;
  const int scale = geometry_.scale;
  if (Width(area) != Width(shown.area) || Height(area) != Height(shown.area)) {
    // An empty size is not passed on: the window keeps its old one and is hidden further down.
    if (Width(area) > 0 && Height(area) > 0) SDL_SetWindowSize(shown.window, Width(area) * scale, Height(area) * scale);
    // The picture last painted no longer fits, so Paint must not compare against it.
    shown.shown = {};
  }
  if (area.left != shown.area.left || area.top != shown.area.top) Place(shown, DesktopPoint({area.left, area.top}));
  shown.area = area;
  shown.frameOffset = {area.left - info.rect.left, area.top - info.rect.top};
  if (info.caption != shown.caption) {
    shown.caption = info.caption;
    SDL_SetWindowTitle(shown.window, CaptionUtf8(info.caption).c_str());
  }
  if (const HICON icon = user::WindowIcon(info.window); icon != shown.icon) SetIcon(shown, icon);
  if (info.topmost != shown.topmost) {
    shown.topmost = info.topmost;
    SDL_SetWindowAlwaysOnTop(shown.window, info.topmost ? SDL_TRUE : SDL_FALSE);
  }
  if (showable && !shown.visible) {
    SDL_ShowWindow(shown.window);
    shown.shown = {};
  } else if (!showable && shown.visible) {
    SDL_HideWindow(shown.window);
  }
  shown.visible = showable;
  if (info.minimised && !shown.minimised) {
    SDL_MinimizeWindow(shown.window);
  } else if (!info.minimised && shown.minimised) {
    SDL_RestoreWindow(shown.window);
    shown.shown = {};
  }
  shown.minimised = info.minimised;
  // After the restore: a minimised window would not come forward.
  if (info.raised != shown.raised) {
    shown.raised = info.raised;
    if (shown.visible && !shown.minimised) SDL_RaiseWindow(shown.window);
  }
  if (shown.visible && !shown.minimised) Paint(info.window, shown);
}

// The icon is recorded before its images are looked up, so one without images is not tried again
// on every Follow.
void Desktop::SetIcon(ShownWindow& shown, HICON icon) {
  shown.icon = icon;
  const std::vector<gdi::Surface>* images = user::IconImages(icon);
  if (images == nullptr || images->empty()) return;
  // The largest image: the desktop scales it down where it shows a smaller one.
  const auto largest = std::max_element(images->begin(), images->end(), [](const auto& a, const auto& b) {
    // By pixel count: 32 by 32 (1024) wins over 16 by 16 (256).
    return a.width * a.height < b.width * b.height;
  });
  if (largest->width <= 0 || largest->height <= 0) return;
  SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, largest->width, largest->height, 32, SDL_PIXELFORMAT_RGB888);
  if (picture == nullptr) return;
  CopyScaled(*largest, {0, 0, largest->width, largest->height}, 1,
             {static_cast<std::uint8_t*>(picture->pixels), picture->w, picture->h, picture->pitch});
  SDL_SetWindowIcon(shown.window, picture);
  // SDL keeps its own copy of the icon, so the picture can be freed at once.
  SDL_FreeSurface(picture);
}

// Ties each owned window to its owner once. While either has no SDL window, ownerSet stays false
// and a later Present tries again.
void Desktop::SetOwners(const std::vector<user::WindowInfo>& windows) {
  for (const user::WindowInfo& info : windows) {
    if (info.owner == nullptr) continue;
    ShownWindow& shown = windows_[info.window];
    if (shown.window == nullptr || shown.ownerSet) continue;
    const auto owner = windows_.find(info.owner);
    if (owner == windows_.end() || owner->second.window == nullptr) continue;
    // Transient for its owner and modal over it: the desktop keeps it above
    // the owner and takes it along when the owner is minimised.
    SDL_SetWindowModalFor(shown.window, owner->second.window);
    shown.ownerSet = true;
  }
}

// Composes the window, crops it to the shown area and copies only what differs from the last
// painted picture. On each early return after the comparison that picture stays as it was, so the
// same differences are found again next time.
void Desktop::Paint(HWND handle, ShownWindow& shown) {
  const gdi::Surface whole = user::ComposeWindow(handle);
  gdi::Surface now = Crop(whole, shown.frameOffset.x, shown.frameOffset.y, Width(shown.area), Height(shown.area));
  const std::vector<RECT> areas = ChangedAreas(shown.shown, now);
  if (areas.empty()) return;
  // This surface belongs to the SDL window and is not freed here; only a staging surface is.
  SDL_Surface* surface = SDL_GetWindowSurface(shown.window);
  if (surface == nullptr) return;
  const int scale = geometry_.scale;
  SDL_Surface* staging = surface;
  // A window surface in another pixel format is painted by way of a staging surface, and the blit
  // below converts the pixels.
  if (!TakesOurPixels(*surface)) {
    staging = SDL_CreateRGBSurfaceWithFormat(0, surface->w, surface->h, 32, SDL_PIXELFORMAT_RGB888);
    if (staging == nullptr) return;
  }
  if (SDL_LockSurface(staging) != 0) {
    if (staging != surface) SDL_FreeSurface(staging);
    return;
  }
  const PixelTarget target{static_cast<std::uint8_t*>(staging->pixels), staging->w, staging->h, staging->pitch};
  std::vector<SDL_Rect> rects;
  rects.reserve(areas.size());
  for (const RECT& area : areas) {
    CopyScaled(now, area, scale, target);
    // A surface not yet at the window's new size takes what fits.
    const int right = std::min(area.right * scale, staging->w);
    const int bottom = std::min(area.bottom * scale, staging->h);
    if (right > area.left * scale && bottom > area.top * scale) {
      // Areas are in core pixels, rects in desktop pixels: an area from 10 to 20 at scale 2, on a
      // surface 30 wide, begins at 20 and is cut from 20 to 10 wide.
      rects.push_back({area.left * scale, area.top * scale, right - area.left * scale, bottom - area.top * scale});
    }
  }
  // Must come before the blit, which SDL refuses for a locked surface.
  SDL_UnlockSurface(staging);
  if (staging != surface) {
    // The loop takes a copy because SDL_BlitSurface writes the clipped result into the target
    // rectangle, and `rects` is still needed for the update.
    for (SDL_Rect rect : rects) SDL_BlitSurface(staging, &rect, surface, &rect);
    SDL_FreeSurface(staging);
  }
  if (!rects.empty()) SDL_UpdateWindowSurfaceRects(shown.window, rects.data(), static_cast<int>(rects.size()));
  shown.shown = std::move(now);
  // Reported once, for the first window without an owner to be painted.
  if (reportPaint_ && !shown.owned) {
    reportPaint_ = false;
    std::fprintf(stderr, "vantr: main window painted\n");
  }
}

void Desktop::Expose(ShownWindow& shown) {
  // The surface still holds the picture; the desktop only lost its copy.
  if (shown.window != nullptr && !shown.shown.pixels.empty()) SDL_UpdateWindowSurface(shown.window);
}

}  // namespace win::sdl
