#pragma once
// The integer scale the program is drawn at on the desktop, and the mapping
// between desktop pixels and the 1x coordinates the window manager sees.

#include <cstdint>
#include <optional>
#include <string_view>

namespace win::sdl {

inline constexpr int kMaxScale = 3;

// The scale for a display of `dpi` dots per inch: 2 from 192 dpi, 3 from
// 288 dpi, else 1. An unknown density (0 or less) is drawn at 1.
[[nodiscard]] int ScaleForDpi(float dpi) noexcept;

// The scale VANTR_SCALE forces: "1", "2" or "3". Anything else (empty, a
// word, 0, 4, "2x") forces nothing.
[[nodiscard]] std::optional<int> ForcedScale(std::string_view setting) noexcept;

// The scale to draw at: the forced one when given, else the density's, made
// smaller while the desktop would be less than 640 x 480 pixels at 1x (a
// small screen that reports a high density stays usable).
[[nodiscard]] int ChooseScale(std::optional<int> forced, float dpi, std::int32_t width, std::int32_t height) noexcept;

// A desktop coordinate as a 1x coordinate: the pixel it falls in, rounding
// towards negative infinity so that points left of or above the origin stay
// outside.
[[nodiscard]] constexpr std::int32_t Unscale(std::int32_t desktop, int scale) noexcept {
  const std::int32_t quotient = desktop / scale;
  return (desktop % scale != 0 && desktop < 0) ? quotient - 1 : quotient;
}

}  // namespace win::sdl
