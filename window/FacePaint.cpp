#include <cstring>

#include "engine/DiscState.h"
#include "engine/TimeText.h"
#include "platform/gdi/Gdi.h"
#include "platform/user/User.h"
#include "window/FaceFocus.h"
#include "window/FaceLayout.h"
#include "window/FaceTexts.h"
#include "window/PlayerWindow.h"
#include "window/SkinBlit.h"
#include "window/SkinGlobals.h"

namespace {

// The size of the block that a button look copies, whatever the rectangle.
constexpr std::int32_t kLookWidth = 48;
constexpr std::int32_t kLookHeight = 24;

win::HFONT CreateFaceFont(FaceFont font) {
  const FaceFontSpec spec = FontSpec(font);
  return win::CreateFont(spec.height, 0, 0, 0, win::FW_NORMAL, 0, 0, 0, win::ANSI_CHARSET, win::OUT_RASTER_PRECIS,
                         win::CLIP_CHARACTER_PRECIS, win::PROOF_QUALITY, spec.pitchAndFamily, spec.faceName);
}

FaceValues CurrentFaceValues(const PlayerWindow& player) {
  FaceValues values;
  values.curTrack = discStatus.curTrack;
  values.curMin = discStatus.curMin;
  values.curSec = discStatus.curSec;
  values.deviceMode = discStatus.deviceMode;
  values.pendingTrack = player.pendingTrack;
  values.trackMode = player.trackMode;
  values.timeMode = timeMode;
  values.timeText = TimeText();
  return values;
}

}  // namespace

void PlayerWindow::PaintFace(win::HDC dc) {
  // The background mode stays opaque, so every text is drawn on black cells.
  (void)win::SetBkColor(dc, win::RGB(0, 0, 0));
  if (skin.bitmap == nullptr) {
    win::MessageBeep(win::MB_ICONASTERISK);
    return;
  }
  BlitPicture(dc, skin, 0, 0, skin.width, skin.height, 0, 0);
  (void)win::SetTextColor(dc, skin::textColour);
  DrawFaceTexts(dc);
  DrawTitle(dc);
  // A repaint shows every button released, the focused one too.
  if (const std::int16_t marked = FaceFocusMarked(); marked != 0) DrawFocusMark(dc, marked, false);
}

void PlayerWindow::DrawFaceTexts(win::HDC dc) {
  const std::vector<FaceText> texts = ComposeFaceTexts(CurrentFaceValues(*this));
  // Each font is made once for the texts that use it, which come together.
  std::size_t first = 0;
  while (first < texts.size()) {
    const FaceFont font = texts[first].font;
    win::HFONT handle = CreateFaceFont(font);
    win::HGDIOBJ previous = win::SelectObject(dc, handle);
    std::size_t next = first;
    for (; next < texts.size() && texts[next].font == font; ++next) {
      const FaceText& text = texts[next];
      (void)win::TextOut(dc, text.x, text.y, text.text.data(), static_cast<int>(text.text.size()));
    }
    (void)win::SelectObject(dc, previous);
    (void)win::DeleteObject(handle);
    first = next;
  }
}

void PlayerWindow::DrawTitle(win::HDC dc) {
  const ButtonRect& strip = buttonRects[0];
  const win::RECT clip{strip.left, strip.top, strip.right, strip.bottom};
  const std::size_t length = strnlen(discStatus.displayTitle, sizeof discStatus.displayTitle);
  win::HFONT handle = CreateFaceFont(FaceFont::Title);
  win::HGDIOBJ previous = win::SelectObject(dc, handle);
  (void)win::ExtTextOut(dc, kTitleOrigin.x, kTitleOrigin.y, win::ETO_CLIPPED, &clip, discStatus.displayTitle,
                        static_cast<win::UINT>(length), nullptr);
  (void)win::SelectObject(dc, previous);
  (void)win::DeleteObject(handle);
}

void PlayerWindow::DrawButtonLook(std::int16_t button, std::int16_t look) {
  if (skin.bitmap == nullptr) {
    win::MessageBeep(win::MB_ICONASTERISK);
    return;
  }
  if (button < 1 || button > kButtonCount || (look != 1 && look != 2)) {
    return;
  }
  const ButtonRect& rect = buttonRects[static_cast<std::size_t>(button)];
  // The pressed look shows the button's picture one pixel right and down.
  const std::int32_t shift = look == 1 ? 1 : 0;
  win::HDC dc = win::GetDC(Handle());
  BlitPicture(dc, skin, rect.left, rect.top, kLookWidth, kLookHeight, rect.left - shift, rect.top - shift);
  if (FaceFocusMarked() == button) DrawFocusMark(dc, button, look == 1);
  (void)win::ReleaseDC(Handle(), dc);
}

void PlayerWindow::DrawFocusMark(win::HDC dc, std::int16_t button, bool pressed) {
  const FocusMarkFrames frames = FocusMarkAt(button, pressed);
  win::HBRUSH light = win::CreateSolidBrush(skin::textColour);
  (void)win::FrameRect(dc, &frames.outer, light);
  (void)win::DeleteObject(light);
  win::HBRUSH dark = win::CreateSolidBrush(win::RGB(0, 0, 0));
  (void)win::FrameRect(dc, &frames.inner, dark);
  (void)win::DeleteObject(dark);
}
