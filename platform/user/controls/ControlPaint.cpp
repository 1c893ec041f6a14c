/*
 * Draws the plain shapes and captions that controls are built from, and ties the painting context
 * and font to scope objects. Lines, frames and bevels all come down to FillSolid, so its test for
 * empty rectangles covers them too. Text is measured and drawn with the font selected at that
 * moment, so a FontScope has to be in place before DrawCaption and outlast it. Right and bottom
 * edges are exclusive throughout.
 */
#include "platform/user/controls/ControlPaint.h"

#include <string>

#include "platform/gdi/Gdi.h"
#include "platform/user/controls/TextLayout.h"

namespace win::controls {

void FillSolid(HDC dc, const RECT& rect, COLORREF colour) {
  // Empty or inverted rectangles are normal here: a control too small for its frame or bevel
  // produces them.
  if (rect.right <= rect.left || rect.bottom <= rect.top) {
    return;
  }
  HBRUSH brush = CreateSolidBrush(colour);
  FillRect(dc, &rect, brush);
  DeleteObject(brush);
}

void FrameSolid(HDC dc, const RECT& rect, COLORREF colour) {
  HorizontalLine(dc, rect.left, rect.right, rect.top, colour);
  HorizontalLine(dc, rect.left, rect.right, rect.bottom - 1, colour);
  VerticalLine(dc, rect.left, rect.top, rect.bottom, colour);
  VerticalLine(dc, rect.right - 1, rect.top, rect.bottom, colour);
}

// Each ring lies one pixel further in. The top and left lines stop one pixel short, so the top
// right and bottom left corners take the `bottomRight` colour.
void Bevel(HDC dc, const RECT& rect, COLORREF topLeft, COLORREF bottomRight, int width) {
  for (int i = 0; i < width; ++i) {
    const RECT ring{rect.left + i, rect.top + i, rect.right - i, rect.bottom - i};
    HorizontalLine(dc, ring.left, ring.right - 1, ring.top, topLeft);
    VerticalLine(dc, ring.left, ring.top, ring.bottom - 1, topLeft);
    HorizontalLine(dc, ring.left, ring.right, ring.bottom - 1, bottomRight);
    VerticalLine(dc, ring.right - 1, ring.top, ring.bottom, bottomRight);
  }
}

void FocusRectangle(HDC dc, const RECT& rect, COLORREF colour) {
  // Every second pixel is set, counted from the left edge: from 10 to 15 these are 10, 12 and 14.
  for (int x = rect.left; x < rect.right; x += 2) {
    SetPixel(dc, x, rect.top, colour);
    SetPixel(dc, x, rect.bottom - 1, colour);
  }
  for (int y = rect.top; y < rect.bottom; y += 2) {
    SetPixel(dc, rect.left, y, colour);
    SetPixel(dc, rect.right - 1, y, colour);
  }
}

void HorizontalLine(HDC dc, int left, int right, int y, COLORREF colour) {
  FillSolid(dc, RECT{left, y, right, y + 1}, colour);
}

void VerticalLine(HDC dc, int x, int top, int bottom, COLORREF colour) {
  FillSolid(dc, RECT{x, top, x + 1, bottom}, colour);
}

POINT MeasureLine(HDC dc, std::string_view text) {
  // An empty line has no width but keeps its height.
  if (text.empty()) {
    return POINT{0, LineHeight(dc)};
  }
  const DWORD extent = GetTextExtent(dc, text.data(), static_cast<int>(text.size()));
  return POINT{LOWORD(extent), HIWORD(extent)};
}

int LineHeight(HDC dc) {
  TEXTMETRIC metrics;
  if (GetTextMetrics(dc, &metrics) == FALSE || metrics.tmHeight <= 0) {
    return 16;
  }
  return metrics.tmHeight;
}

namespace {

int AlignedLeft(const RECT& rect, int width, Align align) noexcept {
  switch (align) {
    case Align::Centre:
      // Text wider than the rectangle gives a negative offset, so it sticks out on both sides and
      // is clipped there: 120 in a width of 100 starts 10 to the left.
      return rect.left + (rect.right - rect.left - width) / 2;
    case Align::Right:
      return rect.right - width;
    case Align::Left:
      break;
  }
  return rect.left;
}

}  // namespace

RECT DrawCaption(HDC dc, const RECT& rect, std::string_view text, const CaptionStyle& style) {
  const dialog::PrefixedText prefixed = dialog::StripPrefix(text, style.noPrefix);
  const std::string_view shown = prefixed.shown;
  const int lineHeight = LineHeight(dc);
  // The lines must be views into `shown`, not copies, because the underline's place is later
  // worked out from their addresses.
  const std::vector<std::string_view> lines =
      style.wrap ? dialog::WrapText(shown, rect.right - rect.left,
                                    [dc](std::string_view piece) { return MeasureLine(dc, piece).x; })
                 : std::vector<std::string_view>{shown};
  const int textHeight = lineHeight * static_cast<int>(lines.size());
  int y = style.centreVertically ? rect.top + (rect.bottom - rect.top - textHeight) / 2 : rect.top;
  // Starts inside out, with left at the right edge and right at the left one, so that the first
  // line drawn sets both.
  RECT covered{rect.right, y, rect.left, y + textHeight};
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, style.colour);
  for (const std::string_view line : lines) {
    const int width = MeasureLine(dc, line).x;
    const int x = AlignedLeft(rect, width, style.align);
    ExtTextOut(dc, x, y, ETO_CLIPPED, &rect, line.data(), static_cast<UINT>(line.size()), nullptr);
    covered.left = std::min(covered.left, x);
    covered.right = std::max(covered.right, x + width);
    // Turns the underline's index in the whole text into one in this line: index 7 with a line
    // starting at 5 is its third character. On other lines it falls out of range and nothing is
    // drawn.
    const long lineStart = static_cast<long>(line.data() - shown.data());
    const long underline = prefixed.underline - lineStart;
    if (prefixed.underline >= 0 && underline >= 0 && underline < static_cast<long>(line.size())) {
      const int before = MeasureLine(dc, line.substr(0, static_cast<std::size_t>(underline))).x;
      const int letter = MeasureLine(dc, line.substr(static_cast<std::size_t>(underline), 1)).x;
      TEXTMETRIC metrics;
      const int baseline = GetTextMetrics(dc, &metrics) != FALSE ? metrics.tmAscent : lineHeight - 3;
      // One pixel below the baseline, but never lower than the last row of the line.
      HorizontalLine(dc, x + before, x + before + letter, std::min(y + baseline + 1, y + lineHeight - 1), style.colour);
    }
    y += lineHeight;
  }
  // Still inside out means that no line was drawn; an empty area at the left edge is returned
  // instead.
  if (covered.left > covered.right) {
    covered.left = covered.right = rect.left;
  }
  return covered;
}

// Without a font the context keeps the one it has, and the destructor then has nothing to put
// back.
FontScope::FontScope(HDC dc, HFONT font) noexcept : dc_(dc) {
  if (font != nullptr) {
    previous_ = SelectObject(dc, font);
  }
}

FontScope::~FontScope() {
  if (previous_ != nullptr) {
    SelectObject(dc_, previous_);
  }
}

// Pairs BeginPaint with the EndPaint in the destructor on every way out of the painting code. The
// client rectangle is read once and kept for the whole scope.
PaintScope::PaintScope(HWND window) noexcept : window_(window) {
  BeginPaint(window, &paint_);
  GetClientRect(window, &client_);
}

PaintScope::~PaintScope() { EndPaint(window_, &paint_); }

}  // namespace win::controls
