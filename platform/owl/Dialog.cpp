#include "platform/owl/Dialog.h"

#include "platform/owl/Controls.h"

namespace owl {

TDialog::TDialog(TWindow* parent, const char* templateName)
    : TWindow(nullptr, nullptr), templateName_(templateName != nullptr ? templateName : "") {
  // A dialog object is not a child object of its parent: whoever makes it
  // deletes it (ExecDialog does). The parent only names the dialog's owner.
  parent_ = parent;
  attr.style = win::WS_POPUP | win::WS_CAPTION | win::WS_SYSMENU | win::DS_MODALFRAME;
}

TDialog::~TDialog() {
  if (Handle() != nullptr) {
    if (running_) win::EndDialog(Handle(), win::IDCANCEL);
    win::DestroyWindow(Handle());
  }
  Detach();
  // Keep TWindow's destructor from taking the parent's list for ours.
  parent_ = nullptr;
}

int TDialog::Execute() {
  if (running_ || Handle() != nullptr) return -1;
  const win::HWND owner = parent_ != nullptr ? parent_->Handle() : nullptr;
  running_ = true;
  const int result = win::DialogBoxParam(win::GetProgramInstance(), templateName_.c_str(), owner, &StandardDialogProc,
                                         reinterpret_cast<win::LPARAM>(this));
  running_ = false;
  // The dialog manager has destroyed the window by now.
  LetGoOfControls();
  Detach();
  return result;
}

void TDialog::SetupWindow() {
  for (TWindow* child : Children()) {
    auto* control = dynamic_cast<TControl*>(child);
    if (control == nullptr) continue;
    control->Attach(win::GetDlgItem(Handle(), control->Id()));
    control->SetupWindow();
  }
}

void TDialog::Ok(TMessage&) {
  if (CanClose()) CloseWindow(win::IDOK);
}

void TDialog::Cancel(TMessage&) { CloseWindow(win::IDCANCEL); }

void TDialog::WMCommand(TMessage& message) {
  if (message.Id() == win::IDOK) {
    Ok(message);
  } else if (message.Id() == win::IDCANCEL) {
    Cancel(message);
  } else {
    TWindow::WMCommand(message);
  }
}

void TDialog::WMClose(TMessage& message) { Cancel(message); }

void TDialog::CloseWindow() {
  if (CanClose()) CloseWindow(win::IDCANCEL);
}

void TDialog::CloseWindow(int result) {
  if (Handle() == nullptr) return;
  if (running_) {
    win::EndDialog(Handle(), result);
  } else {
    win::DestroyWindow(Handle());
  }
}

void TDialog::DefWndProc(TMessage& message) { message.unhandled = true; }

void TDialog::WndProc(TMessage& message) {
  // The dialog manager paints dialogs; only a program's own handlers and the
  // framework's command routing run here.
  if (message.message == win::WM_PAINT || message.message == win::WM_ERASEBKGND) {
    message.unhandled = true;
    return;
  }
  TWindow::WndProc(message);
}

void TDialog::LetGoOfControls() noexcept {
  for (TWindow* child : Children()) {
    if (auto* control = dynamic_cast<TControl*>(child)) control->Detach();
  }
}

win::BOOL StandardDialogProc(win::HWND dialog, win::UINT message, win::WPARAM wParam, win::LPARAM lParam) {
  if (message == win::WM_INITDIALOG) {
    auto* object = reinterpret_cast<TDialog*>(lParam);
    if (object == nullptr) return win::TRUE;
    object->Attach(dialog);
    object->SetupWindow();
    return win::TRUE;
  }
  auto* object = dynamic_cast<TDialog*>(TWindow::FromHandle(dialog));
  if (object == nullptr) return win::FALSE;
  if (message == win::WM_NCDESTROY) {
    object->LetGoOfControls();
    object->Detach();
    return win::FALSE;
  }
  TMessage received{dialog, message, wParam, lParam};
  object->WndProc(received);  // may delete the object: nothing of it is used after
  return received.unhandled ? win::FALSE : win::TRUE;
}

}  // namespace owl
