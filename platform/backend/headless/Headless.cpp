/*
 * Feeds the window manager from a queue of scripted actions and records the beeps, message boxes
 * and screen changes that come back. Input calls append to the queue; PollEvent and WaitEvent take
 * one action from its front, and a time action also moves the virtual clock. When a wait finds the
 * queue empty, the idle handler may supply more; without a handler, virtual time answers
 * Exhausted, while real time blocks until the deadline or Wake. The constructor installs the
 * object as the process-wide backend and message-box recorder, and the destructor undoes this.
 */
#include "platform/backend/headless/Headless.h"

#include <algorithm>
#include <cassert>
#include <chrono>

#include "platform/gdi/Png.h"
#include "platform/user/User.h"

namespace win::headless {

namespace {

// Set by the constructor and cleared by the destructor; the static RecordMessageBox reaches its
// object through it.
HeadlessBackend* current = nullptr;

}  // namespace

HeadlessBackend* Current() noexcept { return current; }

HeadlessBackend::HeadlessBackend(backend::ScreenSize size, HeadlessTime time)
    : size_(size), clock_(time == HeadlessTime::Virtual ? std::make_unique<VirtualClock>() : nullptr) {
  assert(current == nullptr && "only one headless backend at a time");
  // Saved before the replacement below. In real time clock_ stays null and the current clock is
  // left as it is.
  previousClock_ = &CurrentClock();
  if (clock_) SetCurrentClock(clock_.get());
  previousBackend_ = user::CurrentBackend();
  user::SetBackend(this);
  previousBoxFunction_ = SetMessageBoxFunction(&HeadlessBackend::RecordMessageBox);
  current = this;
}

HeadlessBackend::~HeadlessBackend() {
  SetMessageBoxFunction(previousBoxFunction_);
  user::SetBackend(previousBackend_);
  // The old clock goes back before clock_ is destroyed with the members, so the current clock is
  // not left pointing at a freed object.
  if (clock_) SetCurrentClock(previousClock_);
  current = nullptr;
}

backend::ScreenSize HeadlessBackend::Screen() const noexcept { return size_; }

backend::WaitResult HeadlessBackend::TakeAction() {
  // Copied first, because the pop destroys the element. A time action carries a default event,
  // whose kind is TimeMoved, so the core then looks at its timers.
  const Action action = actions_.front();
  actions_.pop_front();
  if (action.isTime && clock_) clock_->Advance(action.periodMs);
  return {backend::WaitStatus::Event, action.event};
}

backend::WaitResult HeadlessBackend::PollEvent() {
  if (!actions_.empty()) return TakeAction();
  // The idle handler is not called here, which lets RunUntilIdle drain the queue without running
  // the script further.
  return {exhausted_ ? backend::WaitStatus::Exhausted : backend::WaitStatus::Timeout, {}};
}

backend::WaitResult HeadlessBackend::WaitEvent(std::optional<std::int64_t> deadlineMs) {
  if (!clock_ && actions_.empty() && !exhausted_ && !idleHandler_) return WaitRealTime(deadlineMs);
  // Virtual time never moves by itself, so a deadline alone can never come:
  // only the script (the idle handler) can make something happen.
  if (actions_.empty() && !exhausted_ && idleHandler_) {
    // Run from a copy, since the handler may call SetIdleHandler and replace the stored function
    // while it is still executing.
    const std::function<bool()> handler = idleHandler_;
    if (!handler()) exhausted_ = true;
    // A handler that goes on without queuing input may have posted a message
    // (a close request, say): the core looks at its queues again and waits anew.
    if (actions_.empty() && !exhausted_) return {backend::WaitStatus::Timeout, {}};
  }
  // Queued actions come before the end of input: what a handler queued before returning false is
  // still delivered.
  if (!actions_.empty()) return TakeAction();
  return {backend::WaitStatus::Exhausted, {}};
}

backend::WaitResult HeadlessBackend::WaitRealTime(std::optional<std::int64_t> deadlineMs) {
  std::unique_lock lock(wakeMutex_);
  // Testing the flag covers both spurious wake-ups and a Wake that came before this wait began.
  const auto woken = [this] { return woken_; };
  if (deadlineMs) {
    // A deadline already past becomes a wait of zero: with a deadline of 1000 and a clock at 1250,
    // -250 is raised to 0.
    const std::int64_t periodMs = std::max<std::int64_t>(*deadlineMs - CurrentClock().NowMs(), 0);
    wakeSignal_.wait_for(lock, std::chrono::milliseconds(periodMs), woken);
  } else {
    wakeSignal_.wait(lock, woken);
  }
  // Cleared while the lock is held. Several wakes before this point count as one.
  woken_ = false;
  return {backend::WaitStatus::Timeout, {}};
}

void HeadlessBackend::Wake() {
  // The flag changes under the mutex, so a wake cannot slip between the waiter's test of it and
  // its sleep.
  const std::lock_guard lock(wakeMutex_);
  woken_ = true;
  wakeSignal_.notify_all();
}

void HeadlessBackend::ScreenChanged() { ++screenChanges_; }

void HeadlessBackend::Beep(UINT type) { beeps_.push_back(type); }

void HeadlessBackend::QueueEvent(backend::Event event) { actions_.push_back({false, 0, std::move(event)}); }

// The point is converted when queued, not when taken: with a client area starting at (100, 50),
// client point (5, 7) is stored as (105, 57), even if the window moves before the action's turn.
bool HeadlessBackend::QueueAtClient(HWND window, POINT client, backend::EventKind kind) {
  if (IsWindow(window) == FALSE || window == GetDesktopWindow()) return false;
  POINT screen = client;
  ClientToScreen(window, &screen);
  backend::Event event;
  event.kind = kind;
  event.screen = screen;
  QueueEvent(std::move(event));
  return true;
}

bool HeadlessBackend::Press(HWND window, POINT client) {
  return QueueAtClient(window, client, backend::EventKind::ButtonDown);
}

bool HeadlessBackend::Move(HWND window, POINT client) {
  return QueueAtClient(window, client, backend::EventKind::Motion);
}

bool HeadlessBackend::Release(HWND window, POINT client) {
  return QueueAtClient(window, client, backend::EventKind::ButtonUp);
}

// A refused press stops the chain, so no lone release is queued.
bool HeadlessBackend::Click(HWND window, POINT client) { return Press(window, client) && Release(window, client); }

bool HeadlessBackend::DoubleClick(HWND window, POINT client) { return Click(window, client) && Click(window, client); }

void HeadlessBackend::PressAt(POINT screen) {
  backend::Event event;
  event.kind = backend::EventKind::ButtonDown;
  event.screen = screen;
  QueueEvent(std::move(event));
}

void HeadlessBackend::MoveTo(POINT screen) {
  backend::Event event;
  event.kind = backend::EventKind::Motion;
  event.screen = screen;
  QueueEvent(std::move(event));
}

void HeadlessBackend::ReleaseAt(POINT screen) {
  backend::Event event;
  event.kind = backend::EventKind::ButtonUp;
  event.screen = screen;
  QueueEvent(std::move(event));
}

void HeadlessBackend::Key(UINT virtualKey, bool shift, bool control, bool alt) {
  backend::Event event;
  event.kind = backend::EventKind::KeyDown;
  event.virtualKey = virtualKey;
  event.shift = shift;
  event.control = control;
  event.alt = alt;
  // Passed as a copy, so the same event, modifiers included, can be queued again as the release.
  QueueEvent(event);
  event.kind = backend::EventKind::KeyUp;
  QueueEvent(std::move(event));
}

void HeadlessBackend::KeyHalf(bool down, UINT virtualKey, bool shift, bool control, bool alt) {
  backend::Event event;
  event.kind = down ? backend::EventKind::KeyDown : backend::EventKind::KeyUp;
  event.virtualKey = virtualKey;
  event.shift = shift;
  event.control = control;
  event.alt = alt;
  QueueEvent(std::move(event));
}

void HeadlessBackend::Type(const std::string& text) {
  if (text.empty()) return;
  backend::Event event;
  event.kind = backend::EventKind::Text;
  event.text = text;
  QueueEvent(std::move(event));
}

bool HeadlessBackend::RequestClose(HWND window) {
  if (IsWindow(window) == FALSE || window == GetDesktopWindow()) return false;
  backend::Event event;
  event.kind = backend::EventKind::Close;
  event.window = window;
  QueueEvent(std::move(event));
  return true;
}

bool HeadlessBackend::RequestRestore(HWND window) {
  if (IsWindow(window) == FALSE || window == GetDesktopWindow()) return false;
  backend::Event event;
  event.kind = backend::EventKind::Restore;
  event.window = window;
  QueueEvent(std::move(event));
  return true;
}

void HeadlessBackend::AdvanceTime(std::int64_t periodMs) {
  // Zero and negative periods queue nothing, so the virtual clock is not asked to go back.
  if (periodMs <= 0) return;
  actions_.push_back({true, periodMs, {}});
}

std::size_t HeadlessBackend::PendingActions() const noexcept { return actions_.size(); }

void HeadlessBackend::AdvanceTimeNow(std::int64_t periodMs) noexcept {
  if (periodMs > 0 && clock_) clock_->Advance(periodMs);
}

std::int64_t HeadlessBackend::NowMs() const noexcept { return clock_ ? clock_->NowMs() : CurrentClock().NowMs(); }

bool HeadlessBackend::RunUntilIdle() {
  MSG message;
  while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE) != FALSE) {
    if (message.message == WM_QUIT) {
      quitCode_ = static_cast<int>(message.wParam);
      // Actions still queued at the quit stay there for a later call.
      return false;
    }
    TranslateMessage(&message);
    DispatchMessage(&message);
  }
  return true;
}

void HeadlessBackend::SetIdleHandler(std::function<bool()> handler) {
  idleHandler_ = std::move(handler);
  exhausted_ = false;
}

void HeadlessBackend::SetMessageBoxPresenter(MessageBoxPresenter presenter) { presenter_ = std::move(presenter); }

int HeadlessBackend::RecordMessageBox(HWND owner, const char* text, const char* caption, UINT style) {
  HeadlessBackend* backend = current;
  if (backend == nullptr) return IDOK;
  // Recorded before the presenter runs, so a box is already listed while it is open. Null strings
  // are stored as empty, though the presenter gets the original pointers.
  backend->boxes_.push_back({owner, text != nullptr ? text : "", caption != nullptr ? caption : "", style});
  if (!backend->presenter_) return IDOK;
  // A copy again: replacing the presenter while its box is open must not destroy the function
  // being run.
  const MessageBoxPresenter presenter = backend->presenter_;
  return presenter(owner, text, caption, style);
}

std::vector<MessageBoxRecord> HeadlessBackend::TakeMessageBoxes() {
  std::vector<MessageBoxRecord> taken;
  // The swap hands over the records and leaves the member empty in one step.
  taken.swap(boxes_);
  return taken;
}

std::vector<UINT> HeadlessBackend::TakeBeeps() {
  std::vector<UINT> taken;
  taken.swap(beeps_);
  return taken;
}

gdi::Surface HeadlessBackend::Screenshot() const { return user::ComposeScreen(); }

gdi::Surface HeadlessBackend::WindowShot(HWND window) const { return user::ComposeWindow(window); }

bool HeadlessBackend::SaveScreenshot(const std::string& path, HWND window) const {
  // Only a non-null handle is checked, because nullptr selects the whole screen.
  if (window != nullptr && IsWindow(window) == FALSE) return false;
  return gdi::WritePng(window != nullptr ? WindowShot(window) : Screenshot(), path);
}

std::vector<user::WindowInfo> HeadlessBackend::Windows() const { return user::TopLevelWindows(); }

}  // namespace win::headless
