// The keyboard of dialogs: Tab, Shift+Tab, arrows within a group, mnemonics,
// Enter and Escape.
#include <string>

#include "platform/user/controls/Dialog.h"
#include "platform/user/controls/DialogFocus.h"
#include "platform/user/controls/DialogRegistry.h"
#include "platform/user/controls/Navigation.h"

namespace win {

namespace dialog {

// The focus moves first, so its notifications have run before the text is selected. The state is
// looked up only after these messages, since their handlers may have destroyed the dialog.
void FocusControl(HWND dialog, HWND control) {
  SetFocus(control);
  if ((SendMessage(control, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) != 0) {
    // Start 0 and end 0xFFFF, the 16-bit -1 that stands for the end of the text, select
    // everything.
    SendMessage(control, EM_SETSEL, 0, static_cast<LPARAM>(MAKELONG(0, 0xFFFF)));
  }
  if (DialogState* state = FindDialogState(dialog)) {
    state->lastFocus = control;
  }
}

// A focus outside the dialog's controls leaves the earlier memory in place, so RestoreFocus can
// still return to it.
void RememberFocus(HWND dialog) {
  DialogState* state = FindDialogState(dialog);
  HWND focus = GetFocus();
  if (state != nullptr && focus != nullptr && ControlIndex(*state, focus) >= 0) {
    state->lastFocus = state->controls[static_cast<std::size_t>(ControlIndex(*state, focus))];
  }
}

// Unlike FocusControl, this leaves the selection of an edit control alone, so coming back to the
// dialog does not disturb what the user had marked.
void RestoreFocus(HWND dialog) {
  DialogState* state = FindDialogState(dialog);
  if (state == nullptr) {
    return;
  }
  HWND target = state->lastFocus;
  std::vector<std::string> texts;
  const std::vector<ControlTraits> traits = DescribeControls(*state, texts);
  const int remembered = target != nullptr ? ControlIndex(*state, target) : -1;
  // The remembered control counts only while it is still listed and can take the focus; otherwise
  // the first that can replaces it. When there is none, neither the focus nor the memory changes.
  if (remembered < 0 || !CanTakeFocus(traits[static_cast<std::size_t>(remembered)])) {
    const int first = FirstFocus(traits);
    target = first >= 0 ? state->controls[static_cast<std::size_t>(first)] : nullptr;
  }
  if (target != nullptr) {
    SetFocus(target);
    state->lastFocus = target;
  }
}

}  // namespace dialog

namespace {

// Climbs the parents from `window`. The climb ends at the first window without WS_CHILD, because
// GetParent of such a window gives its owner: without that stop, keys for a dialog owned by this
// one would be taken as this one's. The comparison comes first, so the dialog itself belongs.
bool BelongsTo(HWND dialog, HWND window) {
  for (HWND current = window; current != nullptr; current = GetParent(current)) {
    if (current == dialog) {
      return true;
    }
    if ((GetWindowLong(current, GWL_STYLE) & WS_CHILD) == 0) {
      return false;
    }
  }
  return false;
}

// The command of a button the keyboard presses; a greyed button does nothing.
void Command(HWND dialog, int id) {
  // An id without a control is still sent, with a null lParam, so Escape cancels a dialog that has
  // no Cancel button.
  HWND button = GetDlgItem(dialog, id);
  if (button != nullptr && IsWindowEnabled(button) == FALSE) {
    return;
  }
  SendMessage(dialog, WM_COMMAND, MAKELONG(static_cast<WORD>(id), BN_CLICKED), reinterpret_cast<LPARAM>(button));
}

// Moves to the control a mnemonic names: buttons are clicked, others focused.
bool Mnemonic(HWND dialog, dialog::DialogState& state, HWND focus, char key) {
  std::vector<std::string> texts;
  const std::vector<dialog::ControlTraits> traits = dialog::DescribeControls(state, texts);
  const int target = dialog::FindMnemonicTarget(traits, dialog::ControlIndex(state, focus), key);
  // False leaves the character unhandled, and IsDialogMessage then returns FALSE for the caller to
  // dispatch it.
  if (target < 0) {
    return false;
  }
  HWND control = state.controls[static_cast<std::size_t>(target)];
  dialog::FocusControl(dialog, control);
  if ((traits[static_cast<std::size_t>(target)].dialogCode & DLGC_BUTTON) != 0) {
    // The click comes last because its command may end the dialog; `state` is not touched after
    // it.
    SendMessage(control, BM_CLICK, 0, 0);
  }
  return true;
}

// Asks by message, so the dialog procedure is heard before the stored id. An answer without the
// DC_HASDEFID mark, such as a bare TRUE with its high word 0, falls back to IDOK. The signed cast
// restores negative ids: 0xFFFF becomes -1.
int DefaultId(HWND dialog) {
  const auto answer = static_cast<std::uintptr_t>(SendMessage(dialog, DM_GETDEFID, 0, 0));
  return HIWORD(answer) == DC_HASDEFID ? static_cast<std::int16_t>(LOWORD(answer)) : IDOK;
}

// True means the key is used up; false lets it go on to the control. `code` is the control's own
// WM_GETDLGCODE answer, by which it can keep Tab, the arrows or all keys for itself.
bool Key(HWND dialog, dialog::DialogState& state, const MSG& message, LRESULT code) {
  std::vector<std::string> texts;
  const std::vector<dialog::ControlTraits> traits = dialog::DescribeControls(state, texts);
  const int current = dialog::ControlIndex(state, message.hwnd);
  const auto moveTo = [&](int index) {
    // Having nowhere to go still counts as handled, so the key does not reach the control.
    if (index >= 0) {
      dialog::FocusControl(dialog, state.controls[static_cast<std::size_t>(index)]);
    }
    return true;
  };
  switch (static_cast<int>(message.wParam)) {
    case VK_TAB:
      if ((code & (DLGC_WANTTAB | DLGC_WANTALLKEYS)) != 0) {
        return false;
      }
      // A negative key state has its high bit set, which means Shift is down.
      return moveTo(dialog::NextTabStop(traits, current, GetKeyState(VK_SHIFT) < 0));
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN: {
      // With the focus on no listed control there is no group to move in. Tab needs no such test:
      // it hands the -1 on to NextTabStop.
      if ((code & (DLGC_WANTARROWS | DLGC_WANTALLKEYS)) != 0 || current < 0) {
        return false;
      }
      const bool backward = message.wParam == VK_LEFT || message.wParam == VK_UP;
      return moveTo(dialog::NextInGroup(traits, current, backward));
    }
    case VK_RETURN:
      if ((code & DLGC_WANTALLKEYS) != 0) {
        return false;
      }
      Command(dialog, dialog::EnterCommand(traits, current, DefaultId(dialog)));
      return true;
    case VK_ESCAPE:
      if ((code & DLGC_WANTALLKEYS) != 0) {
        return false;
      }
      Command(dialog, IDCANCEL);
      return true;
    default:
      return false;
  }
}

// Tab (0x09), Enter (0x0D) and Escape (0x1B) fall below the limit; the space (0x20) does not.
bool IsControlCharacter(WPARAM c) noexcept { return (c & 0xFF) < 0x20; }

}  // namespace

BOOL IsDialogMessage(HWND dialog, MSG* message) {
  dialog::DialogState* state = dialog::FindDialogState(dialog);
  if (state == nullptr || message == nullptr || !BelongsTo(dialog, message->hwnd)) {
    return FALSE;
  }
  switch (message->message) {
    case WM_KEYDOWN: {
      // The message goes along in lParam, so a control can answer differently for each key.
      const LRESULT code =
          SendMessage(message->hwnd, WM_GETDLGCODE, message->wParam, reinterpret_cast<LPARAM>(message));
      return Key(dialog, *state, *message, code) ? TRUE : FALSE;
    }
    case WM_CHAR: {
      // The keys above arrive as characters too; they have been handled as keys.
      if (IsControlCharacter(message->wParam)) {
        return TRUE;
      }
      const LRESULT code = SendMessage(message->hwnd, WM_GETDLGCODE, message->wParam, 0);
      if ((code & (DLGC_WANTCHARS | DLGC_WANTALLKEYS)) != 0) {
        return FALSE;
      }
      return Mnemonic(dialog, *state, message->hwnd, static_cast<char>(message->wParam)) ? TRUE : FALSE;
    }
    // Alt with a letter skips the WM_GETDLGCODE question, so mnemonics work even from a control
    // that wants characters for itself.
    case WM_SYSCHAR:
      return Mnemonic(dialog, *state, message->hwnd, static_cast<char>(message->wParam)) ? TRUE : FALSE;
    default:
      return FALSE;
  }
}

// Uses the same search as the Tab key, so both agree on the order, but only reports the control
// and moves no focus.
HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
  dialog::DialogState* state = dialog::FindDialogState(dialog);
  if (state == nullptr) {
    return nullptr;
  }
  std::vector<std::string> texts;
  const int next = dialog::NextTabStop(dialog::DescribeControls(*state, texts), dialog::ControlIndex(*state, control),
                                       previous != FALSE);
  return next >= 0 ? state->controls[static_cast<std::size_t>(next)] : nullptr;
}

// The counterpart for the arrow keys, with the same search as they use.
HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous) {
  dialog::DialogState* state = dialog::FindDialogState(dialog);
  if (state == nullptr) {
    return nullptr;
  }
  std::vector<std::string> texts;
  const int next = dialog::NextInGroup(dialog::DescribeControls(*state, texts), dialog::ControlIndex(*state, control),
                                       previous != FALSE);
  return next >= 0 ? state->controls[static_cast<std::size_t>(next)] : nullptr;
}

}  // namespace win
