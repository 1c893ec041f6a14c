/*
 * Turns a message box's text size, icon flag and button size into rectangles in one pass from the
 * top down: icon and text first, then the button row, then a client area that holds both.
 */
#include "platform/bwcc/MessageBoxLayout.h"

#include <algorithm>

namespace win::bwcc {

BoxLayout LayOutBox(POINT textSize, bool hasIcon, int buttonCount, POINT buttonSize) noexcept {
  BoxLayout layout;
  const int count = std::clamp(buttonCount, 1, 2);
  const std::int32_t textLeft = kMargin + (hasIcon ? kIconSize + kMargin : 0);
  const std::int32_t contentHeight = std::max(textSize.y, hasIcon ? kIconSize : 0);
  if (hasIcon) {
    layout.icon = RECT{kMargin, kMargin, kMargin + kIconSize, kMargin + kIconSize};
  }
  const std::int32_t textTop = kMargin + (contentHeight - textSize.y) / 2;
  layout.text = RECT{textLeft, textTop, textLeft + textSize.x, textTop + textSize.y};
  const std::int32_t rowWidth = count * buttonSize.x + (count - 1) * kButtonGap;
  // The wider of text and button row decides: a 50-pixel text without an icon and two 60-pixel
  // buttons give max(78, 158) = 158, and the row then starts at 14.
  const std::int32_t width = std::max(textLeft + textSize.x + kMargin, rowWidth + 2 * kMargin);
  const std::int32_t rowTop = kMargin + contentHeight + kMargin;
  std::int32_t left = (width - rowWidth) / 2;
  for (int i = 0; i < count; ++i) {
    layout.buttons[static_cast<std::size_t>(i)] = RECT{left, rowTop, left + buttonSize.x, rowTop + buttonSize.y};
    left += buttonSize.x + kButtonGap;
  }
  layout.client = POINT{width, rowTop + buttonSize.y + kMargin * 2 / 3};
  return layout;
}

}  // namespace win::bwcc
