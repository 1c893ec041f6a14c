/*
 * Picks the drawing scale from a forced setting or from the display's density and size.
 */
#include "platform/backend/sdl/Scale.h"

namespace win::sdl {

int ScaleForDpi(float dpi) noexcept {
  if (dpi >= 288.0F) return 3;
  if (dpi >= 192.0F) return 2;
  return 1;
}

std::optional<int> ForcedScale(std::string_view setting) noexcept {
  if (setting.size() != 1) return std::nullopt;
  const int scale = setting.front() - '0';
  if (scale < 1 || scale > kMaxScale) return std::nullopt;
  return scale;
}

int ChooseScale(std::optional<int> forced, float dpi, std::int32_t width, std::int32_t height) noexcept {
  if (forced) return *forced;
  // At 192 dpi, 1280 x 900 starts at 2, but 900 / 2 = 450 is under 480, so it drops to 1.
  int scale = ScaleForDpi(dpi);
  while (scale > 1 && (width / scale < 640 || height / scale < 480)) --scale;
  return scale;
}

}  // namespace win::sdl
