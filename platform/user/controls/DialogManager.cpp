// Making dialogs from templates, the dialogs' default window procedure, and
// the dialog-item functions.
#include <string>

#include "platform/gdi/Gdi.h"
#include "platform/user/controls/ControlPaint.h"
#include "platform/user/controls/Dialog.h"
#include "platform/user/controls/DialogFocus.h"
#include "platform/user/controls/DialogRegistry.h"

namespace win {

namespace {

// The system font of dialogs: the platform face "System" at a cell height of
// 16 pixels, as the classic screens had it.
constexpr int kSystemFontHeight = 16;

// Returned by reference, so SetDialogTemplateFinder assigns through it. It is null until then,
// which FindDialogResource checks before calling.
DialogTemplateFinder& Finder() {
  static DialogTemplateFinder finder = nullptr;
  return finder;
}

// The caller owns the font. Both a face and a positive size are needed, or the system font is
// made. A size of 8 points gives 8 * 96 / 72 = 10.67, rounded to 11 and passed as -11: a negative
// height measures the characters, a positive one such as kSystemFontHeight the whole cell.
HFONT MakeDialogFont(const DialogTemplate& dialogTemplate) {
  if (dialogTemplate.fontFace != nullptr && dialogTemplate.fontPointSize > 0) {
    // Points at 96 pixels an inch, as a character height.
    const int pixels = dialog::MulDivRounded(dialogTemplate.fontPointSize, 96, 72);
    return CreateFont(-pixels, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                      DEFAULT_QUALITY, VARIABLE_PITCH, dialogTemplate.fontFace);
  }
  return CreateFont(kSystemFontHeight, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                    DEFAULT_QUALITY, VARIABLE_PITCH, "System");
}

// Measures all 52 letters at once and leaves the averaging to BaseUnitsFromFont. Without a device
// context the default units are returned.
dialog::BaseUnits MeasureUnits(HFONT font) {
  static constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  HDC dc = CreateCompatibleDC(nullptr);
  if (dc == nullptr) {
    return dialog::BaseUnits{};
  }
  dialog::BaseUnits units;
  {
    // The inner block ends the scope before DeleteDC: the previous font must go back while the
    // context still exists, and the caller can delete `font` only once it is no longer selected.
    controls::FontScope scope(dc, font);
    const DWORD extent = GetTextExtent(dc, alphabet, 52);
    TEXTMETRIC metrics;
    const int height = GetTextMetrics(dc, &metrics) != FALSE ? metrics.tmHeight : 0;
    units = dialog::BaseUnitsFromFont(LOWORD(extent), height);
  }
  DeleteDC(dc);
  return units;
}

// Template sizes are client sizes: the frame the window manager draws comes on top.
void FitClientSize(HWND dialog, int width, int height) {
  // The window was made with the client size as its outer size, so the difference between the two
  // rectangles is the frame. For a wanted 200 by 100 whose client came out as 194 by 75, the frame
  // is 6 by 25 and the window grows to 206 by 125. SWP_NOMOVE makes the zero position meaningless.
  RECT outer{};
  RECT client{};
  GetWindowRect(dialog, &outer);
  GetClientRect(dialog, &client);
  const int frameWidth = (outer.right - outer.left) - (client.right - client.left);
  const int frameHeight = (outer.bottom - outer.top) - (client.bottom - client.top);
  SetWindowPos(dialog, nullptr, 0, 0, width + frameWidth, height + frameHeight,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Stops at the first control that cannot be made. Those already made stay listed, and the caller
// destroys the dialog together with its children.
bool MakeControls(HWND dialog, dialog::DialogState& state, const DialogTemplate& dialogTemplate, HINSTANCE instance) {
  for (const DialogItemTemplate& item : dialogTemplate.items) {
    if (item.className == nullptr) {
      return false;
    }
    const RECT place = dialog::DialogRectToPixels(item.x, item.y, item.cx, item.cy, state.units);
    // WS_CHILD is forced on whatever the template says; for a child window the menu argument
    // carries the id.
    HWND control = CreateWindow(item.className, item.text != nullptr ? item.text : "", item.style | WS_CHILD,
                                place.left, place.top, place.right - place.left, place.bottom - place.top, dialog,
                                reinterpret_cast<HMENU>(static_cast<std::intptr_t>(item.id)), instance, nullptr);
    if (control == nullptr) {
      return false;
    }
    // Listed before WM_SETFONT, so GetDlgItem finds the control if that message causes a
    // notification. Notifications sent during CreateWindow itself come too early for that.
    state.controls.push_back(control);
    SendMessage(control, WM_SETFONT, reinterpret_cast<WPARAM>(state.font), FALSE);
  }
  return true;
}

// The font comes before the window, because the dialog units, and so the window's size and place,
// are derived from it. The state is added once the window exists, and the controls last, since
// they need the state's font and units.
HWND MakeDialogWindow(HINSTANCE instance, const DialogTemplate& dialogTemplate, HWND owner, DLGPROC procedure) {
  HFONT font = MakeDialogFont(dialogTemplate);
  const dialog::BaseUnits units = MeasureUnits(font);
  const RECT place =
      dialog::DialogRectToPixels(dialogTemplate.x, dialogTemplate.y, dialogTemplate.cx, dialogTemplate.cy, units);
  POINT origin{};
  if (owner != nullptr) {
    // Turns the owner's client origin into screen coordinates; without an owner it stays at 0, 0.
    ClientToScreen(owner, &origin);
  }
  const char* className = dialogTemplate.className != nullptr ? dialogTemplate.className : DIALOG_CLASS;
  // Made hidden even when the template asks for WS_VISIBLE, so that the controls are in place and
  // WM_INITDIALOG has run before anything is seen. CreateDialogIndirectParam shows it at the end.
  HWND dialog = CreateWindow(className, dialogTemplate.caption != nullptr ? dialogTemplate.caption : "",
                             dialogTemplate.style & ~WS_VISIBLE, origin.x + place.left, origin.y + place.top,
                             place.right - place.left, place.bottom - place.top, owner, nullptr, instance, nullptr);
  if (dialog == nullptr) {
    // No state holds the font yet, so it has to be deleted here.
    DeleteObject(font);
    return nullptr;
  }
  // Messages sent during CreateWindow found no state, and DefDlgProc passed them to DefWindowProc.
  // From the moment `procedure` is set the dialog procedure hears messages, so the sizing and
  // WM_SETFONT below can reach it before WM_INITDIALOG.
  dialog::DialogState& state = dialog::AddDialogState(dialog);
  state.templateName = dialogTemplate.name != nullptr ? dialogTemplate.name : "";
  state.procedure = procedure;
  // A child window cannot own a dialog: its top-level window does, and that
  // is the window a modal loop disables.
  HWND topOwner = owner;
  while (topOwner != nullptr && (GetWindowLong(topOwner, GWL_STYLE) & WS_CHILD) != 0) {
    topOwner = GetParent(topOwner);
  }
  state.owner = topOwner;
  state.font = font;
  state.units = units;
  state.face = dialog::DialogClassFace(className);
  FitClientSize(dialog, place.right - place.left, place.bottom - place.top);
  SendMessage(dialog, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  if (!MakeControls(dialog, state, dialogTemplate, instance)) {
    DestroyWindow(dialog);
    return nullptr;
  }
  return dialog;
}

// The default button wears the default style; the other push buttons lose it.
void ShowDefaultButton(const dialog::DialogState& state) {
  // Goes by what each control answers, not by its class: one that reports neither push-button code
  // is passed over. When no control has the default id, all push buttons end up plain.
  for (HWND control : state.controls) {
    const LRESULT code = SendMessage(control, WM_GETDLGCODE, 0, 0);
    if ((code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) == 0) {
      continue;
    }
    const bool isDefault = static_cast<int>(GetWindowLong(control, GWL_ID)) == state.defaultId;
    const WPARAM wanted = isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
    // Sent only where the look has to change, which spares the other buttons a needless repaint.
    if (((code & DLGC_DEFPUSHBUTTON) != 0) != isDefault) {
      SendMessage(control, BM_SETSTYLE, wanted, TRUE);
    }
  }
}

}  // namespace

// An empty template names no font, which selects the system font.
HFONT CreateSystemDialogFont() { return MakeDialogFont(DialogTemplate{}); }

DWORD GetDialogBaseUnits() {
  HFONT font = CreateSystemDialogFont();
  const dialog::BaseUnits units = MeasureUnits(font);
  DeleteObject(font);
  return MAKELONG(static_cast<WORD>(units.x), static_cast<WORD>(units.y));
}

void SetDialogTemplateFinder(DialogTemplateFinder finder) noexcept { Finder() = finder; }

// A missing finder and a null name both give null, which CreateDialogIndirectParam answers with a
// null window.
const DialogTemplate* FindDialogResource(const char* name) {
  return Finder() != nullptr && name != nullptr ? Finder()(name) : nullptr;
}

HWND CreateDialogIndirectParam(HINSTANCE instance, const DialogTemplate* dialogTemplate, HWND owner, DLGPROC procedure,
                               LPARAM initParam) {
  if (dialogTemplate == nullptr) {
    return nullptr;
  }
  RegisterStandardControls();
  HWND dialog = MakeDialogWindow(instance, *dialogTemplate, owner, procedure);
  if (dialog == nullptr) {
    return nullptr;
  }
  dialog::DialogState* state = dialog::FindDialogState(dialog);
  std::vector<std::string> texts;
  const int first = dialog::FirstFocus(dialog::DescribeControls(*state, texts));
  HWND firstControl = first >= 0 ? state->controls[static_cast<std::size_t>(first)] : nullptr;
  // Set before the procedure runs, so that if the dialog receives the focus meanwhile,
  // RestoreFocus already has a target.
  state->lastFocus = firstControl;
  // Called directly, because DefDlgProc does not pass WM_INITDIALOG on to the procedure. A dialog
  // without a procedure counts as having answered TRUE.
  const BOOL setFocus =
      procedure != nullptr ? procedure(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(firstControl), initParam) : TRUE;
  // The procedure may have ended or destroyed the dialog while it set itself up.
  state = dialog::FindDialogState(dialog);
  if (state == nullptr) {
    return nullptr;
  }
  // FALSE says that the procedure has placed the focus itself, so it is left where it is.
  if (setFocus != FALSE && firstControl != nullptr) {
    dialog::FocusControl(dialog, firstControl);
  }
  // The template is asked, not the window, whose WS_VISIBLE was removed when it was made.
  if ((dialogTemplate->style & WS_VISIBLE) != 0) {
    ShowWindow(dialog, SW_SHOW);
  }
  return dialog;
}

HWND CreateDialogParam(HINSTANCE instance, const char* templateName, HWND owner, DLGPROC procedure, LPARAM initParam) {
  return CreateDialogIndirectParam(instance, FindDialogResource(templateName), owner, procedure, initParam);
}

// The procedure's BOOL doubles as the result of a message it handles. Only an answer of FALSE,
// with the dialog still there, leads on to the default handling below.
LRESULT DefDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  dialog::DialogState* state = dialog::FindDialogState(dialog);
  if (state == nullptr) {
    return DefWindowProc(dialog, message, wParam, lParam);
  }
  BOOL handled = FALSE;
  if (state->procedure != nullptr && message != WM_INITDIALOG) {
    handled = state->procedure(dialog, message, wParam, lParam);
  }
  // The state goes last, so that the procedure hears WM_DESTROY and WM_NCDESTROY.
  if (message == WM_NCDESTROY) {
    dialog::DropDialogState(dialog);
    return DefWindowProc(dialog, message, wParam, lParam);
  }
  // Looked up again because the procedure may have destroyed the dialog, which would leave the
  // earlier pointer dangling.
  state = dialog::FindDialogState(dialog);
  if (handled != FALSE || state == nullptr) {
    return handled;
  }
  switch (message) {
    // Sent as a command, not ended here, so the dialog procedure can handle or refuse the
    // cancelling. If it does neither, the WM_COMMAND case ends the dialog.
    case WM_CLOSE:
      // The system menu's close is the Cancel button.
      SendMessage(dialog, WM_COMMAND, MAKELONG(IDCANCEL, BN_CLICKED),
                  reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDCANCEL)));
      return 0;
    case WM_COMMAND:
      // The notification code matters too: a control with id IDOK that reports something other
      // than a click must not close the dialog. Other ids are ignored.
      if ((LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) && HIWORD(wParam) == BN_CLICKED) {
        EndDialog(dialog, LOWORD(wParam));
      }
      return 0;
    case DM_GETDEFID:
      // The id is cut to 16 bits, so -1 travels as 0xFFFF; DefaultId widens it back.
      return static_cast<LRESULT>(MAKELONG(static_cast<WORD>(state->defaultId), DC_HASDEFID));
    case DM_SETDEFID:
      state->defaultId = static_cast<int>(wParam);
      ShowDefaultButton(*state);
      return TRUE;
    case WM_SETFOCUS:
      // The dialog window itself received the focus and passes it on to a control.
      dialog::RestoreFocus(dialog);
      return 0;
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(state->font);
    // A font sent here is not adopted: WM_GETFONT goes on answering with the one the dialog was
    // made with.
    case WM_SETFONT:
      return 0;
    default:
      return DefWindowProc(dialog, message, wParam, lParam);
  }
}

// Searches only the dialog's own list, in its order, so the first of several controls with the
// same id wins.
HWND GetDlgItem(HWND dialog, int id) {
  const dialog::DialogState* state = dialog::FindDialogState(dialog);
  if (state == nullptr) {
    return nullptr;
  }
  for (HWND control : state->controls) {
    if (static_cast<int>(GetWindowLong(control, GWL_ID)) == id) {
      return control;
    }
  }
  return nullptr;
}

int GetDlgCtrlID(HWND control) { return static_cast<int>(GetWindowLong(control, GWL_ID)); }

// A missing control gives 0, which cannot be told from a control's own answer of 0.
LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
  HWND control = GetDlgItem(dialog, id);
  return control != nullptr ? SendMessage(control, message, wParam, lParam) : 0;
}

BOOL SetDlgItemText(HWND dialog, int id, const char* text) {
  HWND control = GetDlgItem(dialog, id);
  return control != nullptr ? SetWindowText(control, text) : FALSE;
}

UINT GetDlgItemText(HWND dialog, int id, char* buffer, int size) {
  HWND control = GetDlgItem(dialog, id);
  if (control == nullptr) {
    // The buffer is emptied, so a caller that ignores the result reads an empty string and not
    // what was there before.
    if (buffer != nullptr && size > 0) {
      buffer[0] = '\0';
    }
    return 0;
  }
  const int copied = GetWindowText(control, buffer, size);
  return copied > 0 ? static_cast<UINT>(copied) : 0;
}

BOOL CheckDlgButton(HWND dialog, int id, UINT check) {
  HWND control = GetDlgItem(dialog, id);
  if (control == nullptr) {
    return FALSE;
  }
  // TRUE tells only that the control exists; its answer to the message is not looked at.
  SendMessage(control, BM_SETCHECK, check, 0);
  return TRUE;
}

// A missing control reads as BST_UNCHECKED, since SendDlgItemMessage then gives 0.
UINT IsDlgButtonChecked(HWND dialog, int id) {
  return static_cast<UINT>(SendDlgItemMessage(dialog, id, BM_GETCHECK, 0, 0));
}

int MessageBox(HWND owner, const char* text, const char* caption, UINT style) {
  return ShowMessageBox(owner, text, caption, style);
}

BOOL IsDialog(HWND window) { return dialog::FindDialogState(window) != nullptr ? TRUE : FALSE; }

// The pointer leads into the dialog's state and is good only while that state lives; copy the name
// to keep it longer.
const char* DialogTemplateName(HWND dialog) {
  const dialog::DialogState* state = dialog::FindDialogState(dialog);
  return state != nullptr ? state->templateName.c_str() : "";
}

int DialogControlCount(HWND dialog) {
  const dialog::DialogState* state = dialog::FindDialogState(dialog);
  return state != nullptr ? static_cast<int>(state->controls.size()) : 0;
}

HWND DialogControl(HWND dialog, int index) {
  const dialog::DialogState* state = dialog::FindDialogState(dialog);
  if (state == nullptr || index < 0 || index >= static_cast<int>(state->controls.size())) {
    return nullptr;
  }
  return state->controls[static_cast<std::size_t>(index)];
}

// With base units of 8 by 16, a left edge of 10 becomes 10 * 8 / 4 = 20 and a top edge of 10
// becomes 10 * 16 / 8 = 20. On FALSE the rectangle is left as it was.
BOOL MapDialogRect(HWND dialog, RECT* rect) {
  const dialog::DialogState* state = dialog::FindDialogState(dialog);
  if (state == nullptr || rect == nullptr) {
    return FALSE;
  }
  // Each edge on its own, as points are converted.
  const RECT pixels{
      dialog::MulDivRounded(rect->left, state->units.x, 4), dialog::MulDivRounded(rect->top, state->units.y, 8),
      dialog::MulDivRounded(rect->right, state->units.x, 4), dialog::MulDivRounded(rect->bottom, state->units.y, 8)};
  *rect = pixels;
  return TRUE;
}

}  // namespace win
