/*
 * Keeps two tables for the whole process: one from window handle to a dialog's record, the other
 * from class name to face colour. The window procedure of registered dialog classes reads the
 * first table while painting, both to offer the paint to the dialog's own procedure and to find
 * its face, so a window without a record gets the standard face. The remaining functions read a
 * record's control list, to describe the controls for keyboard navigation and to tell which
 * control a window belongs to.
 */
#include "platform/user/controls/DialogRegistry.h"

#include <cctype>
#include <map>
#include <memory>
#include <unordered_map>

#include "platform/gdi/Gdi.h"
#include "platform/user/controls/ControlPaint.h"
#include "platform/user/controls/Navigation.h"
#include "platform/user/controls/TextLayout.h"

namespace win::dialog {

namespace {

std::unordered_map<HWND, std::unique_ptr<DialogState>>& States() {
  // Records are held by pointer, so adding other dialogs may rehash the table without moving a
  // record that a caller still refers to.
  static std::unordered_map<HWND, std::unique_ptr<DialogState>> states;
  return states;
}

std::map<std::string, COLORREF, std::less<>>& ClassFaces() {
  static std::map<std::string, COLORREF, std::less<>> faces;
  return faces;
}

}  // namespace

void ForgetDialogStates() noexcept { States().clear(); }

namespace {

std::string LowerCase(const char* text) {
  // A null name becomes the empty key, because building a std::string from a null pointer is
  // undefined.
  std::string lower = text != nullptr ? text : "";
  for (char& c : lower) {
    // std::tolower is undefined for negative values, which a plain char above 0x7F can be.
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return lower;
}

LRESULT DialogClassProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT) {
    DialogState* state = FindDialogState(dialog);
    // A nonzero result means the dialog painted itself. The record is not touched after this call;
    // DialogFace looks it up again.
    if (state != nullptr && state->procedure != nullptr && state->procedure(dialog, message, wParam, lParam)) {
      return 0;
    }
    controls::PaintScope paint(dialog);
    controls::FillSolid(paint.Dc(), paint.Client(), DialogFace(dialog));
    return 0;
  }
  if (message == WM_ERASEBKGND) {
    return 1;
  }
  return DefDlgProc(dialog, message, wParam, lParam);
}

}  // namespace

DialogState* FindDialogState(HWND dialog) {
  const auto found = States().find(dialog);
  return found == States().end() ? nullptr : found->second.get();
}

DialogState& AddDialogState(HWND dialog) {
  auto& slot = States()[dialog];
  slot = std::make_unique<DialogState>();
  return *slot;
}

void DropDialogState(HWND dialog) {
  const auto found = States().find(dialog);
  if (found == States().end()) {
    return;
  }
  // The record holds a bare handle, so the font must be deleted before erase destroys the last
  // copy of it.
  if (found->second->font != nullptr) {
    DeleteObject(found->second->font);
  }
  States().erase(found);
}

COLORREF DialogFace(HWND window) {
  const DialogState* state = FindDialogState(window);
  return state != nullptr ? state->face : controls::kFace;
}

BOOL RegisterDialogClass(const char* className, COLORREF face) {
  WNDCLASS windowClass;
  windowClass.style = CS_DBLCLKS;
  windowClass.lpfnWndProc = DialogClassProcedure;
  windowClass.lpszClassName = className;
  ClassFaces()[LowerCase(className)] = face;
  return RegisterClass(&windowClass);
}

COLORREF DialogClassFace(const char* className) {
  const auto found = ClassFaces().find(LowerCase(className));
  return found == ClassFaces().end() ? controls::kFace : found->second;
}

std::vector<ControlTraits> DescribeControls(const DialogState& state, std::vector<std::string>& texts) {
  std::vector<ControlTraits> traits;
  texts.assign(state.controls.size(), std::string());
  traits.reserve(state.controls.size());
  for (std::size_t i = 0; i < state.controls.size(); ++i) {
    HWND control = state.controls[i];
    const int length = GetWindowTextLength(control);
    // One byte more than the length leaves room for the terminator: a caption of 5 characters gets
    // 6 bytes, and the resize below cuts it back to 5. A failed copy ends as an empty text.
    texts[i].assign(static_cast<std::size_t>(length > 0 ? length : 0) + 1, '\0');
    const int copied = GetWindowText(control, texts[i].data(), static_cast<int>(texts[i].size()));
    texts[i].resize(static_cast<std::size_t>(copied > 0 ? copied : 0));
  }
  // A second pass, so that no text is resized after a trait has taken it.
  for (std::size_t i = 0; i < state.controls.size(); ++i) {
    HWND control = state.controls[i];
    ControlTraits traitsOf;
    traitsOf.id = static_cast<int>(GetWindowLong(control, GWL_ID));
    traitsOf.style = GetWindowLong(control, GWL_STYLE);
    // The style, not IsWindowVisible: a dialog that is not shown yet still has a focus order.
    traitsOf.visible = (traitsOf.style & WS_VISIBLE) != 0;
    traitsOf.enabled = IsWindowEnabled(control) != FALSE;
    traitsOf.dialogCode = SendMessage(control, WM_GETDLGCODE, 0, 0);
    traitsOf.text = texts[i];
    traits.push_back(traitsOf);
  }
  return traits;
}

int ControlIndex(const DialogState& state, HWND control) {
  for (HWND window = control; window != nullptr; window = GetParent(window)) {
    for (std::size_t i = 0; i < state.controls.size(); ++i) {
      if (state.controls[i] == window) {
        return static_cast<int>(i);
      }
    }
    // GetParent returns the owner of a popup window, so the climb stops at the first window that
    // is not a child. Otherwise a window of an owned popup could be credited to a control of the
    // owner.
    if ((GetWindowLong(window, GWL_STYLE) & WS_CHILD) == 0) {
      break;
    }
  }
  return -1;
}

}  // namespace win::dialog
