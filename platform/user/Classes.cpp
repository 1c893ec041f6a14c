// Window classes, icons, cursors and the system colours.

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <memory>
#include <string>

#include "platform/user/Desktop.h"
#include "platform/user/WindowManager.h"

namespace win::user {

namespace {

struct Icon final : HICON__ {
  std::vector<gdi::Surface> images;
};

struct IconTable {
  std::map<std::string, HICON> byName;  // lower-case names
  std::vector<std::unique_ptr<Icon>> all;
};

IconTable& Icons() {
  static IconTable table;
  return table;
}

std::string Lower(const char* text) {
  std::string lower = text != nullptr ? text : "";
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

// A name pointer below 65536 is a numbered resource, not a text.
bool IsNumberedName(const char* name) noexcept { return reinterpret_cast<std::uintptr_t>(name) < 0x10000; }

// The platform's own application icon: a grey disc with a dark hub on white.
gdi::Surface DefaultIconImage() {
  gdi::Surface image(32, 32, 0xFFFFFF);
  for (std::int32_t y = 0; y < 32; ++y) {
    for (std::int32_t x = 0; x < 32; ++x) {
      const std::int32_t dx = 2 * x - 31;
      const std::int32_t dy = 2 * y - 31;
      const std::int32_t distance = dx * dx + dy * dy;
      if (distance <= 30 * 30) image.Set(x, y, distance <= 8 * 8 ? 0x404040 : 0xA0A0A0);
      if (distance <= 3 * 3) image.Set(x, y, 0xFFFFFF);
    }
  }
  return image;
}

HICON AddIcon(std::vector<gdi::Surface> images) {
  auto icon = std::make_unique<Icon>();
  icon->images = std::move(images);
  HICON handle = icon.get();
  Icons().all.push_back(std::move(icon));
  return handle;
}

HICON DefaultIcon() {
  static HICON icon = AddIcon({DefaultIconImage()});
  return icon;
}

}  // namespace

void RegisterIconResource(const char* name, std::vector<gdi::Surface> images) {
  if (name == nullptr || IsNumberedName(name)) return;
  Icons().byName[Lower(name)] = AddIcon(std::move(images));
}

const std::vector<gdi::Surface>* IconImages(HICON icon) noexcept {
  for (const auto& entry : Icons().all) {
    if (entry.get() == icon) return &entry->images;
  }
  return nullptr;
}

HICON WindowIcon(HWND window) noexcept {
  const Window* found = Find(window);
  if (found == nullptr || found->windowClass == nullptr) return nullptr;
  return found->windowClass->attributes.hIcon;
}

std::shared_ptr<const WindowClass> FindClass(const char* name) {
  if (name == nullptr || IsNumberedName(name)) return nullptr;
  const auto& classes = TheState().classes;
  const auto found = classes.find(Lower(name));
  return found == classes.end() ? nullptr : found->second;
}

}  // namespace win::user

namespace win {

BOOL RegisterClass(const WNDCLASS* windowClass) {
  if (windowClass == nullptr || windowClass->lpfnWndProc == nullptr || windowClass->lpszClassName == nullptr ||
      user::IsNumberedName(windowClass->lpszClassName) || *windowClass->lpszClassName == '\0') {
    return FALSE;
  }
  const std::string key = user::Lower(windowClass->lpszClassName);
  auto& classes = user::TheState().classes;
  if (classes.count(key) != 0) return FALSE;
  auto stored = std::make_shared<user::WindowClass>();
  stored->name = windowClass->lpszClassName;
  stored->attributes = *windowClass;
  stored->attributes.lpszMenuName = nullptr;
  stored->attributes.lpszClassName = stored->name.c_str();
  classes[key] = std::move(stored);
  return TRUE;
}

BOOL GetClassInfo(HINSTANCE, const char* className, WNDCLASS* windowClass) {
  const auto found = user::FindClass(className);
  if (found == nullptr) return FALSE;
  if (windowClass != nullptr) *windowClass = found->attributes;
  return TRUE;
}

int GetClassName(HWND window, char* buffer, int size) {
  const user::Window* found = user::Find(window);
  if (found == nullptr || buffer == nullptr || size <= 0) return 0;
  const std::string& name = found->windowClass->name;
  const std::size_t count = std::min(name.size(), static_cast<std::size_t>(size - 1));
  std::memcpy(buffer, name.data(), count);
  buffer[count] = '\0';
  return static_cast<int>(count);
}

HICON LoadIcon(HINSTANCE instance, const char* name) {
  if (instance == nullptr) return name == IDI_APPLICATION ? user::DefaultIcon() : nullptr;
  if (name == nullptr || user::IsNumberedName(name)) return nullptr;
  const auto& byName = user::Icons().byName;
  const auto found = byName.find(user::Lower(name));
  return found == byName.end() ? nullptr : found->second;
}

HCURSOR LoadCursor(HINSTANCE instance, const char* name) {
  static HCURSOR__ arrow;
  if (instance == nullptr && name == IDC_ARROW) return &arrow;
  return nullptr;
}

COLORREF GetSysColor(int index) {
  switch (index) {
    case COLOR_WINDOW:
      return RGB(255, 255, 255);
    case COLOR_WINDOWTEXT:
      return RGB(0, 0, 0);
    case COLOR_BTNFACE:
      return RGB(192, 192, 192);
    case COLOR_BTNSHADOW:
      return RGB(128, 128, 128);
    case COLOR_BTNTEXT:
      return RGB(0, 0, 0);
    case COLOR_BTNHIGHLIGHT:
      return RGB(255, 255, 255);
    case COLOR_HIGHLIGHT:
      return RGB(0, 0, 128);
    case COLOR_HIGHLIGHTTEXT:
      return RGB(255, 255, 255);
    case COLOR_GRAYTEXT:
      return RGB(128, 128, 128);
    default:
      return RGB(192, 192, 192);
  }
}

}  // namespace win
