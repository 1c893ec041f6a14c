#pragma once
// Moving the keyboard focus within a dialog.

#include "platform/user/User.h"

namespace win::dialog {

// Gives `control` the focus as the keyboard does: an edit control has its
// whole text selected. The dialog remembers it as its focus.
void FocusControl(HWND dialog, HWND control);
// Puts the focus back on the control the dialog last had it on, or on the
// first one that takes it.
void RestoreFocus(HWND dialog);
// Remembers the focus when it is on one of the dialog's controls.
void RememberFocus(HWND dialog);

}  // namespace win::dialog
