#pragma once
// A desktop backend for tests that drive the core's own event loop: it hands
// the core the events it was given, in order, then has no more.

#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "platform/backend/Backend.h"

namespace testsupport {

class GivenEvents final : public win::backend::Backend {
 public:
  std::deque<win::backend::Event> events;

  [[nodiscard]] win::backend::ScreenSize Screen() const noexcept override { return {800, 600}; }
  win::backend::WaitResult PollEvent() override {
    if (events.empty()) return {win::backend::WaitStatus::Timeout, {}};
    win::backend::WaitResult result{win::backend::WaitStatus::Event, events.front()};
    events.pop_front();
    return result;
  }
  win::backend::WaitResult WaitEvent(std::optional<std::int64_t>) override {
    return events.empty() ? win::backend::WaitResult{win::backend::WaitStatus::Exhausted, {}} : PollEvent();
  }
  void ScreenChanged() override {}
  void Beep(win::UINT) override {}
  [[nodiscard]] std::string ClipboardText() override { return {}; }
  void SetClipboardText(std::string_view) override {}
};

}  // namespace testsupport
