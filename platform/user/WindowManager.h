#pragma once
// The state of the window manager, shared by the files of this folder only:
// the windows, the classes, the queues, the timers and the input state.
//
// Handles are numbers that are never reused, so a stale handle can only ever
// miss. No pointer to a Window is kept across a call into a window procedure:
// the procedure may destroy any window; look the handle up again afterwards.

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend/Backend.h"
#include "platform/gdi/Surface.h"
#include "platform/user/Frame.h"
#include "platform/user/Input.h"
#include "platform/user/User.h"

namespace win::user {

struct WindowClass {
  WNDCLASS attributes;  // lpszClassName points into `name`
  std::string name;
};

struct Window {
  HWND handle = nullptr;
  std::shared_ptr<const WindowClass> windowClass;
  WNDPROC procedure = nullptr;
  DWORD style = 0;
  int controlId = 0;
  HWND parent = nullptr;  // WS_CHILD windows only
  HWND owner = nullptr;   // top-level windows only
  std::string caption;
  RECT rect{};                 // child: in the parent's client coordinates; top-level: screen
  std::vector<HWND> children;  // creation order
  gdi::Surface surface;        // the whole window, frame included
  std::vector<RECT> update;    // client coordinates
  bool eraseUpdate = false;
  bool topmost = false;
  bool minimised = false;
  bool destroying = false;
  std::uint32_t raised = 0;   // SetForegroundWindow calls on this window
  bool acceptsFiles = false;  // DragAcceptFiles
  std::vector<HDC> openDcs;   // GetDC/BeginPaint contexts not yet released

  [[nodiscard]] bool IsChild() const noexcept { return (style & WS_CHILD) != 0; }
  [[nodiscard]] bool Visible() const noexcept { return (style & WS_VISIBLE) != 0; }
  [[nodiscard]] std::int32_t Width() const noexcept { return rect.right - rect.left; }
  [[nodiscard]] std::int32_t Height() const noexcept { return rect.bottom - rect.top; }
  [[nodiscard]] FrameMetrics Frame() const noexcept { return FrameFor(style, IsChild()); }
  // The client area in window (surface) coordinates.
  [[nodiscard]] RECT Client() const noexcept { return ClientArea(Frame(), Width(), Height()); }
};

struct Timer {
  HWND window = nullptr;
  UINT id = 0;
  UINT periodMs = 0;
  std::int64_t dueMs = 0;
  TIMERPROC procedure = nullptr;
  std::uint64_t order = 0;  // creation order, for timers due at the same time
};

// A drag of a window by its caption bar, run by the window manager itself.
struct CaptionDrag {
  HWND window = nullptr;
  POINT startMouse{};
  POINT startWindow{};
};

struct State {
  std::map<std::uintptr_t, std::unique_ptr<Window>> windows;
  std::vector<HWND> stack;                                            // top-level windows, topmost first
  std::map<std::string, std::shared_ptr<const WindowClass>> classes;  // lower-case names
  std::deque<MSG> posted;
  std::deque<MSG> input;
  std::vector<Timer> timers;
  std::uint64_t nextTimerOrder = 0;
  std::uintptr_t nextHandle = 0x10000;
  HWND capture = nullptr;
  HWND focus = nullptr;
  HWND active = nullptr;
  std::array<bool, 256> keysDown{};
  bool buttonDown = false;
  POINT cursor{};
  PastClick lastClick;
  std::optional<CaptionDrag> captionDrag;
  backend::Backend* backend = nullptr;
  std::map<WPARAM, std::string> drops;  // dropped files not yet finished, by drop
  WPARAM nextDrop = 1;
};

[[nodiscard]] State& TheState() noexcept;

// The largest width or height of a window; larger requests are cut to it, so
// that a size taken from damaged input cannot exhaust memory.
inline constexpr std::int32_t kMaxWindowExtent = 4096;
[[nodiscard]] constexpr std::int32_t ClampExtent(std::int32_t extent) noexcept {
  return extent < 0 ? 0 : (extent > kMaxWindowExtent ? kMaxWindowExtent : extent);
}
[[nodiscard]] std::shared_ptr<const WindowClass> FindClass(const char* name);
// Brings a top-level window to the top of its band.
void BringToTop(HWND handle);
// The deepest shown window under the screen point and what of its top-level
// window's frame the point hits; nullptr over the desktop.
[[nodiscard]] HWND WindowAtPoint(POINT screen, FrameHit* hit);

inline constexpr std::uintptr_t kDesktopHandle = 0x8000;
[[nodiscard]] inline HWND DesktopHandle() noexcept { return reinterpret_cast<HWND>(kDesktopHandle); }

// The live window of `handle`, or nullptr (the desktop is not a Window).
[[nodiscard]] Window* Find(HWND handle) noexcept;
[[nodiscard]] RECT ScreenRect() noexcept;

// The top-level window that holds `handle` (itself when top-level).
[[nodiscard]] HWND TopLevelOf(HWND handle) noexcept;
// The screen position of the window's top-left corner and of its client area.
[[nodiscard]] POINT WindowOrigin(const Window& window) noexcept;
[[nodiscard]] POINT ClientOrigin(const Window& window) noexcept;
// True when the window and all its parents are visible and none is minimised.
[[nodiscard]] bool IsShown(const Window& window) noexcept;
// True when the window and all its parents are enabled.
[[nodiscard]] bool IsEnabledChain(const Window& window) noexcept;

// Where minimised windows lie as icons on the desktop: a row along the bottom
// edge, in the order the windows were made.
struct IconPlace {
  HWND window = nullptr;
  RECT rect{};
};
[[nodiscard]] std::vector<IconPlace> IconPlaces();
inline constexpr std::int32_t kIconSize = 32;
inline constexpr std::int32_t kIconLabelHeight = 14;
inline constexpr std::int32_t kIconCell = 72;

// Puts the stack in order after a change (ZOrder.h).
void NormaliseStack() noexcept;
// Tells the backend that the screen would look different.
void ScreenChanged() noexcept;
// Makes `handle` (top-level) the active window and brings it to the top of
// its band: WM_ACTIVATE to the old and the new one. nullptr deactivates.
void Activate(HWND handle, WPARAM how);
// After the active window went away, was hidden or minimised: activates
// `preferred` when it is shown and enabled, else the highest such window that
// is not `leaving`; nobody when there is none.
void ActivateAnother(HWND preferred, HWND leaving);
// Whether `handle` is `root` or lies within it (child windows only).
[[nodiscard]] bool IsWithin(HWND root, HWND handle);
// Sizes the surface to the window's rectangle, keeping what fits.
void ResizeSurface(Window& window);
// Drops every queued message, timer and input reference to `handle`.
void ForgetWindow(HWND handle) noexcept;
// Calls the window procedure, if the window lives.
LRESULT Deliver(HWND handle, UINT message, WPARAM wParam, LPARAM lParam);
// Queues an input message (after those already queued).
void PostInput(HWND window, UINT id, WPARAM wParam, LPARAM lParam);
// Converts one backend event into input messages.
void TakeBackendEvent(const backend::Event& event);
// The next message for GetMessage/PeekMessage: true with `message` filled, or
// false when none is there (poll) or input has run out (wait).
bool NextMessage(MSG* message, HWND filter, UINT first, UINT last, bool remove, bool wait);

}  // namespace win::user
