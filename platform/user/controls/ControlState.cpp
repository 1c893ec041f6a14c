/*
 * Keeps one process-wide list of the live state tables, which join it when constructed and leave
 * it when destroyed, so that a single call can empty them all. The other functions hold no state:
 * they read the window's styles, rectangles, id and focus afresh on each call, and controls use
 * them to report to their parent and to find out where and how to draw.
 */
#include "platform/user/controls/ControlState.h"

#include <vector>

#include "platform/user/controls/ControlPaint.h"
#include "platform/user/controls/DialogRegistry.h"

namespace win::controls {

namespace {

std::vector<StateTable*>& Tables() {
  // Made on first use, so a table with static storage can register whatever the order of
  // initialisation. The list is complete before that table's constructor ends, and so is destroyed
  // after it.
  static std::vector<StateTable*> tables;
  return tables;
}

}  // namespace

StateTable::StateTable() { Tables().push_back(this); }

StateTable::~StateTable() { std::erase(Tables(), this); }

void ClearStateTables() noexcept {
  for (StateTable* table : Tables()) table->Clear();
}

void NotifyParent(HWND control, WORD code) {
  HWND parent = GetParent(control);
  if (parent == nullptr) {
    return;
  }
  SendMessage(parent, WM_COMMAND, MAKELONG(static_cast<WORD>(ControlId(control)), code),
              reinterpret_cast<LPARAM>(control));
}

int ControlId(HWND control) { return static_cast<int>(GetWindowLong(control, GWL_ID)); }

bool HasFocus(HWND window) { return window != nullptr && GetFocus() == window; }

RECT InnerRect(HWND control, bool* drawBorder) {
  RECT client{};
  GetClientRect(control, &client);
  RECT outer{};
  GetWindowRect(control, &outer);
  const bool wantsBorder = (GetWindowLong(control, GWL_STYLE) & WS_BORDER) != 0;
  // Widths alone decide: a window 100 wide with a client 98 wide already has its frame, while 100
  // and 100 leaves the border to the control.
  const bool frameDrawn = (outer.right - outer.left) > (client.right - client.left);
  const bool own = wantsBorder && !frameDrawn;
  if (drawBorder != nullptr) {
    *drawBorder = own;
  }
  if (own) {
    return RECT{client.left + 1, client.top + 1, client.right - 1, client.bottom - 1};
  }
  return client;
}

COLORREF ParentFace(HWND control) { return dialog::DialogFace(GetParent(control)); }

long IndexParam(WPARAM wParam) noexcept {
  const auto value = static_cast<std::intptr_t>(wParam);
  // Without the second test a 16-bit -1 would come out as 65535.
  if (value == -1 || wParam == 0xFFFF) {
    return -1;
  }
  return static_cast<long>(value);
}

}  // namespace win::controls
