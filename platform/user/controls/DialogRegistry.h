#pragma once
// The dialog manager's record of each dialog window it made.

#include <string>
#include <vector>

#include "platform/user/controls/Dialog.h"
#include "platform/user/controls/DialogUnits.h"
#include "platform/user/controls/Navigation.h"

namespace win::dialog {

struct DialogState {
  std::string templateName;
  DLGPROC procedure = nullptr;
  HWND owner = nullptr;
  HFONT font = nullptr;  // owned: deleted with the dialog
  BaseUnits units;
  COLORREF face = 0;
  std::vector<HWND> controls;  // template order
  int defaultId = IDOK;
  HWND lastFocus = nullptr;
  bool modal = false;  // a modal loop runs it
  bool ended = false;
  int result = 0;
};

// The state of a dialog of this manager, nullptr for any other window.
[[nodiscard]] DialogState* FindDialogState(HWND dialog);
DialogState& AddDialogState(HWND dialog);
// Forgets the dialog and deletes its font.
void DropDialogState(HWND dialog);
// Forgets every dialog and every modal loop at once, without a message; their
// fonts go with the GDI objects (for the controls' reset).
void ForgetDialogStates() noexcept;
void ForgetModalLoops() noexcept;

// The face colour of `window` when it is a dialog, else the standard face.
[[nodiscard]] COLORREF DialogFace(HWND window);

// Registers a window class for dialogs whose window procedure paints `face`
// and leaves everything else to DefDlgProc. Returns FALSE when the class
// exists already.
BOOL RegisterDialogClass(const char* className, COLORREF face);
[[nodiscard]] COLORREF DialogClassFace(const char* className);

// The controls of the dialog, for the keyboard decisions of Navigation.h.
[[nodiscard]] std::vector<ControlTraits> DescribeControls(const DialogState& state, std::vector<std::string>& texts);
// The index in `state.controls` of `control` or of the control that contains
// it; -1 when it is none of them.
[[nodiscard]] int ControlIndex(const DialogState& state, HWND control);

}  // namespace win::dialog
