// Buttons: push, default push and check boxes, with a look that can be replaced.
#include <string>

#include "platform/gdi/Gdi.h"
#include "platform/user/controls/ControlPaint.h"
#include "platform/user/controls/ControlState.h"
#include "platform/user/controls/Controls.h"
#include "platform/user/controls/Dialog.h"
#include "platform/user/controls/DialogRegistry.h"

namespace win::controls {

namespace {

// What one button remembers between messages. `pushed` is only the pressed look; `tracking` and
// `spaceDown` tell whether the mouse or the space bar began the press. The font is borrowed and
// never deleted here.
struct ButtonState {
  UINT check = BST_UNCHECKED;
  bool pushed = false;
  bool tracking = false;  // the mouse went down on it and is held
  bool spaceDown = false;
  HFONT font = nullptr;
};

ControlStates<ButtonState>& States() {
  static ControlStates<ButtonState> states;
  return states;
}

bool IsPush(ButtonKind kind) noexcept { return kind == ButtonKind::Push || kind == ButtonKind::DefaultPush; }

// Asks the window itself instead of reading its style, so any control that answers WM_GETDLGCODE
// as a push button counts as one.
bool IsPushWindow(HWND window) {
  const LRESULT code = SendMessage(window, WM_GETDLGCODE, 0, 0);
  return (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0;
}

// Also true when `button` itself has the focus, as it is then its own sibling.
bool FocusOnPushButtonBeside(HWND button) {
  HWND focus = GetFocus();
  return focus != nullptr && GetParent(focus) == GetParent(button) && IsPushWindow(focus);
}

// The default frame moves with the focus, so every push button of the dialog
// is painted again when one of them gains or loses it.
void RepaintPushButtons(HWND button) {
  // Outside a known dialog there is no list of controls to go through, so only this button is
  // repainted.
  const dialog::DialogState* dialogState = dialog::FindDialogState(GetParent(button));
  if (dialogState == nullptr) {
    InvalidateRect(button, nullptr, FALSE);
    return;
  }
  for (HWND control : dialogState->controls) {
    if (IsPushWindow(control)) {
      InvalidateRect(control, nullptr, FALSE);
    }
  }
}

// Goes straight to DefWindowProc, past any procedure that replaced the button's own. Captions
// longer than 255 bytes are cut to fit the buffer.
std::string CaptionOf(HWND button) {
  char text[256] = {};
  DefWindowProc(button, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
  return text;
}

// Only an automatic check box changes its own mark; a plain one leaves that to its parent. The
// parent is told last, so it already reads the new mark. Its handler may destroy the button, so
// callers must not use `state` after this.
void Click(HWND button, ButtonState& state) {
  if (KindOf(GetWindowLong(button, GWL_STYLE)) == ButtonKind::AutoCheckBox) {
    state.check = state.check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED;
    InvalidateRect(button, nullptr, FALSE);
  }
  NotifyParent(button, BN_CLICKED);
}

void SetPushed(HWND button, ButtonState& state, bool pushed) {
  if (state.pushed != pushed) {
    state.pushed = pushed;
    InvalidateRect(button, nullptr, FALSE);
  }
}

// The coordinates are signed 16-bit values: under capture the mouse can be left of the button,
// where a low word of 0xFFFB means -5.
bool Inside(HWND button, LPARAM lParam) {
  RECT client{};
  GetClientRect(button, &client);
  const int x = static_cast<std::int16_t>(LOWORD(static_cast<std::uintptr_t>(lParam)));
  const int y = static_cast<std::int16_t>(HIWORD(static_cast<std::uintptr_t>(lParam)));
  return x >= client.left && x < client.right && y >= client.top && y < client.bottom;
}

void Paint(HWND button, const ButtonState& state, ButtonPainter painter) {
  // The order matters: the scopes end in reverse, so the old font is selected back before EndPaint
  // gives up the context.
  PaintScope paint(button);
  FontScope font(paint.Dc(), state.font);
  ButtonFace face;
  face.window = button;
  face.dc = paint.Dc();
  face.client = paint.Client();
  face.text = CaptionOf(button);
  face.style = GetWindowLong(button, GWL_STYLE);
  face.check = state.check;
  face.pushed = state.pushed;
  face.focused = HasFocus(button);
  face.enabled = IsWindowEnabled(button) != FALSE;
  face.lookDefault =
      LooksDefault(face.focused, FocusOnPushButtonBeside(button), KindOf(face.style) == ButtonKind::DefaultPush);
  face.background = ParentFace(button);
  painter(face);
}

LRESULT DialogCode(HWND button) {
  switch (KindOf(GetWindowLong(button, GWL_STYLE))) {
    case ButtonKind::DefaultPush:
      return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
    case ButtonKind::Push:
      return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    case ButtonKind::Other:
      return DLGC_STATIC;
    default:
      return DLGC_BUTTON;
  }
}

// Capture keeps the moves and the release coming while the mouse is outside. Dragging off lifts
// the button and dragging back presses it again, and a release clicks only if it is pressed at
// that moment.
LRESULT Mouse(HWND button, ButtonState& state, UINT message, LPARAM lParam) {
  switch (message) {
    case WM_LBUTTONDOWN:
    // The second press of a double click arrives as its own message; treating it as a normal press
    // makes every fast click count.
    case WM_LBUTTONDBLCLK:
      SetFocus(button);
      SetCapture(button);
      state.tracking = true;
      SetPushed(button, state, true);
      return 0;
    case WM_MOUSEMOVE:
      if (state.tracking) {
        SetPushed(button, state, Inside(button, lParam));
      }
      return 0;
    default:  // WM_LBUTTONUP
      if (!state.tracking) {
        return 0;
      }
      state.tracking = false;
      ReleaseCapture();
      if (state.pushed) {
        // The pressed look is taken back before Click, since the button may not survive the
        // parent's handler.
        SetPushed(button, state, false);
        Click(button, state);
      }
      return 0;
  }
}

}  // namespace

// The kind sits in the low four bits of the style; the other bits do not affect it.
ButtonKind KindOf(DWORD style) noexcept {
  switch (style & 0x0F) {
    case BS_PUSHBUTTON:
      return ButtonKind::Push;
    case BS_DEFPUSHBUTTON:
      return ButtonKind::DefaultPush;
    case BS_CHECKBOX:
      return ButtonKind::CheckBox;
    case BS_AUTOCHECKBOX:
      return ButtonKind::AutoCheckBox;
    default:
      return ButtonKind::Other;
  }
}

// With the focus on Cancel, Cancel looks default and OK does not; with the focus in an edit field,
// the button with the default style gets the frame back.
bool LooksDefault(bool focused, bool focusOnPushButton, bool defaultStyle) noexcept {
  return focused || (!focusOnPushButton && defaultStyle);
}

LRESULT ButtonBehaviour(HWND button, UINT message, WPARAM wParam, LPARAM lParam, ButtonPainter painter) {
  // Tested before For(), so that a window at its end is not given a fresh state by the same
  // message.
  if (States().DropAtEnd(button, message)) {
    return DefWindowProc(button, message, wParam, lParam);
  }
  ButtonState& state = States().For(button, [] { return ButtonState{}; });
  switch (message) {
    case WM_SETFONT:
      state.font = reinterpret_cast<HFONT>(wParam);
      if (lParam != 0) {
        InvalidateRect(button, nullptr, FALSE);
      }
      return 0;
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(state.font);
    case WM_GETDLGCODE:
      return DialogCode(button);
    case BM_GETCHECK:
      return static_cast<LRESULT>(state.check);
    case BM_SETCHECK:
      // Keeps only the check bits, so a caller cannot slip in the pushed or focus flags that
      // BM_GETSTATE adds to the same value.
      state.check = static_cast<UINT>(wParam) & 3;
      InvalidateRect(button, nullptr, FALSE);
      return 0;
    case BM_GETSTATE:
      return static_cast<LRESULT>(state.check | (state.pushed ? BST_PUSHED : 0) | (HasFocus(button) ? BST_FOCUS : 0));
    case BM_SETSTATE:
      SetPushed(button, state, wParam != 0);
      return 0;
    case BM_SETSTYLE:
      // Replaces the low 16 bits, which hold the button style, and leaves the WS_ bits such as
      // WS_VISIBLE above them alone.
      SetWindowLong(button, GWL_STYLE, (GetWindowLong(button, GWL_STYLE) & ~0xFFFFu) | (wParam & 0xFFFF));
      RepaintPushButtons(button);
      return 0;
    case BM_CLICK:
      Click(button, state);
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
      return Mouse(button, state, message, lParam);
    case WM_KEYDOWN:
      // A held key repeats WM_KEYDOWN; the flag lets only the first one through.
      if (wParam == VK_SPACE && !state.spaceDown) {
        state.spaceDown = true;
        SetPushed(button, state, true);
      }
      return 0;
    case WM_KEYUP:
      if (wParam == VK_SPACE && state.spaceDown) {
        state.spaceDown = false;
        SetPushed(button, state, false);
        Click(button, state);
      }
      return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      // Losing the focus drops a press made with the space bar without a click, and the later
      // WM_KEYUP finds `spaceDown` clear. A press still held by the mouse stays as it is.
      if (message == WM_KILLFOCUS) {
        state.spaceDown = false;
        SetPushed(button, state, state.tracking && state.pushed);
      }
      if (IsPush(KindOf(GetWindowLong(button, GWL_STYLE)))) {
        RepaintPushButtons(button);
      }
      InvalidateRect(button, nullptr, FALSE);
      return 0;
    case WM_ENABLE:
      InvalidateRect(button, nullptr, FALSE);
      return 0;
    case WM_SETTEXT: {
      // The text has to be stored before the repaint is asked for, as painting reads it back from
      // DefWindowProc.
      const LRESULT result = DefWindowProc(button, message, wParam, lParam);
      InvalidateRect(button, nullptr, FALSE);
      return result;
    }
    case WM_PAINT:
      Paint(button, state, painter);
      return 0;
    case WM_ERASEBKGND:
      // Claims the erasure as done to avoid flicker, so a painter must cover the whole client area
      // itself.
      return 1;
    default:
      return DefWindowProc(button, message, wParam, lParam);
  }
}

namespace {

// Binds the shared behaviour to the standard look; another look needs only a procedure like this
// with its own painter.
LRESULT StandardButtonProcedure(HWND button, UINT message, WPARAM wParam, LPARAM lParam) {
  return ButtonBehaviour(button, message, wParam, lParam, PaintStandardButton);
}

}  // namespace

WNDPROC ButtonWindowProcedure() noexcept { return StandardButtonProcedure; }

}  // namespace win::controls
