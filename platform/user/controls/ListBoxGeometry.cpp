/*
 * Works out, from the window's style, its inner rectangle and the model, where entries and scroll
 * bar lie, so that painting and mouse handling agree on the same places.
 */
#include "platform/user/controls/ControlState.h"
#include "platform/user/controls/ListBoxWindow.h"

namespace win::controls {

DWORD StyleOf(HWND list) { return GetWindowLong(list, GWL_STYLE); }

bool Notifies(HWND list) { return (StyleOf(list) & LBS_NOTIFY) != 0; }

bool ScrollBarShown(HWND list, const ListBoxState& state) {
  return (StyleOf(list) & WS_VSCROLL) != 0 && state.model.CanScroll();
}

RECT EntryArea(HWND list, const ListBoxState& state) {
  RECT inner = InnerRect(list, nullptr);
  if (ScrollBarShown(list, state)) {
    inner.right -= kScrollWidth;
  }
  return inner;
}

RECT ScrollArea(HWND list) {
  RECT inner = InnerRect(list, nullptr);
  inner.left = inner.right - kScrollWidth;
  return inner;
}

dialog::ScrollMetrics Metrics(HWND list, const ListBoxState& state) {
  const RECT area = ScrollArea(list);
  dialog::ScrollMetrics metrics;
  metrics.height = area.bottom - area.top;
  // Halving keeps the two arrows from overlapping in a low list: at a height of 20 each gets 10
  // instead of 16.
  metrics.arrowSize = std::min(kScrollWidth, metrics.height / 2);
  metrics.total = state.model.Count();
  metrics.visible = state.model.VisibleRows();
  metrics.top = state.model.TopIndex();
  return metrics;
}

}  // namespace win::controls
