#include "platform/access/ControlInput.h"

#include <utility>

#include "platform/user/LoopTasks.h"
#include "platform/user/User.h"
#include "platform/user/controls/Clipboard.h"

namespace a11y {

namespace {

void Select(win::HWND edit, std::int32_t start, std::int32_t end) {
  (void)win::SendMessage(
      edit, win::EM_SETSEL, 0,
      static_cast<win::LPARAM>(win::MAKELONG(static_cast<win::WORD>(start), static_cast<win::WORD>(end))));
}

// Runs `work` on the loop if `window` still exists then.
void Later(win::HWND window, std::function<void()> work) {
  win::user::RunOnLoop([window, work = std::move(work)] {
    if (win::IsWindow(window) != win::FALSE) work();
  });
}

}  // namespace

void PressLater(win::HWND control) {
  Later(control, [control] {
    (void)win::SendMessage(control, win::WM_KEYDOWN, win::VK_SPACE, 0);
    (void)win::SendMessage(control, win::WM_KEYUP, win::VK_SPACE, 0);
  });
}

void PressItemLater(AccessProvider* provider, win::HWND window, std::int32_t id) {
  Later(window, [provider, window, id] {
    if (IsProvider(provider)) (void)provider->Press(window, id);
  });
}

void TypeLater(win::HWND edit, std::int32_t start, std::int32_t end, std::string text) {
  Later(edit, [edit, start, end, text = std::move(text)] {
    Select(edit, start, end);
    if (end > start) {
      (void)win::SendMessage(edit, win::WM_KEYDOWN, win::VK_DELETE, 0);
      (void)win::SendMessage(edit, win::WM_KEYUP, win::VK_DELETE, 0);
    }
    for (char byte : text) {
      (void)win::SendMessage(edit, win::WM_CHAR, static_cast<win::WPARAM>(static_cast<unsigned char>(byte)), 0);
    }
  });
}

void SelectTextLater(win::HWND edit, std::int32_t start, std::int32_t end) {
  Later(edit, [edit, start, end] { Select(edit, start, end); });
}

void ClipboardLater(win::HWND edit, std::int32_t start, std::int32_t end, ClipboardAction action) {
  Later(edit, [edit, start, end, action] {
    Select(edit, start, end);
    const win::UINT message = action == ClipboardAction::Cut    ? win::WM_CUT
                              : action == ClipboardAction::Copy ? win::WM_COPY
                                                                : win::WM_PASTE;
    (void)win::SendMessage(edit, message, 0, 0);
  });
}

void ChooseLater(win::HWND list, std::int32_t index) {
  Later(list, [list, index] {
    (void)win::SendMessage(list, win::LB_SETCURSEL, static_cast<win::WPARAM>(index), 0);
    const win::HWND parent = win::GetParent(list);
    const int id = win::GetDlgCtrlID(list);
    (void)win::SendMessage(parent, win::WM_COMMAND,
                           static_cast<win::WPARAM>(win::MAKELONG(static_cast<win::WORD>(id), win::LBN_SELCHANGE)),
                           reinterpret_cast<win::LPARAM>(list));
  });
}

void FocusLater(win::HWND window) {
  Later(window, [window] { (void)win::SetFocus(window); });
}

}  // namespace a11y
