// The library's message box: a dialog made from a template laid out for its text.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/bwcc/Bwcc.h"
#include "platform/bwcc/BwccControls.h"
#include "platform/bwcc/MessageBoxLayout.h"
#include "platform/gdi/Gdi.h"
#include "platform/kernel/MessageBoxHook.h"
#include "platform/user/controls/ControlPaint.h"
#include "platform/user/controls/Dialog.h"
#include "platform/user/controls/DialogUnits.h"
#include "platform/user/controls/TextLayout.h"

namespace win::bwcc {

namespace {

// Icon and buttons share one style word: MB_OKCANCEL with MB_ICONHAND is 0x11, which splits into
// icon 0x10 and buttons 1.
constexpr UINT kIconMask = 0x00F0;
constexpr UINT kButtonsMask = 0x000F;

// The text's size in the dialog font, wrapped as the static text will wrap it.
POINT MeasureText(const std::string& text) {
  HFONT font = CreateSystemDialogFont();
  // The box does not exist yet, so the text is measured on a memory DC.
  HDC dc = CreateCompatibleDC(nullptr);
  POINT size{};
  {
    controls::FontScope scope(dc, font);
    const auto measure = [dc](std::string_view piece) { return controls::MeasureLine(dc, piece).x; };
    const std::vector<std::string_view> lines = dialog::WrapText(text, kMaxTextWidth, measure);
    for (const std::string_view line : lines) {
      // The widest line after wrapping sets the width, so a short message makes a narrow box.
      size.x = std::max(size.x, measure(line));
    }
    size.y = controls::LineHeight(dc) * static_cast<std::int32_t>(lines.size());
  }
  DeleteDC(dc);
  DeleteObject(font);
  return size;
}

BOOL BoxProcedure(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
  static_cast<void>(lParam);
  if (message != WM_COMMAND || HIWORD(wParam) != BN_CLICKED) {
    return FALSE;
  }
  const int id = LOWORD(wParam);
  // Looking for the button itself tells the two kinds of box apart, with no state passed in.
  const bool hasCancel = GetDlgItem(box, IDCANCEL) != nullptr;
  if (id == IDOK || id == IDCANCEL) {
    // A box without a Cancel button answers Escape with its only button.
    EndDialog(box, id == IDCANCEL && !hasCancel ? IDOK : id);
    return TRUE;
  }
  return FALSE;
}

// LayOutBox works in pixels but a template is in dialog units, so each rectangle is converted
// here. With a horizontal base of 8, 101 pixels are 50.5 units; even rounded down to 50, the added
// unit gives 51, or 102 pixels.
DialogItemTemplate Item(int id, const char* className, const char* text, const RECT& pixels, DWORD style,
                        dialog::BaseUnits units) {
  DialogItemTemplate item;
  item.id = id;
  item.className = className;
  item.text = text;
  item.x = static_cast<std::int16_t>(dialog::PixelsToDialogX(pixels.left, units));
  item.y = static_cast<std::int16_t>(dialog::PixelsToDialogY(pixels.top, units));
  // One unit more than measured, so that rounding never makes a line wrap again.
  item.cx = static_cast<std::int16_t>(dialog::PixelsToDialogX(pixels.right - pixels.left, units) + 1);
  item.cy = static_cast<std::int16_t>(dialog::PixelsToDialogY(pixels.bottom - pixels.top, units) + 1);
  item.style = style;
  return item;
}

// Needs the created window, because the outer size includes the caption and frame. A box 400 wide
// on a 1920 screen goes to 760.
void CentreOnScreen(HWND box) {
  RECT screen{};
  GetWindowRect(GetDesktopWindow(), &screen);
  RECT rect{};
  GetWindowRect(box, &rect);
  const int width = rect.right - rect.left;
  const int height = rect.bottom - rect.top;
  SetWindowPos(box, nullptr, (screen.right - screen.left - width) / 2, (screen.bottom - screen.top - height) / 2, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

// Works in a fixed order: register the classes, measure the text, lay out in pixels, build the
// template in dialog units, create the dialog, place it, then run it until a button ends it.
int MessageBox(HWND owner, const char* text, const char* caption, UINT style) {
  RegisterCustomControls();
  const std::string message = text != nullptr ? text : "";
  const UINT icon = style & kIconMask;
  const bool hasCancel = (style & kButtonsMask) == MB_OKCANCEL;
  const DWORD baseUnits = GetDialogBaseUnits();
  const dialog::BaseUnits units{LOWORD(baseUnits), HIWORD(baseUnits)};
  // A horizontal dialog unit is a quarter of the base width and a vertical one an eighth of the
  // base height.
  const POINT buttonSize{dialog::MulDivRounded(kButtonWidthUnits, units.x, 4),
                         dialog::MulDivRounded(kButtonHeightUnits, units.y, 8)};
  const BoxLayout layout = LayOutBox(MeasureText(message), icon != 0, hasCancel ? 2 : 1, buttonSize);

  std::vector<DialogItemTemplate> items;
  if (icon != 0) {
    // The icon value travels in the low bits of the control's style, where the icon's Paint reads
    // it back.
    items.push_back(Item(-1, kIconClass, "", layout.icon, WS_CHILD | WS_VISIBLE | icon, units));
  }
  // SS_NOPREFIX shows an ampersand in the message as it is, instead of underlining the next
  // letter.
  items.push_back(Item(-1, "BorStatic", message.c_str(), layout.text, WS_CHILD | WS_VISIBLE | SS_NOPREFIX, units));
  items.push_back(Item(IDOK, "BorBtn", "OK", layout.buttons[0],
                       WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON, units));
  if (hasCancel) {
    // Without WS_GROUP, Cancel stays in the group that OK starts. It is added after OK, so Tab
    // reaches OK first.
    items.push_back(Item(IDCANCEL, "BorBtn", "Cancel", layout.buttons[1], WS_CHILD | WS_VISIBLE | WS_TABSTOP, units));
  }
  DialogTemplate boxTemplate;
  boxTemplate.name = kMessageBoxTemplate;
  boxTemplate.className = "bordlg";
  boxTemplate.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
  boxTemplate.caption = caption != nullptr ? caption : "Error";
  boxTemplate.cx = static_cast<std::int16_t>(dialog::PixelsToDialogX(layout.client.x, units));
  boxTemplate.cy = static_cast<std::int16_t>(dialog::PixelsToDialogY(layout.client.y, units));
  boxTemplate.items = items;

  HWND topOwner = owner;
  // A child control cannot own a popup, so the search climbs to the first window that is not a
  // child; a null owner ends it at once.
  while (topOwner != nullptr && (GetWindowLong(topOwner, GWL_STYLE) & WS_CHILD) != 0) {
    topOwner = GetParent(topOwner);
  }
  HWND box = CreateDialogIndirectParam(nullptr, &boxTemplate, topOwner, BoxProcedure, 0);
  if (box == nullptr) {
    return 0;
  }
  // Placed, and made topmost if asked, before the modal loop starts.
  CentreOnScreen(box);
  if ((style & MB_SYSTEMMODAL) != 0) {
    SetWindowPos(box, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
  return RunModalDialog(box);
}

void InstallMessageBox() noexcept { SetMessageBoxFunction(MessageBox); }

// The name is compared only for dialogs, and by its characters rather than its address.
bool IsMessageBoxWindow(HWND window) {
  return IsDialog(window) != FALSE && std::string(DialogTemplateName(window)) == kMessageBoxTemplate;
}

}  // namespace win::bwcc
