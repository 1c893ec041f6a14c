#pragma once
// The custom-control library: the dialog class "bordlg", the controls
// BorShade, BorCheck, BorStatic and BorBtn, and its message box, in a
// chiselled grey look of this platform's own.

#include "platform/Types.h"

namespace win::bwcc {

// Registers "bordlg" and the four control classes (and the standard controls
// with them). Idempotent. The program calls it once at start, before its
// first dialog; MessageBox calls it itself.
void RegisterCustomControls();

// The library's message box: `text` (line feeds break lines, long lines wrap)
// with the icon of `style` (MB_ICONHAND, MB_ICONQUESTION, MB_ICONEXCLAMATION,
// MB_ICONASTERISK) and an OK button (OK and Cancel for MB_OKCANCEL), modal over
// `owner` (0 for none), centred on the screen. A null caption shows "Error".
// OK, Enter and Escape close it; Escape answers IDCANCEL when the box has a
// Cancel button, IDOK otherwise. Returns the id of the button, or 0 when the
// box could not be made.
int MessageBox(HWND owner, const char* text, const char* caption, UINT style);

// Makes MessageBox the function behind win::ShowMessageBox, so that every box
// of the program is this one. (The headless backend records boxes in its own
// function and shows them through a presenter: give it MessageBox instead.)
void InstallMessageBox() noexcept;

// The template name of the message box's dialog (see DialogTemplateName).
inline constexpr const char* kMessageBoxTemplate = "messagebox";

// True when `window` is one of this library's message boxes.
[[nodiscard]] bool IsMessageBoxWindow(HWND window);

// BorShade styles (the low word of the control's style).
inline constexpr DWORD kShadeGroup = 0x0001;           // recessed group frame
inline constexpr DWORD kShadeHorizontalDip = 0x0002;   // recessed horizontal line
inline constexpr DWORD kShadeVerticalDip = 0x0003;     // recessed vertical line
inline constexpr DWORD kShadeHorizontalBump = 0x0004;  // raised horizontal line
inline constexpr DWORD kShadeVerticalBump = 0x0005;    // raised vertical line
inline constexpr DWORD kShadeCaption = 0x8000;         // the group shows its caption

}  // namespace win::bwcc
