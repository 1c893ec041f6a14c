#pragma once
// Drawing helpers shared by the platform's controls and the custom-control
// library: solid fills, frames, bevels, focus rectangles and captions with
// their mnemonic underlined.

#include <string_view>

#include "platform/Types.h"
#include "platform/user/User.h"

namespace win::controls {

// The colours of the platform's standard look.
inline constexpr COLORREF kFace = RGB(192, 192, 192);
inline constexpr COLORREF kHighlight = RGB(255, 255, 255);
inline constexpr COLORREF kShadow = RGB(128, 128, 128);
inline constexpr COLORREF kDarkShadow = RGB(64, 64, 64);
inline constexpr COLORREF kFrame = RGB(0, 0, 0);
inline constexpr COLORREF kText = RGB(0, 0, 0);
inline constexpr COLORREF kGrayText = RGB(128, 128, 128);
inline constexpr COLORREF kWindow = RGB(255, 255, 255);
inline constexpr COLORREF kSelection = RGB(0, 0, 128);
inline constexpr COLORREF kSelectionText = RGB(255, 255, 255);

void FillSolid(HDC dc, const RECT& rect, COLORREF colour);
// A one-pixel frame just inside `rect`.
void FrameSolid(HDC dc, const RECT& rect, COLORREF colour);
// A bevel `width` pixels deep inside `rect`: `topLeft` along the top and left
// edges, `bottomRight` along the others.
void Bevel(HDC dc, const RECT& rect, COLORREF topLeft, COLORREF bottomRight, int width);
// A dotted rectangle just inside `rect`, as the keyboard focus is shown.
void FocusRectangle(HDC dc, const RECT& rect, COLORREF colour);
void HorizontalLine(HDC dc, int left, int right, int y, COLORREF colour);
void VerticalLine(HDC dc, int x, int top, int bottom, COLORREF colour);

enum class Align { Left, Centre, Right };

struct CaptionStyle {
  Align align = Align::Left;
  bool noPrefix = false;  // show "&" as it stands
  bool wrap = false;      // break into lines at the rectangle's width
  bool centreVertically = false;
  COLORREF colour = kText;
};

// Draws `text` in the font selected into `dc`, transparent, inside `rect`
// (clipped to it), with the mnemonic underlined. Returns the rectangle the
// text covers.
RECT DrawCaption(HDC dc, const RECT& rect, std::string_view text, const CaptionStyle& style);

// The width and height of one line of `text` in the font selected into `dc`.
[[nodiscard]] POINT MeasureLine(HDC dc, std::string_view text);
// The height of a line of the font selected into `dc` (16 when unknown).
[[nodiscard]] int LineHeight(HDC dc);

// Makes `font` the font of `dc` for the life of the object (nothing when
// `font` is null) and puts the previous one back.
class FontScope {
 public:
  FontScope(HDC dc, HFONT font) noexcept;
  ~FontScope();
  FontScope(const FontScope&) = delete;
  FontScope& operator=(const FontScope&) = delete;

 private:
  HDC dc_;
  HGDIOBJ previous_ = nullptr;
};

// BeginPaint and EndPaint around a scope.
class PaintScope {
 public:
  explicit PaintScope(HWND window) noexcept;
  ~PaintScope();
  PaintScope(const PaintScope&) = delete;
  PaintScope& operator=(const PaintScope&) = delete;
  [[nodiscard]] HDC Dc() const noexcept { return paint_.hdc; }
  [[nodiscard]] RECT Client() const noexcept { return client_; }

 private:
  HWND window_;
  PAINTSTRUCT paint_{};
  RECT client_{};
};

}  // namespace win::controls
