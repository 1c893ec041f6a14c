#pragma once
// The dialog manager: dialogs made from templates, keyboard navigation, modal
// loops, and the standard controls EDIT, LISTBOX, BUTTON and STATIC.
//
// Besides what is declared here, the dialog manager implements these functions
// of User.h: GetDlgItem, GetDlgCtrlID, SendDlgItemMessage, SetDlgItemText,
// GetDlgItemText, EndDialog and MessageBox (which shows the box installed
// behind ShowMessageBox).
//
// A dialog window belongs to a class whose window procedure hands every
// message it does not handle to DefDlgProc (the plain class "Dialog" of this
// platform, or the custom-control library's "bordlg"). DefDlgProc calls the
// dialog procedure first; a TRUE result means the message was handled.

#include <cstddef>

#include "platform/user/User.h"
#include "platform/user/controls/DialogTemplate.h"

namespace win {

// ---- dialog codes (WM_GETDLGCODE) --------------------------------------------------

inline constexpr LRESULT DLGC_WANTARROWS = 0x0001;
inline constexpr LRESULT DLGC_WANTTAB = 0x0002;
inline constexpr LRESULT DLGC_WANTALLKEYS = 0x0004;
inline constexpr LRESULT DLGC_HASSETSEL = 0x0008;
inline constexpr LRESULT DLGC_DEFPUSHBUTTON = 0x0010;
inline constexpr LRESULT DLGC_UNDEFPUSHBUTTON = 0x0020;
inline constexpr LRESULT DLGC_RADIOBUTTON = 0x0040;
inline constexpr LRESULT DLGC_WANTCHARS = 0x0080;
inline constexpr LRESULT DLGC_STATIC = 0x0100;
inline constexpr LRESULT DLGC_BUTTON = 0x2000;

// Sent to a dialog: DM_GETDEFID answers MAKELONG(default id, DC_HASDEFID);
// DM_SETDEFID (wParam: the id) makes another button the default.
inline constexpr UINT DM_GETDEFID = WM_USER + 0;
inline constexpr UINT DM_SETDEFID = WM_USER + 1;
inline constexpr WORD DC_HASDEFID = 0x534B;

// Sent to the owner of a modal dialog whenever its loop has no message left
// (wParam MSGF_DIALOGBOX, lParam the dialog), before it waits for the next one.
inline constexpr UINT WM_ENTERIDLE = 0x0121;
inline constexpr WPARAM MSGF_DIALOGBOX = 0;

// The plain dialog class of the platform.
inline constexpr const char* DIALOG_CLASS = "Dialog";

// ---- making dialogs ----------------------------------------------------------------

// The program's templates are found by name through this function, as a
// resource is found through the program's instance. The program installs it
// once at start; without it, named templates are not found.
using DialogTemplateFinder = const DialogTemplate* (*)(const char* name);
void SetDialogTemplateFinder(DialogTemplateFinder finder) noexcept;
[[nodiscard]] const DialogTemplate* FindDialogResource(const char* name);

// Registers the plain dialog class and the standard controls. Idempotent; the
// functions that make dialogs call it themselves.
void RegisterStandardControls();

// Makes the dialog window of `dialogTemplate` over `owner` (0 for none) with its
// controls, sends WM_SETFONT to each, then WM_INITDIALOG (lParam `initParam`) to
// the dialog procedure, and shows the dialog when its style has WS_VISIBLE.
// The focus goes to the first tab stop unless WM_INITDIALOG returned FALSE.
// The template's size is the client size; its place counts from the owner's
// client origin (from the screen's without an owner).
// Returns 0 when the template is null or the window cannot be made.
HWND CreateDialogIndirectParam(HINSTANCE instance, const DialogTemplate* dialogTemplate, HWND owner, DLGPROC procedure,
                               LPARAM initParam);
HWND CreateDialogParam(HINSTANCE instance, const char* templateName, HWND owner, DLGPROC procedure, LPARAM initParam);

// Runs the dialog modally: makes it, disables the owner, shows the dialog and
// dispatches messages until EndDialog. Messages for other windows go on being
// dispatched (the owner's timer keeps running); input for disabled windows is
// dropped. Afterwards the owner is enabled again and the dialog destroyed.
// Returns the EndDialog result, or -1 when the dialog could not be made. A
// WM_QUIT met meanwhile ends the dialog with IDCANCEL and is posted again.
int DialogBoxIndirectParam(HINSTANCE instance, const DialogTemplate* dialogTemplate, HWND owner, DLGPROC procedure,
                           LPARAM initParam);
int DialogBoxParam(HINSTANCE instance, const char* templateName, HWND owner, DLGPROC procedure, LPARAM initParam);

// Runs the modal loop for a dialog already made (CreateDialog...): the owner is
// disabled, the dialog shown, and messages dispatched until EndDialog. Returns
// the result; the dialog window is destroyed afterwards. -1 when `dialog` is
// not a dialog of this manager.
int RunModalDialog(HWND dialog);

// The number of modal loops running now, one inside the other.
[[nodiscard]] std::size_t ModalLoopDepth() noexcept;
// Ends every modal loop that runs inside the first `depth` ones, innermost
// first, as cancelled: each returns IDCANCEL once control is back in it, and
// message boxes are dismissed that way too. The loops outside them go on.
void EndModalLoopsFrom(std::size_t depth);

// EndDialog (User.h) ends the modal loop with `result`; a dialog that runs
// without one is hidden instead.

// The window procedure of dialogs: the dialog procedure first, then the
// dialog manager's own handling (WM_CLOSE as IDCANCEL, focus, default button).
LRESULT DefDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Handles the keyboard for a dialog (Tab, Shift+Tab, arrows within a group,
// mnemonics, Enter, Escape) when `message` is meant for the dialog or one of
// its controls. Returns TRUE when the message was handled (dispatched).
BOOL IsDialogMessage(HWND dialog, MSG* message);

// ---- dialog queries --------------------------------------------------------------

[[nodiscard]] BOOL IsDialog(HWND window);
// The name of the template the dialog was made from ("" when not a dialog).
[[nodiscard]] const char* DialogTemplateName(HWND dialog);
// The controls of a dialog, in template order.
[[nodiscard]] int DialogControlCount(HWND dialog);
[[nodiscard]] HWND DialogControl(HWND dialog, int index);
// A new font like the one dialogs without a font of their own use (the
// caller deletes it), and its base units: MAKELONG(average width, height).
[[nodiscard]] HFONT CreateSystemDialogFont();
[[nodiscard]] DWORD GetDialogBaseUnits();
// Converts dialog units to pixels with the dialog's font.
BOOL MapDialogRect(HWND dialog, RECT* rect);
// The next (or previous) control with WS_TABSTOP that is visible and enabled,
// wrapping around; `control` itself when it is the only one.
HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);
// The next (or previous) visible, enabled control of the group of `control`.
HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous);

BOOL CheckDlgButton(HWND dialog, int id, UINT check);
UINT IsDlgButtonChecked(HWND dialog, int id);

// ---- control messages and styles beyond User.h -------------------------------------

// EM_SETSEL takes MAKELONG(start, end) in lParam (16 bits each; an end of -1
// is the end of the text, a start of -1 removes the selection); EM_GETSEL
// answers MAKELONG(start, end). EM_LIMITTEXT takes the count in wParam.

// A button clicks itself: as a press and release of the mouse on it.
inline constexpr UINT BM_CLICK = WM_USER + 5;
inline constexpr UINT EM_GETLIMITTEXT = WM_USER + 37;
inline constexpr UINT LB_GETTOPINDEX = WM_USER + 15;
inline constexpr UINT LB_SETTOPINDEX = WM_USER + 24;
inline constexpr UINT LB_GETITEMHEIGHT = WM_USER + 34;
inline constexpr UINT BST_UNCHECKED = 0;
inline constexpr UINT BST_CHECKED = 1;
inline constexpr UINT BST_PUSHED = 4;
inline constexpr UINT BST_FOCUS = 8;
inline constexpr DWORD ES_RIGHT = 0x0002;
inline constexpr DWORD LBS_HASSTRINGS = 0x0040;
inline constexpr WORD EN_SETFOCUS = 0x0100;
inline constexpr WORD EN_KILLFOCUS = 0x0200;
inline constexpr WORD EN_UPDATE = 0x0400;
inline constexpr WORD EN_MAXTEXT = 0x0501;
inline constexpr WORD LBN_SETFOCUS = 4;
inline constexpr WORD LBN_KILLFOCUS = 5;

}  // namespace win
