#pragma once
// Control objects of dialogs: each stands for the control with its id in the
// dialog's template and is bound to it when the dialog's window is made. Their
// operations are the control messages of platform/user with the results those
// messages give; before the dialog exists they do nothing and give the failure
// result.

#include <string>

#include "platform/owl/Window.h"

namespace owl {

class TControl : public TWindow {
 public:
  // A control object for control `resourceId` of the parent dialog's template.
  TControl(TWindow* parent, int resourceId);
  [[nodiscard]] int Id() const noexcept { return attr.id; }
  void SetupWindow() override {}
  void Enable(bool enable);
  [[nodiscard]] std::string GetText() const;
  void SetText(const char* text);

 protected:
  win::LRESULT Send(win::UINT message, win::WPARAM wParam, win::LPARAM lParam) const;
  // Control objects leave every message to the control's own procedure.
  void WndProc(TMessage& message) override;
};

class TStatic : public TControl {
 public:
  TStatic(TWindow* parent, int resourceId, int textLength);
  [[nodiscard]] int TextLength() const noexcept { return textLength_; }

 private:
  int textLength_ = 0;
};

class TEdit : public TStatic {
 public:
  // `textLength` counts the terminator: the edit takes textLength - 1 characters.
  TEdit(TWindow* parent, int resourceId, int textLength);
  void SetupWindow() override;
  void LimitText(int characters);
  void SetSelection(int start, int end);
};

class TButton : public TControl {
 public:
  using TControl::TControl;
};

class TCheckBox : public TButton {
 public:
  TCheckBox(TWindow* parent, int resourceId);
  [[nodiscard]] win::WORD GetCheck() const;
  void SetCheck(win::WORD state);
  void Check() { SetCheck(1); }
  void Uncheck() { SetCheck(0); }
};

class TListBox : public TControl {
 public:
  using TControl::TControl;
  // Each returns what the list-box message returns (LB_ERR included).
  int AddString(const char* text);
  int InsertString(const char* text, int index);
  int DeleteString(int index);
  void ClearList();
  [[nodiscard]] int GetCount() const;
  [[nodiscard]] int GetSelIndex() const;
  int SetSelIndex(int index);
  int SetSelString(const char* prefix, int startIndex);
  [[nodiscard]] int GetStringLen(int index) const;
  // Copies at most size - 1 characters of entry `index` and a terminator.
  int GetString(char* buffer, int size, int index) const;
  [[nodiscard]] std::string GetString(int index) const;
};

}  // namespace owl
