#pragma once
// The desktop backend's own state, shared by the files of this folder only.

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/Types.h"
#include "platform/backend/Backend.h"
#include "platform/backend/sdl/Beeper.h"
#include "platform/backend/sdl/SdlSound.h"
#include "platform/gdi/Surface.h"
#include "platform/user/Desktop.h"

struct SDL_Window;
union SDL_Event;

namespace win::sdl {

// Where the desktop lies and how big its pixels are against the core's.
struct Geometry {
  std::int32_t left = 0;  // the desktop's top-left in desktop pixels
  std::int32_t top = 0;
  std::int32_t width = 640;  // in desktop pixels
  std::int32_t height = 480;
  int scale = 1;
};

// One top-level window of the program as a window of the desktop.
struct ShownWindow {
  SDL_Window* window = nullptr;
  std::uint32_t id = 0;
  // Core screen coordinates of what the desktop window shows: the whole
  // window, or only the client area where the desktop draws the frame.
  RECT area{};
  POINT frameOffset{};           // area's top-left less the whole window's
  std::deque<POINT> placements;  // desktop positions asked for and not yet seen
  std::string caption;
  HICON icon = nullptr;
  bool owned = false;
  bool ownerSet = false;
  bool visible = false;
  bool minimised = false;
  bool topmost = false;
  std::uint32_t raised = 0;  // the core's count of calls to bring it forward, as followed
  gdi::Surface shown;        // what the desktop window shows now, at 1x
};

class Desktop final : public backend::Backend {
 public:
  // `report`: say on standard error when the first window without an owner
  // (the program's main window) was first painted.
  Desktop(Geometry geometry, bool report);
  ~Desktop() override;
  Desktop(const Desktop&) = delete;
  Desktop& operator=(const Desktop&) = delete;
  [[nodiscard]] RECT DesktopRect(RECT core) const noexcept override {
    const POINT from = DesktopPoint({core.left, core.top});
    const POINT to = DesktopPoint({core.right, core.bottom});
    return {from.x, from.y, to.x, to.y};
  }

  [[nodiscard]] backend::ScreenSize Screen() const noexcept override;
  backend::WaitResult PollEvent() override;
  backend::WaitResult WaitEvent(std::optional<std::int64_t> deadlineMs) override;
  void ScreenChanged() override;
  void Beep(UINT type) override;
  void Wake() override;
  [[nodiscard]] std::string ClipboardText() override;
  void SetClipboardText(std::string_view text) override;
  [[nodiscard]] backend::SoundService* Sound() noexcept override { return &sound_; }

 private:
  backend::WaitResult TakePending();
  // The display was added, removed or changed its mode.
  void DisplayChanged();

  // Windows (SdlWindows.cpp).
  void Present();
  void Follow(const user::WindowInfo& info, ShownWindow& shown);
  bool Make(const user::WindowInfo& info, ShownWindow& shown);
  void Place(ShownWindow& shown, POINT desktop);
  void SetIcon(ShownWindow& shown, HICON icon);
  void Paint(HWND handle, ShownWindow& shown);
  void Expose(ShownWindow& shown);
  void SetOwners(const std::vector<user::WindowInfo>& windows);

  // Input (SdlInput.cpp).
  std::optional<backend::Event> Translate(const SDL_Event& event);
  std::optional<backend::Event> TranslateWindowEvent(const SDL_Event& event);
  std::optional<backend::Event> TrackPointer();
  [[nodiscard]] bool Tracking() const;
  void HoldPointer();
  [[nodiscard]] POINT GlobalPointer(bool* pressed) const;
  [[nodiscard]] POINT WindowPoint(std::uint32_t windowId, std::int32_t x, std::int32_t y);
  [[nodiscard]] POINT DesktopPoint(POINT core) const noexcept;
  std::pair<HWND, ShownWindow*> ById(std::uint32_t id);

  Geometry geometry_;
  std::map<HWND, ShownWindow> windows_;
  HWND raised_ = nullptr;
  bool changed_ = true;
  bool reportPaint_ = false;
  std::optional<backend::Event> pending_;  // given out before anything else
  bool buttonDown_ = false;
  bool holding_ = false;  // the desktop sends us the mouse wherever it goes
  bool tracked_ = false;  // the desktop's pointer is being looked at
  POINT pointer_{};       // the last point the core was given
  // The desktop's own pointer as last looked at while tracking.
  POINT globalPointer_{};
  bool globalPressed_ = false;
  SdlSound sound_;
  Beeper beeper_{sound_};
  // The SDL event type that Wake pushes; SDL's queue is thread-safe.
  std::uint32_t wakeEvent_ = 0;
};

}  // namespace win::sdl
