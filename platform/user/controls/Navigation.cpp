#include "platform/user/controls/Navigation.h"

#include <cctype>

#include "platform/user/User.h"
#include "platform/user/controls/Dialog.h"

namespace win::dialog {

namespace {

int Count(const std::vector<ControlTraits>& controls) noexcept { return static_cast<int>(controls.size()); }

bool IsTabStop(const ControlTraits& control) noexcept {
  return (control.style & WS_TABSTOP) != 0 && CanTakeFocus(control);
}

bool IsStatic(const ControlTraits& control) noexcept { return (control.dialogCode & DLGC_STATIC) != 0; }

bool IsPushButton(const ControlTraits& control) noexcept {
  return (control.dialogCode & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0;
}

int GroupStart(const std::vector<ControlTraits>& controls, int index) noexcept {
  while (index > 0 && (controls[static_cast<std::size_t>(index)].style & WS_GROUP) == 0) {
    --index;
  }
  return index;
}

int GroupEnd(const std::vector<ControlTraits>& controls, int index) noexcept {
  int end = index + 1;
  while (end < Count(controls) && (controls[static_cast<std::size_t>(end)].style & WS_GROUP) == 0) {
    ++end;
  }
  return end;
}

}  // namespace

bool CanTakeFocus(const ControlTraits& control) noexcept { return control.visible && control.enabled; }

int NextTabStop(const std::vector<ControlTraits>& controls, int current, bool backward) noexcept {
  const int count = Count(controls);
  if (count == 0) {
    return -1;
  }
  const int step = backward ? count - 1 : 1;
  int start = current;
  if (current < 0 || current >= count) {
    start = backward ? 0 : count - 1;
  }
  for (int offset = 1; offset <= count; ++offset) {
    const int index = (start + offset * step) % count;
    if (IsTabStop(controls[static_cast<std::size_t>(index)])) {
      return index;
    }
  }
  return -1;
}

int FirstFocus(const std::vector<ControlTraits>& controls) noexcept {
  const int tabStop = NextTabStop(controls, -1, false);
  if (tabStop >= 0) {
    return tabStop;
  }
  for (int index = 0; index < Count(controls); ++index) {
    const ControlTraits& control = controls[static_cast<std::size_t>(index)];
    if (CanTakeFocus(control) && !IsStatic(control)) {
      return index;
    }
  }
  return -1;
}

int NextInGroup(const std::vector<ControlTraits>& controls, int current, bool backward) noexcept {
  if (current < 0 || current >= Count(controls)) {
    return -1;
  }
  const int first = GroupStart(controls, current);
  const int size = GroupEnd(controls, current) - first;
  for (int offset = 1; offset < size; ++offset) {
    const int step = backward ? size - offset : offset;
    const int index = first + (current - first + step) % size;
    const ControlTraits& control = controls[static_cast<std::size_t>(index)];
    if (CanTakeFocus(control) && !IsStatic(control)) {
      return index;
    }
  }
  return current;
}

char MnemonicOf(std::string_view text) noexcept {
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != '&') {
      continue;
    }
    if (text[i + 1] == '&') {
      ++i;
      continue;
    }
    return static_cast<char>(std::tolower(static_cast<unsigned char>(text[i + 1])));
  }
  return 0;
}

int FindMnemonicTarget(const std::vector<ControlTraits>& controls, int current, char key) noexcept {
  const int count = Count(controls);
  const char wanted = static_cast<char>(std::tolower(static_cast<unsigned char>(key)));
  if (count == 0 || wanted == 0) {
    return -1;
  }
  const int start = current < 0 || current >= count ? count - 1 : current;
  for (int offset = 1; offset <= count; ++offset) {
    const int index = (start + offset) % count;
    const ControlTraits& control = controls[static_cast<std::size_t>(index)];
    // Only captions carry mnemonics: the text of an edit or a list is the user's.
    const bool captioned = IsStatic(control) || (control.dialogCode & DLGC_BUTTON) != 0;
    const bool noPrefix = IsStatic(control) && (control.style & SS_NOPREFIX) != 0;
    if (!captioned || noPrefix || !control.visible || MnemonicOf(control.text) != wanted) {
      continue;
    }
    if (!IsStatic(control)) {
      return control.enabled ? index : -1;
    }
    for (int next = index + 1; next < count; ++next) {
      const ControlTraits& follower = controls[static_cast<std::size_t>(next)];
      if (follower.visible && !IsStatic(follower)) {
        return follower.enabled ? next : -1;
      }
    }
    return -1;
  }
  return -1;
}

int EnterCommand(const std::vector<ControlTraits>& controls, int focus, int defaultId) noexcept {
  if (focus >= 0 && focus < Count(controls) && IsPushButton(controls[static_cast<std::size_t>(focus)])) {
    return controls[static_cast<std::size_t>(focus)].id;
  }
  return defaultId;
}

}  // namespace win::dialog
