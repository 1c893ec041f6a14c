#include "platform/backend/sdl/SdlBackend.h"

#include <SDL.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "platform/backend/sdl/Desktop.h"
#include "platform/backend/sdl/DisplayLoss.h"
#include "platform/backend/sdl/Scale.h"
#include "platform/base/Cp1252.h"
#include "platform/kernel/Clock.h"
#include "platform/user/User.h"

namespace win::sdl {

namespace {

// While the mouse is held or captured, the pointer is looked at this often,
// so that motion and the release outside every window of the program reach
// the core.
constexpr int kTrackingMs = 15;

SDL_Rect DesktopBounds() {
  SDL_Rect bounds{0, 0, 640, 480};
  if (SDL_GetDisplayUsableBounds(0, &bounds) != 0 || bounds.w <= 0 || bounds.h <= 0) {
    if (SDL_GetDisplayBounds(0, &bounds) != 0) bounds = SDL_Rect{0, 0, 640, 480};
  }
  return bounds;
}

Geometry DesktopGeometry() {
  const SDL_Rect bounds = DesktopBounds();
  float diagonal = 0.0F;
  float horizontal = 0.0F;
  float vertical = 0.0F;
  if (SDL_GetDisplayDPI(0, &diagonal, &horizontal, &vertical) != 0) horizontal = 0.0F;
  const char* forced = std::getenv("VANTR_SCALE");
  const int scale = ChooseScale(ForcedScale(forced != nullptr ? forced : ""), horizontal, bounds.w, bounds.h);
  return {bounds.x, bounds.y, bounds.w, bounds.h, scale};
}

// The milliseconds SDL may wait: until the deadline, no longer than `cap`
// when there is one; -1 for no limit.
int WaitPeriod(std::optional<std::int64_t> deadlineMs, std::optional<std::int64_t> cap) {
  std::optional<std::int64_t> period;
  if (deadlineMs) period = std::max<std::int64_t>(*deadlineMs - CurrentClock().NowMs(), 0);
  if (cap) period = period ? std::min(*period, *cap) : *cap;
  if (!period) return -1;
  return static_cast<int>(std::min<std::int64_t>(*period, INT_MAX));
}

}  // namespace

std::unique_ptr<backend::Backend> CreateSdlBackend() {
  // Software surfaces only: a GL context would cost some hundred megabytes and
  // thirty threads to show a few small pictures.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  // A click on a window that is not active acts at once, as it always did.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "vantr: no desktop to show windows on: %s\n", SDL_GetError());
    return nullptr;
  }
  const char* setting = std::getenv("VANTR_SDL_REPORT");
  const bool report = setting != nullptr && std::string_view(setting) == "1";
  if (report) {
    const char* driver = SDL_GetCurrentVideoDriver();
    std::fprintf(stderr, "vantr: video driver %s\n", driver != nullptr ? driver : "(none)");
  }
  SDL_StartTextInput();
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver != nullptr && std::string_view(driver) == "x11") WatchDisplayLoss();
  return std::make_unique<Desktop>(DesktopGeometry(), report);
}

Desktop::Desktop(Geometry geometry, bool report) : geometry_(geometry), reportPaint_(report) {
  wakeEvent_ = SDL_RegisterEvents(1);
  user::SetBackend(this);
}

Desktop::~Desktop() {
  if (user::CurrentBackend() == this) user::SetBackend(nullptr);
  for (auto& [handle, shown] : windows_) {
    if (shown.window != nullptr) SDL_DestroyWindow(shown.window);
  }
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  // The last user of SDL also lets go of what SDL keeps for all subsystems
  // (its desktop bus connection among them).
  if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

backend::ScreenSize Desktop::Screen() const noexcept {
  return {geometry_.width / geometry_.scale, geometry_.height / geometry_.scale};
}

void Desktop::ScreenChanged() { changed_ = true; }

std::string Desktop::ClipboardText() {
  char* text = SDL_GetClipboardText();
  if (text == nullptr) return {};
  std::string bytes = base::Cp1252FromUtf8(text, base::Cp1252Mode::Strict).bytes;
  SDL_free(text);
  return bytes;
}

void Desktop::SetClipboardText(std::string_view text) {
  SDL_SetClipboardText(base::Utf8FromCp1252(text, base::Cp1252Mode::Strict).c_str());
}

void Desktop::DisplayChanged() {
  // The scale stays: the program's windows keep their size on the desktop.
  const SDL_Rect bounds = DesktopBounds();
  if (bounds.x == geometry_.left && bounds.y == geometry_.top && bounds.w == geometry_.width &&
      bounds.h == geometry_.height) {
    return;
  }
  geometry_.left = bounds.x;
  geometry_.top = bounds.y;
  geometry_.width = bounds.w;
  geometry_.height = bounds.h;
  // Every window is placed anew from where the core has it.
  for (auto& [handle, shown] : windows_) {
    if (shown.window != nullptr) Place(shown, DesktopPoint({shown.area.left, shown.area.top}));
  }
  changed_ = true;
}

void Desktop::Beep(UINT type) { beeper_.Beep(type); }

void Desktop::Wake() {
  if (wakeEvent_ == static_cast<std::uint32_t>(-1)) return;
  SDL_Event event{};
  event.type = wakeEvent_;
  (void)SDL_PushEvent(&event);
}

backend::WaitResult Desktop::PollEvent() {
  if (pending_) return TakePending();
  Present();
  HoldPointer();
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    if (std::optional<backend::Event> taken = Translate(event)) return {backend::WaitStatus::Event, *taken};
  }
  if (Tracking()) {
    if (std::optional<backend::Event> taken = TrackPointer()) return {backend::WaitStatus::Event, *taken};
  }
  beeper_.CloseWhenDone();
  return {backend::WaitStatus::Timeout, {}};
}

backend::WaitResult Desktop::TakePending() {
  backend::WaitResult result{backend::WaitStatus::Event, std::move(*pending_)};
  pending_.reset();
  return result;
}

backend::WaitResult Desktop::WaitEvent(std::optional<std::int64_t> deadlineMs) {
  if (pending_) return TakePending();
  for (;;) {
    Present();
    HoldPointer();
    const bool tracking = Tracking();
    std::optional<std::int64_t> cap = beeper_.RemainingMs();
    if (tracking) cap = cap ? std::min<std::int64_t>(*cap, kTrackingMs) : kTrackingMs;
    const int period = WaitPeriod(deadlineMs, cap);
    SDL_Event event;
    const int got = period < 0 ? SDL_WaitEvent(&event) : SDL_WaitEventTimeout(&event, period);
    beeper_.CloseWhenDone();
    if (got != 0 && event.type == wakeEvent_) return {backend::WaitStatus::Timeout, {}};
    if (got != 0) {
      if (std::optional<backend::Event> taken = Translate(event)) return {backend::WaitStatus::Event, *taken};
      continue;
    }
    if (tracking) {
      if (std::optional<backend::Event> taken = TrackPointer()) return {backend::WaitStatus::Event, *taken};
    }
    if (period < 0) {
      // SDL could not wait at all; the core looks at its queues and comes back.
      return {backend::WaitStatus::Timeout, {}};
    }
    if (deadlineMs && CurrentClock().NowMs() >= *deadlineMs) return {backend::WaitStatus::Timeout, {}};
  }
}

}  // namespace win::sdl
