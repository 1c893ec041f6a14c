// What a window does with a message that its procedure leaves alone.

#include <algorithm>
#include <cstring>

#include "platform/gdi/Gdi.h"
#include "platform/user/WindowManager.h"

namespace win::user {

namespace {

inline constexpr UINT kF4 = 0x73;

// The class background: a COLOR_ index plus one, or a brush of GDI.
LRESULT EraseBackground(HWND handle, HDC dc) {
  const Window* window = Find(handle);
  if (window == nullptr || window->windowClass == nullptr) return 0;
  HBRUSH brush = window->windowClass->attributes.hbrBackground;
  if (brush == nullptr) return 0;
  RECT client{};
  GetClientRect(handle, &client);
  const auto value = reinterpret_cast<std::uintptr_t>(brush);
  if (value <= 32) {
    HBRUSH solid = CreateSolidBrush(GetSysColor(static_cast<int>(value) - 1));
    FillRect(dc, &client, solid);
    DeleteObject(solid);
  } else {
    FillRect(dc, &client, brush);
  }
  return 1;
}

LRESULT CopyText(HWND handle, WPARAM size, LPARAM buffer) {
  const Window* window = Find(handle);
  auto* target = reinterpret_cast<char*>(buffer);
  if (window == nullptr || target == nullptr || size == 0) return 0;
  const std::size_t count = std::min(window->caption.size(), static_cast<std::size_t>(size - 1));
  std::memcpy(target, window->caption.data(), count);
  target[count] = '\0';
  return static_cast<LRESULT>(count);
}

LRESULT SystemCommand(HWND handle, WPARAM command) {
  switch (command & 0xFFF0) {
    case SC_CLOSE:
      SendMessage(handle, WM_CLOSE, 0, 0);
      break;
    case SC_MINIMIZE:
      ShowWindow(handle, SW_MINIMIZE);
      break;
    case SC_RESTORE:
      ShowWindow(handle, SW_RESTORE);
      break;
    default:
      break;
  }
  return 0;
}

}  // namespace

}  // namespace win::user

namespace win {

LRESULT DefWindowProc(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
  user::Window* window = user::Find(handle);
  if (window == nullptr) return 0;
  switch (message) {
    case WM_CLOSE:
      DestroyWindow(handle);
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      BeginPaint(handle, &paint);
      EndPaint(handle, &paint);
      return 0;
    }
    case WM_ERASEBKGND:
      return user::EraseBackground(handle, reinterpret_cast<HDC>(wParam));
    case WM_SETTEXT: {
      const char* text = reinterpret_cast<const char*>(lParam);
      window->caption = text != nullptr ? text : "";
      if (!window->IsChild()) user::ScreenChanged();
      return TRUE;
    }
    case WM_GETTEXT:
      return user::CopyText(handle, wParam, lParam);
    case WM_GETTEXTLENGTH:
      return static_cast<LRESULT>(window->caption.size());
    case WM_ACTIVATE: {
      const HWND focus = GetFocus();
      if (LOWORD(wParam) != WA_INACTIVE && (focus == nullptr || !user::IsWithin(handle, focus))) {
        SetFocus(handle);
      }
      return 0;
    }
    case WM_SYSCOMMAND:
      return user::SystemCommand(handle, wParam);
    case WM_DROPFILES:
      DragFinish(wParam);
      return 0;
    case WM_SYSKEYDOWN:
      if (wParam == user::kF4) {
        PostMessage(user::TopLevelOf(handle), WM_SYSCOMMAND, SC_CLOSE, 0);
      }
      return 0;
    default:
      return 0;
  }
}

}  // namespace win
