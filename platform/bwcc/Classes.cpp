#include "platform/bwcc/Bwcc.h"
#include "platform/bwcc/BwccControls.h"
#include "platform/bwcc/Look.h"
#include "platform/user/controls/Controls.h"
#include "platform/user/controls/Dialog.h"
#include "platform/user/controls/DialogRegistry.h"

namespace win::bwcc {

namespace {

void RegisterControl(const char* name, WNDPROC procedure) {
  WNDCLASS windowClass;
  windowClass.style = CS_DBLCLKS;
  windowClass.lpfnWndProc = procedure;
  windowClass.lpszClassName = name;
  // Registering again fails harmlessly: the class is there already.
  (void)RegisterClass(&windowClass);
}

}  // namespace

void RegisterCustomControls() {
  RegisterStandardControls();
  dialog::RegisterDialogClass("bordlg", kFace);
  RegisterControl("BorShade", ShadeWindowProcedure());
  RegisterControl("BorCheck", BorCheckWindowProcedure());
  RegisterControl("BorBtn", BorButtonWindowProcedure());
  // The library's static text differs from the platform's only in standing
  // on the library's face, which every static takes from its dialog.
  RegisterControl("BorStatic", controls::StaticWindowProcedure());
  RegisterControl(kIconClass, IconWindowProcedure());
}

}  // namespace win::bwcc
