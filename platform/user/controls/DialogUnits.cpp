/*
 * Converts between dialog units and pixels in integers, with one rounding routine for both
 * directions so that halves and signs are treated alike.
 */
#include "platform/user/controls/DialogUnits.h"

namespace win::dialog {

std::int32_t MulDivRounded(std::int32_t value, std::int32_t numerator, std::int32_t denominator) noexcept {
  if (denominator == 0) {
    return 0;
  }
  // The product is taken in 64 bits, where it cannot overflow. The rounding works on magnitudes
  // and restores the sign last: 7 * 6 / 4 gives (42 + 2) / 4 = 11, and -7 gives -11.
  const std::int64_t product = static_cast<std::int64_t>(value) * numerator;
  const std::int64_t magnitude = (product < 0 ? -product : product);
  const std::int64_t divisor = denominator < 0 ? -static_cast<std::int64_t>(denominator) : denominator;
  const std::int64_t rounded = (magnitude + divisor / 2) / divisor;
  const bool negative = (product < 0) != (denominator < 0);
  return static_cast<std::int32_t>(negative ? -rounded : rounded);
}

BaseUnits BaseUnitsFromFont(std::int32_t alphabetWidth, std::int32_t height) noexcept {
  if (alphabetWidth <= 0 || height <= 0) {
    return BaseUnits{};
  }
  // Half of the average of 26 pairs of letters, rounded: the average width of one letter.
  return BaseUnits{(alphabetWidth / 26 + 1) / 2, height};
}

RECT DialogRectToPixels(std::int32_t x, std::int32_t y, std::int32_t cx, std::int32_t cy, BaseUnits units) noexcept {
  // With units.x of 7, an x of 3 and a cx of 3 become 5 each, so the right edge is 10; converting
  // their sum would give 11.
  const std::int32_t left = MulDivRounded(x, units.x, 4);
  const std::int32_t top = MulDivRounded(y, units.y, 8);
  return RECT{left, top, left + MulDivRounded(cx, units.x, 4), top + MulDivRounded(cy, units.y, 8)};
}

std::int32_t PixelsToDialogX(std::int32_t pixels, BaseUnits units) noexcept {
  return MulDivRounded(pixels, 4, units.x);
}

std::int32_t PixelsToDialogY(std::int32_t pixels, BaseUnits units) noexcept {
  return MulDivRounded(pixels, 8, units.y);
}

}  // namespace win::dialog
