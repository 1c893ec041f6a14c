#include "platform/user/controls/ControlPaint.h"
#include "platform/user/controls/Controls.h"
#include "platform/user/controls/Dialog.h"
#include "platform/user/controls/DialogRegistry.h"

namespace win {

namespace {

void RegisterControlClass(const char* name, WNDPROC procedure, UINT style) {
  WNDCLASS windowClass;
  windowClass.style = style;
  windowClass.lpfnWndProc = procedure;
  windowClass.lpszClassName = name;
  // Registering again fails harmlessly: the class is there already.
  (void)RegisterClass(&windowClass);
}

}  // namespace

void RegisterStandardControls() {
  dialog::RegisterDialogClass(DIALOG_CLASS, controls::kFace);
  RegisterControlClass("EDIT", controls::EditWindowProcedure(), CS_DBLCLKS);
  RegisterControlClass("LISTBOX", controls::ListBoxWindowProcedure(), CS_DBLCLKS);
  RegisterControlClass("BUTTON", controls::ButtonWindowProcedure(), CS_DBLCLKS);
  RegisterControlClass("STATIC", controls::StaticWindowProcedure(), 0);
}

}  // namespace win
