#pragma once
// The window manager as the backends and the test hosts see it: which backend
// runs, what the windows look like, and the registry of named icons. The
// player's code never includes this header.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/Types.h"
#include "platform/gdi/Surface.h"

namespace win::backend {
class Backend;
}

namespace win::user {

// Installs the backend that delivers input and time and shows the windows
// (nullptr: none; the screen is then 640 x 480, waits end at once as if no
// input could ever come, beeps are silent, the clipboard is empty). The backend
// must outlive its use.
void SetBackend(backend::Backend* backend) noexcept;
[[nodiscard]] backend::Backend* CurrentBackend() noexcept;

// One top-level window, as the state of a test host reports it.
struct WindowInfo {
  HWND window = nullptr;
  HWND owner = nullptr;
  std::string className;
  std::string caption;  // Windows-1252
  RECT rect{};          // screen coordinates, frame included
  RECT clientRect{};    // screen coordinates of the client area
  DWORD style = 0;
  bool visible = false;
  bool enabled = false;
  bool topmost = false;
  bool minimised = false;
  bool active = false;
  // Counts the program's calls for the window to come in front of the
  // desktop's other windows (SetForegroundWindow): a backend brings it
  // forward each time the count moves.
  std::uint32_t raised = 0;
};

// Every top-level window (destroyed ones excluded), topmost first.
[[nodiscard]] std::vector<WindowInfo> TopLevelWindows();

// The whole window `window` (frame, client area and child windows) as it now
// looks; an empty surface for an unknown window. Child windows may be asked
// for too: their own rectangle, with their children.
[[nodiscard]] gdi::Surface ComposeWindow(HWND window);

// The screen: the desktop colour with every visible top-level window on it in
// z-order; minimised windows are shown as their icon along the bottom edge.
[[nodiscard]] gdi::Surface ComposeScreen();

// The colour of the empty desktop (0x00RRGGBB).
inline constexpr std::uint32_t kDesktopPixel = 0x00336666;

// Registers the images of the icon resource `name` for LoadIcon (several
// sizes may be given; a minimised window shows the one nearest to 32 pixels). Registering a name again replaces
// its images; handles already loaded keep showing the old ones.
void RegisterIconResource(const char* name, std::vector<gdi::Surface> images);
// The images of an icon handle, nullptr for an unknown handle.
[[nodiscard]] const std::vector<gdi::Surface>* IconImages(HICON icon) noexcept;
// The class icon of a window (its class's hIcon), nullptr when it has none.
[[nodiscard]] HICON WindowIcon(HWND window) noexcept;

// Takes the first WM_QUIT out of the posted messages and gives its exit code,
// without looking at input; none when no quit request is queued. The
// framework uses it when a program ends before its message loop.
[[nodiscard]] std::optional<int> TakePostedQuit() noexcept;

// Removes every window, timer, queued message, capture and focus without
// sending a message, as the end of a process would: the window manager's part
// of the platform's reset (platform/reset). Window classes and registered
// icons stay.
void ResetWindowManager() noexcept;

}  // namespace win::user
