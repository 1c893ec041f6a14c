#pragma once
// The window procedures of the library's controls.

#include "platform/user/User.h"

namespace win::bwcc {

[[nodiscard]] WNDPROC ShadeWindowProcedure() noexcept;
[[nodiscard]] WNDPROC BorButtonWindowProcedure() noexcept;
[[nodiscard]] WNDPROC BorCheckWindowProcedure() noexcept;
[[nodiscard]] WNDPROC IconWindowProcedure() noexcept;

// The kind of a BorShade style: one of the kShade values of Bwcc.h without
// the caption flag; anything else is drawn as a group frame.
[[nodiscard]] DWORD ShadeKind(DWORD style) noexcept;

// The private class of the message box's icon; its style is the MB_ICON value.
inline constexpr const char* kIconClass = "BorIcon";

}  // namespace win::bwcc
