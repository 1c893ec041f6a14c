#pragma once

// The colours of the player's face. Everything is graphite metal around a
// black display whose texts glow in the face's text colour.

#include "tools/artpaint/Image.h"

namespace art::colours {

inline constexpr Rgb outline = Hex(0x0C0D0F);
inline constexpr Rgb bodyTop = Hex(0x4C525A);
inline constexpr Rgb bodyBottom = Hex(0x30343A);
inline constexpr Rgb bodyLight = Hex(0x7A818B);
inline constexpr Rgb bodyShade = Hex(0x1C1E22);
inline constexpr Rgb engraveDark = Hex(0x1A1C20);
inline constexpr Rgb engraveLight = Hex(0x646A73);

inline constexpr Rgb glassBlack = Hex(0x000000);
inline constexpr Rgb bezelShade = Hex(0x0A0B0C);
inline constexpr Rgb bezelMid = Hex(0x1E2125);
inline constexpr Rgb bezelLight = Hex(0x5C636C);

inline constexpr Rgb text = Hex(0x5BB38F);    // the face's text colour at gamma 1
inline constexpr Rgb ghost = Hex(0x0E2019);   // an unlit indicator
inline constexpr Rgb legend = Hex(0x24503F);  // printed legends on the glass
inline constexpr Rgb hairline = Hex(0x173128);

inline constexpr Rgb trayFloor = Hex(0x111215);
inline constexpr Rgb trayShade = Hex(0x07080A);
inline constexpr Rgb trayLight = Hex(0x5A6169);

inline constexpr Rgb capTop = Hex(0x858B94);
inline constexpr Rgb capBottom = Hex(0x5A6068);
inline constexpr Rgb capShine = Hex(0xBCC2CA);
inline constexpr Rgb capSide = Hex(0x9EA4AC);
inline constexpr Rgb capEdge = Hex(0x26292E);
inline constexpr Rgb capEdgeSide = Hex(0x363A40);
inline constexpr Rgb icon = Hex(0xEEF1F4);
inline constexpr Rgb iconShadow = Hex(0x2B2F35);
inline constexpr Rgb iconAccent = Hex(0x7FE0B8);

inline constexpr Rgb nameplate = Hex(0xC8CDD3);
inline constexpr Rgb strip = Hex(0x8D949D);

}  // namespace art::colours
