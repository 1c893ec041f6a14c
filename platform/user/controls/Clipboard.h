#pragma once
// The text clipboard that edit controls cut, copy and paste through. Texts are
// Windows-1252 bytes. A desktop backend installs hooks to the desktop's
// clipboard (converting at its edge); without them the clipboard is the
// program's own.

#include <string>
#include <string_view>

#include "platform/Types.h"

namespace win {

struct ClipboardHooks {
  std::string (*get)() = nullptr;
  void (*set)(std::string_view text) = nullptr;
};

// Installs `hooks` (both null: the program's own clipboard again).
void SetClipboardHooks(ClipboardHooks hooks) noexcept;
[[nodiscard]] std::string GetClipboardText();
void SetClipboardText(std::string_view text);

inline constexpr UINT WM_CUT = 0x0300;
inline constexpr UINT WM_COPY = 0x0301;
inline constexpr UINT WM_PASTE = 0x0302;
inline constexpr UINT WM_CLEAR = 0x0303;

}  // namespace win
