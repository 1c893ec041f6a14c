#pragma once
// The colours and strokes of the library's look: light grey faces chiselled
// with white and dark grey, meant to sit well beside a dark player face.

#include "platform/Types.h"

namespace win::bwcc {

inline constexpr COLORREF kFace = RGB(200, 200, 204);
inline constexpr COLORREF kLight = RGB(255, 255, 255);
inline constexpr COLORREF kDark = RGB(92, 92, 100);
inline constexpr COLORREF kDarker = RGB(40, 40, 48);
inline constexpr COLORREF kInk = RGB(0, 0, 0);
inline constexpr COLORREF kGrayInk = RGB(128, 128, 132);
inline constexpr COLORREF kWell = RGB(255, 255, 255);
inline constexpr COLORREF kOkGreen = RGB(0, 128, 0);
inline constexpr COLORREF kCancelRed = RGB(176, 0, 0);

// A frame cut into the face: dark above and left, light below and right, then
// the same once more inside, reversed, so the groove reads as chiselled.
void Groove(HDC dc, const RECT& rect);
// A raised two-step bevel (light outside top-left, dark bottom-right).
void Raised(HDC dc, const RECT& rect);
// A recessed bevel, the reverse of Raised.
void Recessed(HDC dc, const RECT& rect);

// A tick and a cross, drawn in `size` pixels square from (x, y).
void Tick(HDC dc, int x, int y, int size, COLORREF colour);
void Cross(HDC dc, int x, int y, int size, COLORREF colour);

}  // namespace win::bwcc
