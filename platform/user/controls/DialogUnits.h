#pragma once
// Dialog units: a horizontal unit is a quarter of the dialog font's average
// character width, a vertical unit an eighth of its height.

#include <cstdint>

#include "platform/Types.h"

namespace win::dialog {

struct BaseUnits {
  std::int32_t x = 8;   // average character width, pixels
  std::int32_t y = 16;  // character height, pixels
};

// value * numerator / denominator, rounded half away from zero; 0 when the
// denominator is 0.
[[nodiscard]] std::int32_t MulDivRounded(std::int32_t value, std::int32_t numerator, std::int32_t denominator) noexcept;

// The base units of a font whose 52 letters A..Z a..z measure `alphabetWidth`
// pixels and whose cells are `height` pixels high. The width is rounded to the
// nearest pixel; a font that measures nothing keeps the classic 8 x 16.
[[nodiscard]] BaseUnits BaseUnitsFromFont(std::int32_t alphabetWidth, std::int32_t height) noexcept;

// Converts a place (x, y) and a size (cx, cy) in dialog units to a pixel
// rectangle. Each of the four numbers is converted on its own, so a control's
// size does not depend on where it stands.
[[nodiscard]] RECT DialogRectToPixels(std::int32_t x, std::int32_t y, std::int32_t cx, std::int32_t cy,
                                      BaseUnits units) noexcept;

// Pixels back to dialog units (the inverse, rounded): used to size boxes
// measured in pixels.
[[nodiscard]] std::int32_t PixelsToDialogX(std::int32_t pixels, BaseUnits units) noexcept;
[[nodiscard]] std::int32_t PixelsToDialogY(std::int32_t pixels, BaseUnits units) noexcept;

}  // namespace win::dialog
