#include "platform/user/controls/Clipboard.h"

namespace win {

namespace {

std::string& OwnText() {
  static std::string text;
  return text;
}

ClipboardHooks& Hooks() {
  static ClipboardHooks hooks;
  return hooks;
}

}  // namespace

void SetClipboardHooks(ClipboardHooks hooks) noexcept { Hooks() = hooks; }

std::string GetClipboardText() { return Hooks().get != nullptr ? Hooks().get() : OwnText(); }

void SetClipboardText(std::string_view text) {
  if (Hooks().set != nullptr) {
    Hooks().set(text);
  } else {
    OwnText().assign(text.begin(), text.end());
  }
}

}  // namespace win
