#pragma once
// The text clipboard that edit controls cut, copy and paste through: the
// backend's (Backend.h), which converts at its edge. Texts are Windows-1252
// bytes. Without a backend the clipboard is empty and keeps nothing.

#include <string>
#include <string_view>

#include "platform/Types.h"

namespace win {

[[nodiscard]] std::string GetClipboardText();
void SetClipboardText(std::string_view text);

inline constexpr UINT WM_CUT = 0x0300;
inline constexpr UINT WM_COPY = 0x0301;
inline constexpr UINT WM_PASTE = 0x0302;
inline constexpr UINT WM_CLEAR = 0x0303;

}  // namespace win
