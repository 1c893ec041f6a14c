#pragma once
// The keyboard decisions of a dialog, as pure functions over a description of
// its controls in template order: where Tab, Shift+Tab and the arrows move the
// focus, which control a mnemonic reaches, and what Enter and Escape command.

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/Types.h"

namespace win::dialog {

struct ControlTraits {
  int id = 0;
  DWORD style = 0;
  bool visible = true;
  bool enabled = true;
  LRESULT dialogCode = 0;  // the control's answer to WM_GETDLGCODE
  std::string_view text;   // its caption, for mnemonics
};

// A control the keyboard can move to: visible and enabled.
[[nodiscard]] bool CanTakeFocus(const ControlTraits& control) noexcept;

// The index of the next control with WS_TABSTOP that can take the focus,
// searching forward (or backward) from `current` and wrapping around; `current`
// itself when no other qualifies, -1 when none does. `current` -1 starts
// before the first (after the last) control.
[[nodiscard]] int NextTabStop(const std::vector<ControlTraits>& controls, int current, bool backward) noexcept;

// The first control a dialog gives the focus to: the first tab stop, else the
// first focusable control that is not a static text, else -1.
[[nodiscard]] int FirstFocus(const std::vector<ControlTraits>& controls) noexcept;

// The next (previous) focusable control within the group of `current`: a group
// starts at a control with WS_GROUP and runs up to the next one; the search
// wraps within the group. `current` when no other qualifies.
[[nodiscard]] int NextInGroup(const std::vector<ControlTraits>& controls, int current, bool backward) noexcept;

// The mnemonic character of a caption, lower-cased: the character after a
// single "&" ("&&" stands for "&" itself). 0 when there is none.
[[nodiscard]] char MnemonicOf(std::string_view text) noexcept;

// The control that typing `key` (with Alt, or alone on a control that wants no
// characters) reaches: the next control after `current` in template order,
// wrapping, whose caption has that mnemonic. A static text or group frame
// passes the focus on to the next visible control after it that is not static
// itself, when that one is enabled. Controls whose style has SS_NOPREFIX (statics) have no
// mnemonic, and neither do controls other than statics and buttons (an
// edit's text is the user's). -1 when none matches.
[[nodiscard]] int FindMnemonicTarget(const std::vector<ControlTraits>& controls, int current, char key) noexcept;

// What Enter commands: the focused control's own id when it is a push button,
// otherwise the dialog's default id (IDOK unless changed).
[[nodiscard]] int EnterCommand(const std::vector<ControlTraits>& controls, int focus, int defaultId) noexcept;

}  // namespace win::dialog
