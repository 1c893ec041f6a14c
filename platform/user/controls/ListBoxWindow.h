#pragma once
// What the list box's window procedure and its painting share: the state of
// each list and the geometry of its entries and scroll bar.

#include "platform/user/User.h"
#include "platform/user/controls/ListBoxModel.h"
#include "platform/user/controls/ScrollBar.h"

namespace win::controls {

inline constexpr int kScrollWidth = 16;

struct ListBoxState {
  explicit ListBoxState(bool sorted) : model(sorted) {}
  dialog::ListBoxModel model;
  HFONT font = nullptr;
  int itemHeight = 16;
  bool selecting = false;  // the mouse is held on the entries
  bool draggingThumb = false;
  int thumbGrab = 0;  // where in the thumb the mouse took it
};

[[nodiscard]] DWORD StyleOf(HWND list);
[[nodiscard]] bool Notifies(HWND list);
// The scroll bar shows only while the list has more entries than rows.
[[nodiscard]] bool ScrollBarShown(HWND list, const ListBoxState& state);
// The entries' area and the scroll bar's, in client coordinates.
[[nodiscard]] RECT EntryArea(HWND list, const ListBoxState& state);
[[nodiscard]] RECT ScrollArea(HWND list);
[[nodiscard]] dialog::ScrollMetrics Metrics(HWND list, const ListBoxState& state);

void PaintListBox(HWND list, const ListBoxState& state);

}  // namespace win::controls
