#pragma once
// Where the parts of a message box go, in pixels of its client area.

#include <array>
#include <cstdint>

#include "platform/Types.h"

namespace win::bwcc {

inline constexpr std::int32_t kMaxTextWidth = 320;
inline constexpr std::int32_t kMargin = 14;
inline constexpr std::int32_t kIconSize = 32;
inline constexpr std::int32_t kButtonGap = 10;
// The buttons are as large as the dialogs' OK and Cancel: 32 x 20 dialog units.
inline constexpr std::int32_t kButtonWidthUnits = 32;
inline constexpr std::int32_t kButtonHeightUnits = 20;

struct BoxLayout {
  POINT client{};  // the size of the client area
  RECT icon{};     // empty when there is no icon
  RECT text{};
  std::array<RECT, 2> buttons{};  // the first `buttonCount` are used
};

// Lays out a box for a text of `textSize` pixels (already wrapped), with or
// without an icon, and one or two buttons of `buttonSize` centred in a row
// below. The text stands right of the icon, centred on it when it is lower.
[[nodiscard]] BoxLayout LayOutBox(POINT textSize, bool hasIcon, int buttonCount, POINT buttonSize) noexcept;

}  // namespace win::bwcc
