#include "platform/kernel/MessageBoxHook.h"

#include <cstdio>

namespace win {

namespace {

int PrintMessageBox(HWND, const char* text, const char* caption, UINT) {
  std::fprintf(stderr, "%s: %s\n", caption != nullptr ? caption : "Error", text != nullptr ? text : "");
  return IDOK;
}

MessageBoxFunction installed = PrintMessageBox;

}  // namespace

MessageBoxFunction SetMessageBoxFunction(MessageBoxFunction function) noexcept {
  MessageBoxFunction before = installed;
  installed = function != nullptr ? function : PrintMessageBox;
  return before;
}

int ShowMessageBox(HWND owner, const char* text, const char* caption, UINT style) {
  return installed(owner, text, caption, style);
}

}  // namespace win
