#pragma once
// The window manager of the platform: windows, messages, painting, timers,
// mouse capture, placement and the dialog manager, with the names and
// constants the player's code uses. Everything runs on the program's one thread.
//
// Every function accepts any handle value; an unknown or destroyed window gives
// the failure result and does nothing.

#include <cstdint>
#include <string>

#include "platform/Types.h"
#include "platform/kernel/MessageBoxHook.h"

namespace win {

// ---- messages --------------------------------------------------------------

inline constexpr UINT WM_NULL = 0x0000;
inline constexpr UINT WM_CREATE = 0x0001;
inline constexpr UINT WM_DESTROY = 0x0002;
inline constexpr UINT WM_MOVE = 0x0003;
inline constexpr UINT WM_SIZE = 0x0005;
inline constexpr UINT WM_ACTIVATE = 0x0006;
inline constexpr UINT WM_SETFOCUS = 0x0007;
inline constexpr UINT WM_KILLFOCUS = 0x0008;
inline constexpr UINT WM_ENABLE = 0x000A;
inline constexpr UINT WM_SETTEXT = 0x000C;
inline constexpr UINT WM_GETTEXT = 0x000D;
inline constexpr UINT WM_GETTEXTLENGTH = 0x000E;
inline constexpr UINT WM_PAINT = 0x000F;
inline constexpr UINT WM_CLOSE = 0x0010;
inline constexpr UINT WM_QUIT = 0x0012;
inline constexpr UINT WM_ERASEBKGND = 0x0014;
inline constexpr UINT WM_SHOWWINDOW = 0x0018;
inline constexpr UINT WM_SETFONT = 0x0030;
inline constexpr UINT WM_GETFONT = 0x0031;
inline constexpr UINT WM_NCDESTROY = 0x0082;
inline constexpr UINT WM_GETDLGCODE = 0x0087;
inline constexpr UINT WM_KEYDOWN = 0x0100;
inline constexpr UINT WM_KEYUP = 0x0101;
inline constexpr UINT WM_CHAR = 0x0102;
inline constexpr UINT WM_SYSKEYDOWN = 0x0104;
inline constexpr UINT WM_SYSKEYUP = 0x0105;
inline constexpr UINT WM_SYSCHAR = 0x0106;
inline constexpr UINT WM_INITDIALOG = 0x0110;
inline constexpr UINT WM_COMMAND = 0x0111;
inline constexpr UINT WM_SYSCOMMAND = 0x0112;
inline constexpr WPARAM SC_MINIMIZE = 0xF020;
inline constexpr WPARAM SC_CLOSE = 0xF060;
inline constexpr WPARAM SC_RESTORE = 0xF120;
inline constexpr UINT WM_TIMER = 0x0113;
inline constexpr UINT WM_VSCROLL = 0x0115;
inline constexpr UINT WM_MOUSEMOVE = 0x0200;
inline constexpr UINT WM_LBUTTONDOWN = 0x0201;
inline constexpr UINT WM_LBUTTONUP = 0x0202;
inline constexpr UINT WM_LBUTTONDBLCLK = 0x0203;
inline constexpr UINT WM_RBUTTONDOWN = 0x0204;
inline constexpr UINT WM_RBUTTONUP = 0x0205;
inline constexpr UINT WM_DROPFILES = 0x0233;
inline constexpr UINT WM_USER = 0x0400;

// WM_ACTIVATE's wParam.
inline constexpr WPARAM WA_INACTIVE = 0;
inline constexpr WPARAM WA_ACTIVE = 1;
inline constexpr WPARAM WA_CLICKACTIVE = 2;
// The wParam of mouse messages: the left button is down.
inline constexpr WPARAM MK_LBUTTON = 0x0001;
inline constexpr WPARAM MK_SHIFT = 0x0004;
inline constexpr WPARAM MK_CONTROL = 0x0008;

// ---- window styles -------------------------------------------------------------

inline constexpr DWORD WS_OVERLAPPED = 0x00000000;
inline constexpr DWORD WS_POPUP = 0x80000000;
inline constexpr DWORD WS_CHILD = 0x40000000;
inline constexpr DWORD WS_MINIMIZE = 0x20000000;
inline constexpr DWORD WS_VISIBLE = 0x10000000;
inline constexpr DWORD WS_DISABLED = 0x08000000;
inline constexpr DWORD WS_CAPTION = 0x00C00000;
inline constexpr DWORD WS_BORDER = 0x00800000;
inline constexpr DWORD WS_DLGFRAME = 0x00400000;
inline constexpr DWORD WS_VSCROLL = 0x00200000;
inline constexpr DWORD WS_HSCROLL = 0x00100000;
inline constexpr DWORD WS_SYSMENU = 0x00080000;
inline constexpr DWORD WS_THICKFRAME = 0x00040000;
inline constexpr DWORD WS_GROUP = 0x00020000;
inline constexpr DWORD WS_TABSTOP = 0x00010000;
inline constexpr DWORD DS_MODALFRAME = 0x00000080;

// ---- class styles, cursors, icons, colours ---------------------------------------

inline constexpr UINT CS_VREDRAW = 0x0001;
inline constexpr UINT CS_HREDRAW = 0x0002;
inline constexpr UINT CS_DBLCLKS = 0x0008;
inline constexpr int COLOR_WINDOW = 5;
inline constexpr int COLOR_BTNFACE = 15;

// ---- show commands, placement ----------------------------------------------------

inline constexpr int SW_HIDE = 0;
inline constexpr int SW_SHOWNORMAL = 1;
inline constexpr int SW_NORMAL = 1;
inline constexpr int SW_SHOWMINIMIZED = 2;
inline constexpr int SW_SHOW = 5;
inline constexpr int SW_MINIMIZE = 6;
inline constexpr int SW_RESTORE = 9;

inline constexpr int CW_USEDEFAULT = static_cast<int>(0x80000000u);

inline const HWND HWND_TOP = reinterpret_cast<HWND>(0);
inline const HWND HWND_BOTTOM = reinterpret_cast<HWND>(1);
inline const HWND HWND_TOPMOST = reinterpret_cast<HWND>(-1);
inline const HWND HWND_NOTOPMOST = reinterpret_cast<HWND>(-2);

inline constexpr UINT SWP_NOSIZE = 0x0001;
inline constexpr UINT SWP_NOMOVE = 0x0002;
inline constexpr UINT SWP_NOZORDER = 0x0004;
inline constexpr UINT SWP_NOREDRAW = 0x0008;
inline constexpr UINT SWP_NOACTIVATE = 0x0010;
inline constexpr UINT SWP_SHOWWINDOW = 0x0040;
inline constexpr UINT SWP_HIDEWINDOW = 0x0080;

// ---- beeps -------------------------------------------------------------------------

// MessageBeep types besides the MB_ICON* values of MessageBoxHook.h.
inline constexpr UINT MB_DEFAULT_BEEP = 0x0000;

// ---- structures ------------------------------------------------------------------

struct MSG {
  HWND hwnd = nullptr;
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  DWORD time = 0;
  POINT pt;
};

struct PAINTSTRUCT {
  HDC hdc = nullptr;
  BOOL fErase = FALSE;
  RECT rcPaint;
};

using WNDPROC = LRESULT (*)(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

struct WNDCLASS {
  UINT style = 0;
  WNDPROC lpfnWndProc = nullptr;
  HINSTANCE hInstance = nullptr;
  HICON hIcon = nullptr;
  HCURSOR hCursor = nullptr;
  HBRUSH hbrBackground = nullptr;
  const char* lpszMenuName = nullptr;
  const char* lpszClassName = nullptr;
};

// WM_CREATE's lParam points to this; lpCreateParams is CreateWindow's last argument.
struct CREATESTRUCT {
  void* lpCreateParams = nullptr;
  HINSTANCE hInstance = nullptr;
  HMENU hMenu = nullptr;
  HWND hwndParent = nullptr;
  int cy = 0;
  int cx = 0;
  int y = 0;
  int x = 0;
  DWORD style = 0;
  const char* lpszName = nullptr;
  const char* lpszClass = nullptr;
};

// ---- windows -------------------------------------------------------------------------
//
// A window with WS_CHILD lives inside its parent's client area and is clipped
// to it; any other window is top-level, and its `parent` argument names its
// owner: an owned window stays above its owner and goes when the owner goes.
// The platform draws the frames: WS_BORDER one pixel, WS_DLGFRAME (and a
// top-level DS_MODALFRAME) four, WS_CAPTION a caption bar with the caption.
// A window is at most 4096 pixels wide and high; larger sizes are cut to that.
// Child windows are kept in creation order, which is the order GetWindow walks
// them and the order in which they are drawn (later ones above earlier ones).

// The program's instance handle (there is one module).
HINSTANCE GetProgramInstance() noexcept;

// Class names are compared without regard to case; registering a name twice fails.
BOOL RegisterClass(const WNDCLASS* windowClass);
BOOL GetClassInfo(HINSTANCE instance, const char* className, WNDCLASS* windowClass);
HWND CreateWindow(const char* className, const char* caption, DWORD style, int x, int y, int width, int height,
                  HWND parent, HMENU menuOrId, HINSTANCE instance, void* createParam);
BOOL DestroyWindow(HWND window);
BOOL IsWindow(HWND window);
BOOL IsWindowVisible(HWND window);
// Files dropped on a top-level window that accepts them come to it as
// WM_DROPFILES, one message a file, whose wParam names the drop; DragQueryFile
// gives its path (as the desktop names it) and DragFinish forgets it, which
// DefWindowProc does for a window that does not. Windows accept none until told.
void DragAcceptFiles(HWND window, BOOL accept);
// The path of the file of drop `drop`; empty for a drop that is not known.
[[nodiscard]] std::string DragQueryFile(WPARAM drop);
void DragFinish(WPARAM drop);
BOOL IsWindowEnabled(HWND window);
BOOL IsIconic(HWND window);
HWND GetParent(HWND window);
HWND GetDesktopWindow();
BOOL ShowWindow(HWND window, int command);
BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags);
BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint);
BOOL GetWindowRect(HWND window, RECT* rect);
BOOL GetClientRect(HWND window, RECT* rect);
BOOL ClientToScreen(HWND window, POINT* point);
BOOL ScreenToClient(HWND window, POINT* point);
BOOL SetWindowText(HWND window, const char* text);
int GetWindowText(HWND window, char* buffer, int size);
int GetWindowTextLength(HWND window);
DWORD GetWindowLong(HWND window, int index);
DWORD SetWindowLong(HWND window, int index, DWORD value);
inline constexpr int GWL_STYLE = -16;
inline constexpr int GWL_ID = -12;
BOOL EnableWindow(HWND window, BOOL enable);
// With the program's instance: the icon resource registered under `name`
// (platform/user/Desktop.h), nullptr when none is. With no instance: the
// platform's icons (IDI_APPLICATION).
HICON LoadIcon(HINSTANCE instance, const char* name);
HCURSOR LoadCursor(HINSTANCE instance, const char* name);
inline const char* const IDI_APPLICATION = reinterpret_cast<const char*>(32512);
inline const char* const IDC_ARROW = reinterpret_cast<const char*>(32512);
BOOL IsChild(HWND parent, HWND window);
int GetClassName(HWND window, char* buffer, int size);
// Walks the windows: GW_CHILD the first child, GW_HWNDNEXT/GW_HWNDPREV the next
// or previous sibling (creation order for children, z-order from the top for
// top-level windows), GW_HWNDFIRST/GW_HWNDLAST the ends, GW_OWNER the owner.
HWND GetWindow(HWND window, UINT relation);
inline constexpr UINT GW_HWNDFIRST = 0;
inline constexpr UINT GW_HWNDLAST = 1;
inline constexpr UINT GW_HWNDNEXT = 2;
inline constexpr UINT GW_HWNDPREV = 3;
inline constexpr UINT GW_OWNER = 4;
inline constexpr UINT GW_CHILD = 5;
// The colours of COLOR_ indices, as COLORREF.
COLORREF GetSysColor(int index);
inline constexpr int COLOR_WINDOWTEXT = 8;
inline constexpr int COLOR_BTNSHADOW = 16;
inline constexpr int COLOR_BTNTEXT = 18;
inline constexpr int COLOR_BTNHIGHLIGHT = 20;
inline constexpr int COLOR_HIGHLIGHT = 13;
inline constexpr int COLOR_HIGHLIGHTTEXT = 14;
inline constexpr int COLOR_GRAYTEXT = 17;

// ---- messages and the loop --------------------------------------------------------

LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
BOOL PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);
// Waits for the next message (timers and input from the backend included);
// returns FALSE for WM_QUIT.
BOOL GetMessage(MSG* message, HWND window, UINT first, UINT last);
BOOL PeekMessage(MSG* message, HWND window, UINT first, UINT last, UINT remove);
inline constexpr UINT PM_NOREMOVE = 0;
inline constexpr UINT PM_REMOVE = 1;
// A nested loop (a modal dialog, a message box) that gets WM_QUIT ends and posts
// it again with PostQuitMessage(wParam), so that every loop around it ends too.
// TranslateMessage makes WM_CHAR of Backspace (8), Tab (9), Enter (13) and
// Escape (27) key presses and WM_SYSCHAR of Alt with a letter or digit; other
// typed text comes from the backend as WM_CHAR already.
BOOL TranslateMessage(const MSG* message);
LRESULT DispatchMessage(const MSG* message);
LRESULT DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// ---- painting ------------------------------------------------------------------------

// Adds `rect` (client coordinates; nullptr: the whole client area) to the
// window's update region. WM_PAINT is generated while the region is not empty.
BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase);
BOOL ValidateRect(HWND window, const RECT* rect);
BOOL UpdateWindow(HWND window);
// The context of BeginPaint is clipped to the update region, which it empties.
HDC BeginPaint(HWND window, PAINTSTRUCT* paint);
BOOL EndPaint(HWND window, const PAINTSTRUCT* paint);
HDC GetDC(HWND window);
int ReleaseDC(HWND window, HDC dc);

// ---- timers, input -------------------------------------------------------------------

using TIMERPROC = void (*)(HWND window, UINT message, UINT id, DWORD time);
// Returns the identifier (nonzero) or 0 when no timer can be made: the platform
// keeps at most 32 timers at a time, as the original platform's table did.
// A timer of a window is identified by the window and `id`; setting it again
// restarts it. Without a window the platform picks the identifier.
UINT SetTimer(HWND window, UINT id, UINT periodMs, TIMERPROC procedure);
BOOL KillTimer(HWND window, UINT id);
HWND SetCapture(HWND window);
void ReleaseCapture();
HWND GetCapture();
HWND SetFocus(HWND window);
HWND GetFocus();
HWND GetActiveWindow();
// Activates the top-level window of `window`, puts it above the program's
// other windows and asks the desktop to bring it in front of every program's
// windows (the user called for it from elsewhere, as MPRIS Raise does).
// FALSE for an unknown window.
BOOL SetForegroundWindow(HWND window);
void MessageBeep(UINT type);
DWORD GetTickCount();

// ---- keyboard ------------------------------------------------------------------------

// Virtual keys of WM_KEYDOWN/WM_SYSKEYDOWN (wParam). WM_CHAR and WM_SYSCHAR carry
// the typed Windows-1252 character instead; Alt with a letter gives WM_SYSCHAR.
inline constexpr int VK_BACK = 0x08;
inline constexpr int VK_TAB = 0x09;
inline constexpr int VK_RETURN = 0x0D;
inline constexpr int VK_SHIFT = 0x10;
inline constexpr int VK_CONTROL = 0x11;
inline constexpr int VK_MENU = 0x12;
inline constexpr int VK_ESCAPE = 0x1B;
inline constexpr int VK_SPACE = 0x20;
inline constexpr int VK_PRIOR = 0x21;
inline constexpr int VK_NEXT = 0x22;
inline constexpr int VK_END = 0x23;
inline constexpr int VK_HOME = 0x24;
inline constexpr int VK_LEFT = 0x25;
inline constexpr int VK_UP = 0x26;
inline constexpr int VK_RIGHT = 0x27;
inline constexpr int VK_DOWN = 0x28;
inline constexpr int VK_INSERT = 0x2D;
inline constexpr int VK_DELETE = 0x2E;
inline constexpr int VK_F1 = 0x70;  // VK_F1 + n - 1 for Fn, up to F12
inline constexpr int VK_MEDIA_NEXT_TRACK = 0xB0;
inline constexpr int VK_MEDIA_PREV_TRACK = 0xB1;
inline constexpr int VK_MEDIA_STOP = 0xB2;
inline constexpr int VK_MEDIA_PLAY_PAUSE = 0xB3;
inline constexpr int VK_OEM_COMMA = 0xBC;
inline constexpr int VK_OEM_PERIOD = 0xBE;

// The state of a key as of the input message being handled: negative (high
// bit set) while the key is down. The dialog manager reads VK_SHIFT for
// Shift+Tab and the edit control for Shift with the arrows.
std::int16_t GetKeyState(int virtualKey);

// ---- dialogs ---------------------------------------------------------------------------

using DLGPROC = BOOL (*)(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
HWND GetDlgItem(HWND dialog, int id);
int GetDlgCtrlID(HWND control);
LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam);
BOOL SetDlgItemText(HWND dialog, int id, const char* text);
UINT GetDlgItemText(HWND dialog, int id, char* buffer, int size);
BOOL EndDialog(HWND dialog, int result);
// The dialog manager: makes a dialog from the template `templateName` with
// `owner`, sends WM_INITDIALOG with `param` to `procedure`. DialogBoxParam runs
// it modally (the owner disabled meanwhile) and returns EndDialog's result, or
// -1 when the template is unknown; CreateDialogParam returns the window.
int DialogBoxParam(HINSTANCE instance, const char* templateName, HWND owner, DLGPROC procedure, LPARAM param);
HWND CreateDialogParam(HINSTANCE instance, const char* templateName, HWND owner, DLGPROC procedure, LPARAM param);
// Handles the dialog keys of `message` for `dialog`; TRUE when it took it.
BOOL IsDialogMessage(HWND dialog, MSG* message);
// The standard message box of the platform (the custom-control library's box
// goes through MessageBoxHook.h as well).
int MessageBox(HWND owner, const char* text, const char* caption, UINT style);

// ---- control messages and notifications -------------------------------------------

// Command notification codes: WM_COMMAND carries MAKELONG(id, code) in wParam
// and the control's window in lParam.
inline constexpr WORD BN_CLICKED = 0;
inline constexpr WORD EN_CHANGE = 0x0300;
inline constexpr WORD LBN_SELCHANGE = 1;
inline constexpr WORD LBN_DBLCLK = 2;

inline constexpr UINT EM_GETSEL = WM_USER + 0;
inline constexpr UINT EM_SETSEL = WM_USER + 1;
inline constexpr UINT EM_LIMITTEXT = WM_USER + 21;

inline constexpr UINT BM_GETCHECK = WM_USER + 0;
inline constexpr UINT BM_SETCHECK = WM_USER + 1;
inline constexpr UINT BM_GETSTATE = WM_USER + 2;
inline constexpr UINT BM_SETSTATE = WM_USER + 3;
inline constexpr UINT BM_SETSTYLE = WM_USER + 4;

inline constexpr UINT LB_ADDSTRING = WM_USER + 1;
inline constexpr UINT LB_INSERTSTRING = WM_USER + 2;
inline constexpr UINT LB_DELETESTRING = WM_USER + 3;
inline constexpr UINT LB_RESETCONTENT = WM_USER + 5;
inline constexpr UINT LB_SETCURSEL = WM_USER + 7;
inline constexpr UINT LB_GETCURSEL = WM_USER + 9;
inline constexpr UINT LB_GETTEXT = WM_USER + 10;
inline constexpr UINT LB_GETTEXTLEN = WM_USER + 11;
inline constexpr UINT LB_GETCOUNT = WM_USER + 12;
inline constexpr UINT LB_SELECTSTRING = WM_USER + 13;
inline constexpr UINT LB_FINDSTRING = WM_USER + 16;
inline constexpr LRESULT LB_OKAY = 0;
inline constexpr LRESULT LB_ERR = -1;
inline constexpr LRESULT LB_ERRSPACE = -2;

// Control styles.
inline constexpr DWORD ES_LEFT = 0x0000;
inline constexpr DWORD ES_AUTOHSCROLL = 0x0080;
inline constexpr DWORD BS_PUSHBUTTON = 0x0000;
inline constexpr DWORD BS_DEFPUSHBUTTON = 0x0001;
inline constexpr DWORD BS_CHECKBOX = 0x0002;
inline constexpr DWORD BS_AUTOCHECKBOX = 0x0003;
inline constexpr DWORD LBS_NOTIFY = 0x0001;
inline constexpr DWORD LBS_SORT = 0x0002;
inline constexpr DWORD LBS_NOINTEGRALHEIGHT = 0x0100;
inline constexpr DWORD SS_LEFT = 0x0000;
inline constexpr DWORD SS_CENTER = 0x0001;
inline constexpr DWORD SS_RIGHT = 0x0002;
inline constexpr DWORD SS_NOPREFIX = 0x0080;
// A picture in a static control: lParam is a bitmap, which the control owns
// from then on (the one it held before is deleted; 0 takes the picture away).
// While it holds one the control shows it centred in place of its text.
inline constexpr UINT STM_SETIMAGE = WM_USER + 2;
// The bitmap the static control shows, or 0.
inline constexpr UINT STM_GETIMAGE = WM_USER + 3;

// Message parameters of the mouse: signed 16-bit client coordinates.
constexpr LPARAM MAKELPARAM(int x, int y) noexcept {
  return static_cast<LPARAM>(MAKELONG(static_cast<WORD>(x), static_cast<WORD>(y)));
}

}  // namespace win
