#include "window/FaceLayout.h"

std::int16_t HitTestButton(std::int16_t x, std::int16_t y) noexcept {
  const auto ux = static_cast<std::uint16_t>(x);
  const auto uy = static_cast<std::uint16_t>(y);
  std::int16_t result = 0;
  for (std::int16_t i = 1; i <= kButtonCount; ++i) {
    const ButtonRect& r = buttonRects[static_cast<std::size_t>(i)];
    if (r.left < ux && ux < r.right && r.top < uy && uy < r.bottom) {
      result = i;
    }
  }
  return result;
}

FocusMarkFrames FocusMarkAt(std::int16_t button, bool pressed) noexcept {
  if (button < 1 || button > kButtonCount) return {};
  const ButtonRect& rect = buttonRects[static_cast<std::size_t>(button)];
  // Every button's picture is 46 x 24 pixels with its bevel on the outer
  // pixel, whatever its rectangle says.
  const std::int32_t left = rect.left + (pressed ? 1 : 0);
  const std::int32_t top = rect.top + (pressed ? 1 : 0);
  return {{left + 2, top + 2, left + 44, top + 22}, {left + 3, top + 3, left + 43, top + 21}};
}

FaceZone ZoneAt(std::int16_t x, std::int16_t y, std::int32_t windowWidth) noexcept {
  // The limits are compared as signed 16-bit values, as the mouse coordinates are.
  const auto rightLimit = static_cast<std::int16_t>(windowWidth - 20);
  if (x > 20 && y < 16 && x < rightLimit) {
    return FaceZone::Drag;
  }
  if (x < 20 && y < 16) {
    return FaceZone::Close;
  }
  if (x > rightLimit && y < 16) {
    return FaceZone::Minimise;
  }
  return FaceZone::Buttons;
}

win::RECT DragStripAt(std::int32_t left, std::int32_t top, std::int32_t width) noexcept {
  // Client x from 21 to width - 21 and y from 0 to 15 inclusive; negative y of
  // the strip lies outside the window and cannot be grabbed.
  if (width - 20 <= 21) {
    return {left, top, left, top};
  }
  return {left + 21, top, left + width - 20, top + 16};
}

win::POINT StartPosition(std::int32_t openX, std::int32_t openY, std::int32_t width, const win::RECT& screen) noexcept {
  const win::POINT saved{static_cast<std::int16_t>(openX), static_cast<std::int16_t>(openY)};
  if (width <= 0) {
    // A face without a picture shows nothing that could be reached.
    return saved;
  }
  win::RECT strip = DragStripAt(saved.x, saved.y, width);
  if (strip.left >= strip.right) {
    // A face too narrow for a drag strip is reached through the zones of its
    // top band instead.
    strip = {saved.x, saved.y, saved.x + width, saved.y + 16};
  }
  const bool reachable =
      strip.left < screen.right && screen.left < strip.right && strip.top < screen.bottom && screen.top < strip.bottom;
  return reachable ? saved : kDefaultStart;
}
