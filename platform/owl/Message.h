#pragma once
// A window message as the framework hands it to a handler.

#include <cstdint>

#include "platform/Types.h"

namespace owl {

struct TMessage {
  win::HWND receiver = nullptr;
  win::UINT message = 0;
  win::WPARAM wParam = 0;
  win::LPARAM lParam = 0;
  // What the window procedure answers; handlers set it when it matters.
  win::LRESULT result = 0;
  // Set by a dialog's default handling: nothing took the message, so the
  // dialog manager's own handling applies.
  bool unhandled = false;

  // The mouse position of a mouse message: signed 16-bit client coordinates,
  // x in the low word and y in the high word of lParam.
  [[nodiscard]] std::int16_t X() const noexcept {
    return static_cast<std::int16_t>(win::LOWORD(static_cast<std::uintptr_t>(lParam)));
  }
  [[nodiscard]] std::int16_t Y() const noexcept {
    return static_cast<std::int16_t>(win::HIWORD(static_cast<std::uintptr_t>(lParam)));
  }
  // WM_COMMAND: the control id and the notification code.
  [[nodiscard]] int Id() const noexcept { return static_cast<int>(win::LOWORD(wParam)); }
  [[nodiscard]] win::WORD Code() const noexcept { return win::HIWORD(wParam); }
};

}  // namespace owl
