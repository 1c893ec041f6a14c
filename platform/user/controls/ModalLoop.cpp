// Modal dialogs: a nested message loop that runs until EndDialog.
#include "platform/user/controls/Dialog.h"
#include "platform/user/controls/DialogFocus.h"
#include "platform/user/controls/DialogRegistry.h"

#include <vector>

namespace win {

namespace {

bool IsInput(UINT message) noexcept {
  return (message >= WM_KEYDOWN && message <= WM_SYSCHAR + 1) || (message >= WM_MOUSEMOVE && message <= WM_RBUTTONUP);
}

// Input for a window whose top-level window (or itself) is disabled goes
// nowhere: that is how the owner of a modal dialog ignores the mouse and the
// keyboard while its timers go on.
bool MeantForDisabledWindow(HWND window) {
  for (HWND current = window; current != nullptr; current = GetParent(current)) {
    if (IsWindowEnabled(current) == FALSE) {
      return true;
    }
    if ((GetWindowLong(current, GWL_STYLE) & WS_CHILD) == 0) {
      return false;
    }
  }
  return false;
}

bool Running(HWND dialog) {
  const dialog::DialogState* state = dialog::FindDialogState(dialog);
  return state != nullptr && !state->ended;
}

// The dialogs whose modal loops run now, outermost first.
std::vector<HWND>& RunningLoops() {
  static std::vector<HWND> loops;
  return loops;
}

bool FocusInside(HWND dialog) {
  const dialog::DialogState* state = dialog::FindDialogState(dialog);
  HWND focus = GetFocus();
  return state != nullptr && focus != nullptr && (focus == dialog || dialog::ControlIndex(*state, focus) >= 0);
}

}  // namespace

BOOL EndDialog(HWND dialog, int result) {
  dialog::DialogState* state = dialog::FindDialogState(dialog);
  if (state == nullptr) {
    return FALSE;
  }
  state->ended = true;
  state->result = result;
  // A dialog without a modal loop is only hidden; its maker destroys it.
  if (!state->modal) {
    ShowWindow(dialog, SW_HIDE);
  }
  return TRUE;
}

int RunModalDialog(HWND dialog) {
  dialog::DialogState* state = dialog::FindDialogState(dialog);
  if (state == nullptr) {
    return -1;
  }
  state->modal = true;
  HWND owner = state->owner;
  const bool ownerWasEnabled = owner != nullptr && IsWindow(owner) != FALSE && IsWindowEnabled(owner) != FALSE;
  if (ownerWasEnabled) {
    EnableWindow(owner, FALSE);
  }
  if (Running(dialog)) {
    ShowWindow(dialog, SW_SHOW);
    if (!FocusInside(dialog)) {
      dialog::RestoreFocus(dialog);
    }
  }
  bool quit = false;
  int quitCode = 0;
  MSG message;
  RunningLoops().push_back(dialog);
  while (Running(dialog)) {
    if (PeekMessage(&message, nullptr, 0, 0, PM_NOREMOVE) == FALSE && owner != nullptr) {
      SendMessage(owner, WM_ENTERIDLE, MSGF_DIALOGBOX, reinterpret_cast<LPARAM>(dialog));
      if (!Running(dialog)) {
        break;
      }
    }
    if (GetMessage(&message, nullptr, 0, 0) == FALSE) {
      quit = true;
      quitCode = static_cast<int>(message.wParam);
      break;
    }
    if (IsInput(message.message) && MeantForDisabledWindow(message.hwnd)) {
      continue;
    }
    if (IsDialogMessage(dialog, &message) == FALSE) {
      TranslateMessage(&message);
      DispatchMessage(&message);
    }
    dialog::RememberFocus(dialog);
  }
  // Loops end innermost first, so this one is the last entry.
  RunningLoops().pop_back();
  state = dialog::FindDialogState(dialog);
  const int result = quit || state == nullptr ? IDCANCEL : state->result;
  // The owner is enabled before the dialog goes, so that it becomes the
  // active window again.
  if (ownerWasEnabled && IsWindow(owner) != FALSE) {
    EnableWindow(owner, TRUE);
  }
  if (IsWindow(dialog) != FALSE) {
    DestroyWindow(dialog);
  }
  if (quit) {
    PostQuitMessage(quitCode);
  }
  return result;
}

std::size_t ModalLoopDepth() noexcept { return RunningLoops().size(); }

void dialog::ForgetModalLoops() noexcept { RunningLoops().clear(); }

void EndModalLoopsFrom(std::size_t depth) {
  const std::vector<HWND> loops = RunningLoops();
  for (std::size_t index = loops.size(); index > depth; --index) {
    if (Running(loops[index - 1])) {
      EndDialog(loops[index - 1], IDCANCEL);
    }
  }
}

int DialogBoxIndirectParam(HINSTANCE instance, const DialogTemplate* dialogTemplate, HWND owner, DLGPROC procedure,
                           LPARAM initParam) {
  HWND dialog = CreateDialogIndirectParam(instance, dialogTemplate, owner, procedure, initParam);
  if (dialog == nullptr) {
    return -1;
  }
  return RunModalDialog(dialog);
}

int DialogBoxParam(HINSTANCE instance, const char* templateName, HWND owner, DLGPROC procedure, LPARAM initParam) {
  return DialogBoxIndirectParam(instance, FindDialogResource(templateName), owner, procedure, initParam);
}

}  // namespace win
