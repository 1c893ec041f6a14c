#include "platform/user/Frame.h"

#include <cstring>
#include <vector>

#include "platform/gdi/Gdi.h"
#include "platform/user/User.h"

namespace win::user {

FrameMetrics FrameFor(DWORD style, bool isChild) noexcept {
  FrameMetrics frame;
  const bool hasCaption = (style & WS_CAPTION) == WS_CAPTION;
  const bool modalFrame = !isChild && (style & DS_MODALFRAME) != 0;
  if (hasCaption) {
    frame.border = (modalFrame || (style & WS_THICKFRAME) != 0) ? kDialogFrame : 1;
    frame.caption = kCaptionHeight;
    frame.systemBox = (style & WS_SYSMENU) != 0;
  } else if ((style & (WS_DLGFRAME | WS_THICKFRAME)) != 0 || modalFrame) {
    frame.border = kDialogFrame;
  } else if ((style & WS_BORDER) != 0) {
    frame.border = 1;
  }
  return frame;
}

RECT ClientArea(const FrameMetrics& frame, std::int32_t width, std::int32_t height) noexcept {
  RECT client{frame.border, frame.border + frame.caption, width - frame.border, height - frame.border};
  if (client.right < client.left) client.right = client.left;
  if (client.bottom < client.top) client.bottom = client.top;
  return client;
}

FrameHit HitFrame(const FrameMetrics& frame, std::int32_t width, std::int32_t height, POINT at) noexcept {
  if (at.x < 0 || at.y < 0 || at.x >= width || at.y >= height) return FrameHit::Outside;
  const RECT client = ClientArea(frame, width, height);
  if (at.x >= client.left && at.x < client.right && at.y >= client.top && at.y < client.bottom) {
    return FrameHit::Client;
  }
  const bool inCaptionRows = at.y >= frame.border && at.y < frame.border + frame.caption;
  if (inCaptionRows && at.x >= frame.border && at.x < width - frame.border) {
    if (frame.systemBox && at.x < frame.border + kSystemBoxWidth) return FrameHit::SystemBox;
    return FrameHit::Caption;
  }
  return FrameHit::Border;
}

namespace {

void Fill(gdi::Surface& surface, RECT area, std::uint32_t pixel) {
  for (std::int32_t y = area.top < 0 ? 0 : area.top; y < area.bottom && y < surface.height; ++y) {
    for (std::int32_t x = area.left < 0 ? 0 : area.left; x < area.right && x < surface.width; ++x) {
      surface.Set(x, y, pixel);
    }
  }
}

// A ring `thickness` pixels wide just inside `outer`.
void Ring(gdi::Surface& surface, RECT outer, std::uint32_t pixel) {
  Fill(surface, {outer.left, outer.top, outer.right, outer.top + 1}, pixel);
  Fill(surface, {outer.left, outer.bottom - 1, outer.right, outer.bottom}, pixel);
  Fill(surface, {outer.left, outer.top, outer.left + 1, outer.bottom}, pixel);
  Fill(surface, {outer.right - 1, outer.top, outer.right, outer.bottom}, pixel);
}

RECT Inset(RECT rect, std::int32_t by) { return {rect.left + by, rect.top + by, rect.right - by, rect.bottom - by}; }

void DrawCaptionText(gdi::Surface& surface, RECT bar, const char* caption) {
  if (caption == nullptr || *caption == '\0' || bar.right <= bar.left) return;
  HDC dc = CreateSurfaceDC(surface, {0, 0}, {bar});
  if (dc == nullptr) return;
  HFONT font = CreateFont(-12, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                          DEFAULT_QUALITY, VARIABLE_PITCH, "System");
  HGDIOBJ previous = font != nullptr ? SelectObject(dc, font) : nullptr;
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(255, 255, 255));
  const int length = static_cast<int>(std::strlen(caption));
  const DWORD extent = GetTextExtent(dc, caption, length);
  const int textWidth = LOWORD(extent);
  const int textHeight = HIWORD(extent);
  int x = bar.left + ((bar.right - bar.left) - textWidth) / 2;
  if (x < bar.left + 2) x = bar.left + 2;
  const int y = bar.top + ((bar.bottom - bar.top) - textHeight) / 2;
  TextOut(dc, x, y, caption, length);
  if (previous != nullptr) SelectObject(dc, previous);
  if (font != nullptr) DeleteObject(font);
  DeleteDC(dc);
}

}  // namespace

void DrawFrame(gdi::Surface& surface, const FrameMetrics& frame, const char* caption, bool active) {
  const RECT whole{0, 0, surface.width, surface.height};
  if (frame.border == 1) {
    Ring(surface, whole, 0x000000);
  } else if (frame.border >= kDialogFrame) {
    // A raised grey frame: dark outline, light face, a shadowed inner edge.
    Ring(surface, whole, 0x000000);
    Ring(surface, Inset(whole, 1), 0xDFDFDF);
    Ring(surface, Inset(whole, 2), 0xC0C0C0);
    Ring(surface, Inset(whole, 3), 0x808080);
  }
  if (frame.caption <= 0) return;
  RECT bar{frame.border, frame.border, surface.width - frame.border, frame.border + frame.caption};
  Fill(surface, bar, active ? 0x000080 : 0x808080);
  Fill(surface, {bar.left, bar.bottom - 1, bar.right, bar.bottom}, 0x000000);
  if (frame.systemBox) {
    // The system-menu box: a grey square with a bar, as a click target for close.
    RECT box{bar.left, bar.top, bar.left + kSystemBoxWidth, bar.bottom - 1};
    Fill(surface, box, 0xC0C0C0);
    Fill(surface, {box.right - 1, box.top, box.right, box.bottom}, 0x000000);
    const std::int32_t middle = (box.top + box.bottom) / 2;
    Fill(surface, {box.left + 4, middle - 1, box.right - 5, middle + 1}, 0xFFFFFF);
    Fill(surface, {box.left + 4, middle + 1, box.right - 5, middle + 2}, 0x000000);
    bar.left = box.right;
  }
  DrawCaptionText(surface, {bar.left, bar.top, bar.right, bar.bottom - 1}, caption);
}

}  // namespace win::user
