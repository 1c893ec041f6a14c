#include "window/FaceFocus.h"

#include <utility>

namespace {

std::int16_t focused = 0;
std::function<void(std::int16_t)> focusObserver;

}  // namespace

std::int16_t FaceFocusButton() noexcept { return focused; }

void SetFaceFocusButton(std::int16_t button) {
  if (button == focused) return;
  focused = button;
  if (focusObserver) focusObserver(focused);
}

void SetFaceFocusObserver(std::function<void(std::int16_t)> observer) { focusObserver = std::move(observer); }
