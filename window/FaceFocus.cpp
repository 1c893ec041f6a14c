#include "window/FaceFocus.h"

#include <array>
#include <utility>

namespace {

std::int16_t focused = 0;
bool markShown = false;
std::function<void(std::int16_t)> focusObserver;
std::function<void(std::int16_t, std::int16_t)> markPainter;

// The buttons as the eye reads the face: the upper row, then the lower.
constexpr std::array<std::int16_t, 10> kReadingOrder = {1, 3, 5, 7, 9, 2, 4, 6, 8, 10};

void Repaint(std::int16_t before) {
  const std::int16_t after = FaceFocusMarked();
  if (before != after && markPainter) markPainter(before, after);
}

}  // namespace

std::int16_t FaceFocusButton() noexcept { return focused; }

void SetFaceFocusButton(std::int16_t button) {
  if (button == focused) return;
  const std::int16_t before = FaceFocusMarked();
  focused = button;
  markShown = true;
  Repaint(before);
  if (focusObserver) focusObserver(focused);
}

void SetFaceFocusObserver(std::function<void(std::int16_t)> observer) { focusObserver = std::move(observer); }

std::int16_t NextFaceFocus(std::int16_t button, bool backward) noexcept {
  const std::size_t count = kReadingOrder.size();
  for (std::size_t at = 0; at < count; ++at) {
    if (kReadingOrder[at] != button) continue;
    return kReadingOrder[backward ? (at + count - 1) % count : (at + 1) % count];
  }
  return backward ? kReadingOrder.back() : kReadingOrder.front();
}

std::int16_t FaceFocusMarked() noexcept { return markShown ? focused : 0; }

void ShowFaceFocusMark(bool shown) {
  const std::int16_t before = FaceFocusMarked();
  markShown = shown;
  Repaint(before);
}

void SetFaceFocusPainter(std::function<void(std::int16_t, std::int16_t)> painter) { markPainter = std::move(painter); }
