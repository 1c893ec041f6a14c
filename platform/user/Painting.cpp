// Update regions, paint contexts and window contexts.

#include <algorithm>

#include "platform/gdi/Clip.h"
#include "platform/gdi/Gdi.h"
#include "platform/user/WindowManager.h"

namespace win::user {

namespace {

// Client() is relative to the window; this shifts it to start at (0, 0), the coordinates in which
// update regions are kept.
RECT ClientBounds(const Window& window) {
  const RECT client = window.Client();
  return {0, 0, client.right - client.left, client.bottom - client.top};
}

// The smallest rectangle around all pieces: {0, 0, 10, 10} and {20, 5, 30, 40} give {0, 0, 30,
// 40}. An empty list gives an all-zero rectangle.
RECT BoundingBox(const std::vector<RECT>& rects) {
  if (rects.empty()) return {};
  RECT box = rects.front();
  for (const RECT& rect : rects) {
    box.left = std::min(box.left, rect.left);
    box.top = std::min(box.top, rect.top);
    box.right = std::max(box.right, rect.right);
    box.bottom = std::max(box.bottom, rect.bottom);
  }
  return box;
}

// The surface covers the whole window, so the clip is shifted by the client origin: with the
// client at (4, 22), {0, 0, 10, 10} becomes {4, 22, 14, 32}. The context is noted in openDcs,
// which CloseDc relies on.
HDC OpenDc(Window& window, const std::vector<RECT>& clientClip) {
  const RECT client = window.Client();
  const POINT origin{client.left, client.top};
  std::vector<RECT> clip;
  clip.reserve(clientClip.size());
  for (const RECT& rect : clientClip) clip.push_back(gdi::Offset(rect, origin));
  HDC dc = CreateSurfaceDC(window.surface, origin, clip);
  if (dc != nullptr) window.openDcs.push_back(dc);
  return dc;
}

// Deletes a context only if this window has it open, so releasing twice or through the wrong
// window fails harmlessly. The screen is marked as changed here, once the drawing is finished.
bool CloseDc(HWND handle, HDC dc) {
  Window* window = Find(handle);
  if (window == nullptr) return false;
  auto& open = window->openDcs;
  const auto found = std::find(open.begin(), open.end(), dc);
  if (found == open.end()) return false;
  open.erase(found);
  DeleteDC(dc);
  ScreenChanged();
  return true;
}

}  // namespace

}  // namespace win::user

namespace win {

using user::Find;
using user::Window;

BOOL InvalidateRect(HWND handle, const RECT* rect, BOOL erase) {
  Window* window = Find(handle);
  if (window == nullptr) return FALSE;
  const RECT bounds = user::ClientBounds(*window);
  // Clipped to the client area; a rectangle wholly outside adds nothing, yet the call still
  // succeeds.
  const RECT area = rect != nullptr ? gdi::Intersect(*rect, bounds) : bounds;
  if (!gdi::IsEmpty(area)) {
    window->update.push_back(area);
    // Kept free of overlaps, so that no pixel is counted twice.
    window->update = gdi::Disjoint(window->update);
  }
  // Only ever set here: a later call without erase does not cancel an earlier request.
  if (erase != FALSE) window->eraseUpdate = true;
  return TRUE;
}

BOOL ValidateRect(HWND handle, const RECT* rect) {
  Window* window = Find(handle);
  if (window == nullptr) return FALSE;
  if (rect == nullptr) {
    window->update.clear();
  } else {
    std::vector<RECT> remaining;
    for (const RECT& piece : window->update) {
      for (const RECT& left : gdi::Subtract(piece, *rect)) remaining.push_back(left);
    }
    window->update = std::move(remaining);
  }
  // The erase request covers the whole region, so it lasts until no piece is left.
  if (window->update.empty()) window->eraseUpdate = false;
  return TRUE;
}

// Sends WM_PAINT directly, ahead of everything queued. A window with nothing to paint, or not
// shown, also gives TRUE.
BOOL UpdateWindow(HWND handle) {
  const Window* window = Find(handle);
  if (window == nullptr) return FALSE;
  if (!window->update.empty() && user::IsShown(*window)) SendMessage(handle, WM_PAINT, 0, 0);
  return TRUE;
}

HDC BeginPaint(HWND handle, PAINTSTRUCT* paint) {
  Window* window = Find(handle);
  if (window == nullptr || paint == nullptr) return nullptr;
  const std::vector<RECT> region = gdi::IntersectAll(window->update, user::ClientBounds(*window));
  const bool erase = window->eraseUpdate;
  // Emptied before WM_ERASEBKGND is sent, so an area invalidated during erasing or painting is
  // kept for the next WM_PAINT.
  window->update.clear();
  window->eraseUpdate = false;
  HDC dc = user::OpenDc(*window, region);
  paint->hdc = dc;
  paint->rcPaint = user::BoundingBox(region);
  paint->fErase = FALSE;
  if (dc != nullptr && erase && !region.empty()) {
    // A result of 0 means the window did not erase, so fErase tells the painter to do it.
    paint->fErase = SendMessage(handle, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) == 0 ? TRUE : FALSE;
  }
  return dc;
}

BOOL EndPaint(HWND handle, const PAINTSTRUCT* paint) {
  if (paint == nullptr) return FALSE;
  return user::CloseDc(handle, paint->hdc) ? TRUE : FALSE;
}

// Clipped to the whole client area, and the update region is left alone, so drawing this way does
// not count as painting.
HDC GetDC(HWND handle) {
  Window* window = Find(handle);
  if (window == nullptr) return nullptr;
  return user::OpenDc(*window, {user::ClientBounds(*window)});
}

int ReleaseDC(HWND handle, HDC dc) { return user::CloseDc(handle, dc) ? 1 : 0; }

}  // namespace win
