#pragma once
// The framework's dialog object: made on a named dialog template, holding
// control objects for the template's controls, run modally with Execute. The
// dialog manager of platform/user makes the window from the template and runs
// the modal loop; the object is bound to the window when WM_INITDIALOG comes.
// While a modal dialog runs, its owner takes no input, but its timers go on.
//
// A dialog object is not a child object of its parent (the parent names the
// owner of the dialog's window): whoever makes it deletes it; ExecDialog does.
// Its control objects are made with new and owned by the dialog object.

#include <string>

#include "platform/owl/Window.h"

namespace owl {

class TDialog : public TWindow {
 public:
  TDialog(TWindow* parent, const char* templateName);
  ~TDialog() override;

  // Runs the dialog modally and returns the result it was closed with (IDOK,
  // IDCANCEL or what CloseWindow(result) gave), or -1 when the template is
  // unknown or the window could not be made. The object stays.
  int Execute();

  // Binds the control objects to the template's controls and runs their
  // SetupWindow; derived dialogs call it first, then fill their controls.
  void SetupWindow() override;
  // IDOK: when CanClose, closes the dialog with IDOK.
  virtual void Ok(TMessage& message);
  // IDCANCEL (Escape, the system menu's close): closes the dialog with IDCANCEL.
  virtual void Cancel(TMessage& message);
  // IDOK and IDCANCEL go to Ok and Cancel; other ids as TWindow's.
  void WMCommand(TMessage& message) override;
  // The system menu's close is Cancel.
  void WMClose(TMessage& message) override;
  void CloseWindow() override;
  // Ends the modal run with `result`.
  void CloseWindow(int result);

  [[nodiscard]] const std::string& TemplateName() const noexcept { return templateName_; }
  [[nodiscard]] bool IsModal() const noexcept { return running_; }

 protected:
  // Dialogs answer messages that nothing handled with "not handled", so the
  // dialog manager's defaults apply.
  void DefWndProc(TMessage& message) override;
  void WndProc(TMessage& message) override;

 private:
  void LetGoOfControls() noexcept;
  friend win::BOOL StandardDialogProc(win::HWND, win::UINT, win::WPARAM, win::LPARAM);
  std::string templateName_;
  bool running_ = false;
};

win::BOOL StandardDialogProc(win::HWND dialog, win::UINT message, win::WPARAM wParam, win::LPARAM lParam);

}  // namespace owl
