#pragma once
// The window procedures of the standard controls, and the button behaviour
// that the custom-control library dresses in its own look.

#include <string>

#include "platform/user/User.h"

namespace win::controls {

// Forgets every control's and dialog's state and every modal loop, as the end
// of the program's process would; registered classes and the template finder
// stay. Part of the platform's reset (platform/reset/PlatformReset.h).
void ResetControls() noexcept;

[[nodiscard]] WNDPROC EditWindowProcedure() noexcept;
[[nodiscard]] WNDPROC ListBoxWindowProcedure() noexcept;
[[nodiscard]] WNDPROC ButtonWindowProcedure() noexcept;
[[nodiscard]] WNDPROC StaticWindowProcedure() noexcept;

// What a button's look needs to paint it.
struct ButtonFace {
  HWND window = nullptr;
  HDC dc = nullptr;
  RECT client{};
  std::string text;
  DWORD style = 0;
  UINT check = 0;
  bool pushed = false;  // held down by the mouse or the space bar
  bool focused = false;
  bool enabled = true;
  bool lookDefault = false;  // shows the default-button frame
  COLORREF background = 0;   // the face of the dialog it stands on
};
using ButtonPainter = void (*)(const ButtonFace& face);

// The behaviour of a button (push, default push, check box, automatic check
// box): mouse, space bar, BM_ messages, focus and notifications. Paints
// through `painter`. A window procedure of a button class calls it with its
// messages.
LRESULT ButtonBehaviour(HWND button, UINT message, WPARAM wParam, LPARAM lParam, ButtonPainter painter);

// The standard look of buttons.
void PaintStandardButton(const ButtonFace& face);

// Whether a push button shows the default frame: it has the focus, or no push
// button of its dialog has the focus and its style is the default push button.
[[nodiscard]] bool LooksDefault(bool focused, bool focusOnPushButton, bool defaultStyle) noexcept;

// The kinds of button style the behaviour knows.
enum class ButtonKind { Push, DefaultPush, CheckBox, AutoCheckBox, Other };
[[nodiscard]] ButtonKind KindOf(DWORD style) noexcept;

}  // namespace win::controls
