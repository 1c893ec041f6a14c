/*
 * Computes centred positions for the title window and its version text.
 */
#include "window/TitleLayout.h"

win::RECT TitleWindowRect(const win::RECT& desktop, std::uint16_t width, std::uint16_t height) noexcept {
  // The outer size is kept in 16 bits, so a width above 65527 wraps. With a desktop 1024 wide and
  // a width of 400, outerWidth is 408, x is 512 - 204 = 308 and the right edge is 716.
  const auto outerWidth = static_cast<std::uint16_t>(width + 8);
  const auto outerHeight = static_cast<std::uint16_t>(height + 8);
  // The desktop halves are signed divisions, the window halves unsigned ones.
  const std::int32_t x = desktop.right / 2 - static_cast<std::int32_t>(outerWidth / 2);
  const std::int32_t y = desktop.bottom / 2 - static_cast<std::int32_t>(outerHeight / 2);
  return {x, y, x + outerWidth, y + outerHeight};
}

win::POINT VersionTextOrigin(std::uint16_t width, std::uint16_t height, std::uint16_t textWidth) noexcept {
  return {static_cast<std::int32_t>(width / 2) - static_cast<std::int32_t>(textWidth / 2),
          static_cast<std::int32_t>(height) - 20};
}
