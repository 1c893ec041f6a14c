#pragma once
// The one road of every message box of the program. The kernel's run-time error
// box and the custom-control library's message box both end here. A backend
// installs the function that shows (or, headless, records) the box; without any
// backend the box is printed to standard error and answered with OK.

#include "platform/Types.h"

namespace win {

// Shows a box with the text, caption and style (MB_ flags) over `owner` (0 for
// none) and returns the identifier of the button that closed it (IDOK, ...).
using MessageBoxFunction = int (*)(HWND owner, const char* text, const char* caption, UINT style);

// Installs `function` (nullptr puts back the standard-error default); returns
// the function installed before.
MessageBoxFunction SetMessageBoxFunction(MessageBoxFunction function) noexcept;

// Shows the box through the installed function.
int ShowMessageBox(HWND owner, const char* text, const char* caption, UINT style);

inline constexpr UINT MB_OK = 0x0000;
inline constexpr UINT MB_OKCANCEL = 0x0001;
inline constexpr UINT MB_ICONHAND = 0x0010;
inline constexpr UINT MB_ICONSTOP = MB_ICONHAND;
inline constexpr UINT MB_ICONERROR = MB_ICONHAND;
inline constexpr UINT MB_ICONQUESTION = 0x0020;
inline constexpr UINT MB_ICONEXCLAMATION = 0x0030;
inline constexpr UINT MB_ICONASTERISK = 0x0040;
inline constexpr UINT MB_ICONINFORMATION = MB_ICONASTERISK;
inline constexpr UINT MB_SYSTEMMODAL = 0x1000;
inline constexpr UINT MB_TASKMODAL = 0x2000;

inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;

}  // namespace win
