/*
 * Decodes a picture into a palette and bitmap during construction, then sizes and places the
 * window from the picture's dimensions once the window handle exists. Painting copies the bitmap
 * and draws the version text over it. A button release and the destructor share one cleanup
 * routine, guarded by titleAlive, which setup sets.
 */
#include "window/TitleWindow.h"

#include <cstring>

#include "engine/DiscState.h"
#include "platform/gdi/Gdi.h"
#include "platform/user/User.h"
#include "window/SkinBlit.h"
#include "window/SkinGlobals.h"
#include "window/TitleLayout.h"

TitleWindow::TitleWindow(owl::TWindow* parent, const char* title) : owl::TWindow(parent, title) {
  attr.style = win::WS_POPUP | win::WS_VISIBLE | win::WS_DLGFRAME;
  const std::int16_t decodeResult = DecodePicture(skin, "cd_ttl.dat");
  // The logical palette is only needed while the palette and bitmap are made, so it is released
  // last.
  AllocateLogPalette(skin);
  MakePaletteAndBitmap(skin, decodeResult, skin::gamma);
  ReleaseLogPalette(skin);
}

TitleWindow::~TitleWindow() { FreeTitlePicture(); }

void TitleWindow::SetupWindow() {
  owl::TWindow::SetupWindow();
  win::RECT desktop{};
  (void)win::GetWindowRect(win::GetDesktopWindow(), &desktop);
  const win::RECT rect = TitleWindowRect(desktop, skin.width, skin.height);
  (void)win::SetWindowPos(Handle(), nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                          win::SWP_NOZORDER);
  (void)win::SetWindowText(Handle(), "Vantor CD");
  titleAlive = 1;
  (void)win::SetWindowPos(Handle(), onTop == 1 ? win::HWND_TOPMOST : win::HWND_NOTOPMOST, 0, 0, 0, 0,
                          win::SWP_NOMOVE | win::SWP_NOSIZE);
}

void TitleWindow::Paint(win::HDC dc, win::PAINTSTRUCT& paint) {
  owl::TWindow::Paint(dc, paint);
  (void)win::SetBkColor(dc, win::RGB(0, 0, 0));
  // Without a bitmap, each paint beeps and skips the text too.
  if (skin.bitmap == nullptr) {
    win::MessageBeep(win::MB_ICONASTERISK);
    return;
  }
  BlitPicture(dc, skin, 0, 0, skin.width, skin.height, 0, 0);
  (void)win::SetTextColor(dc, win::RGB(255, 255, 255));
  // No font is selected: the text is measured and drawn in the default font.
  constexpr int kLength = static_cast<int>(sizeof kVersionText - 1);
  // The length leaves out the terminating null: 13 bytes give 12 characters. The low word of the
  // result is the width.
  const win::DWORD extent = win::GetTextExtent(dc, kVersionText, kLength);
  const win::POINT origin = VersionTextOrigin(skin.width, skin.height, win::LOWORD(extent));
  (void)win::TextOut(dc, origin.x, origin.y, kVersionText, kLength);
}

void TitleWindow::WMLButtonUp(owl::TMessage& /*message*/) {
  FreeTitlePicture();
  Destroy();
}

void TitleWindow::FreeTitlePicture() noexcept {
  // Clearing the flag makes the destructor's call after a button release harmless.
  if (titleAlive != 0) {
    DeleteSkinObjects(skin);
    titleAlive = 0;
  }
}
