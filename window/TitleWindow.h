#pragma once
// The title window: the title picture with the version text, shown over the
// desktop at start-up, above the player window that owns it, until the mouse
// button is released on it.

#include "platform/owl/Window.h"
#include "window/SkinImage.h"

class TitleWindow : public owl::TWindow {
 public:
  // Loads "cd_ttl.dat" with the gamma the player window has read.
  TitleWindow(owl::TWindow* parent, const char* title);
  ~TitleWindow() override;

  void SetupWindow() override;
  void Paint(win::HDC dc, win::PAINTSTRUCT& paint) override;
  // A release anywhere on the window closes it.
  void WMLButtonUp(owl::TMessage& message) override;

  // Deletes the picture's palette and bitmap while titleAlive is set, then
  // clears it; does nothing otherwise.
  void FreeTitlePicture() noexcept;

  SkinImage skin;
};
