// The look of list boxes: entries, the selection, the focus and the scroll bar.
#include <string>

#include "platform/gdi/Gdi.h"
#include "platform/user/controls/ControlPaint.h"
#include "platform/user/controls/ControlState.h"
#include "platform/user/controls/ListBoxWindow.h"

namespace win::controls {

namespace {

void PaintArrow(HDC dc, const RECT& box, bool up, bool enabled) {
  FillSolid(dc, box, kFace);
  Bevel(dc, box, kHighlight, kShadow, 1);
  const int centreX = (box.left + box.right) / 2;
  const int centreY = (box.top + box.bottom) / 2;
  for (int row = 0; row < 4; ++row) {
    // Row 0 is the tip and each further row is wider by a pixel on both sides. Up arrows grow
    // downwards from centreY - 2, down arrows grow upwards from centreY + 1, so both cover the
    // same four lines.
    const int y = up ? centreY - 2 + row : centreY + 1 - row;
    HorizontalLine(dc, centreX - row, centreX + row + 1, y, enabled ? kText : kShadow);
  }
}

void PaintScrollBar(HWND list, HDC dc, const ListBoxState& state) {
  const RECT area = ScrollArea(list);
  const dialog::ScrollMetrics metrics = Metrics(list, state);
  FillSolid(dc, area, RGB(224, 224, 224));
  // A disabled list takes no clicks, so neither arrow is drawn as one that scrolls.
  const bool enabled = IsWindowEnabled(list) != FALSE;
  // An arrow is greyed when the list cannot scroll further that way, here when the first entry is
  // already on top.
  PaintArrow(dc, RECT{area.left, area.top, area.right, area.top + metrics.arrowSize}, true,
             enabled && state.model.TopIndex() > 0);
  PaintArrow(dc, RECT{area.left, area.bottom - metrics.arrowSize, area.right, area.bottom}, false,
             enabled && state.model.TopIndex() < state.model.MaxTopIndex());
  const dialog::ThumbSpan thumb = dialog::Thumb(metrics);
  // The span is relative to the top of the scroll area; an empty one means there is no thumb to
  // draw.
  if (thumb.bottom > thumb.top) {
    const RECT box{area.left, area.top + thumb.top, area.right, area.top + thumb.bottom};
    FillSolid(dc, box, kFace);
    Bevel(dc, box, kHighlight, kShadow, 1);
  }
}

}  // namespace

void PaintListBox(HWND list, const ListBoxState& state) {
  PaintScope paint(list);
  HDC dc = paint.Dc();
  bool ownBorder = false;
  (void)InnerRect(list, &ownBorder);
  const bool enabled = IsWindowEnabled(list) != FALSE;
  // Covers everything, as nothing was erased before; the border and the rows go on top.
  FillSolid(dc, paint.Client(), kWindow);
  if (ownBorder) {
    FrameSolid(dc, paint.Client(), kFrame);
  }
  FontScope font(dc, state.font);
  const RECT area = EntryArea(list, state);
  const bool focused = HasFocus(list);
  SetBkMode(dc, TRANSPARENT);
  for (long index = state.model.TopIndex(); index < state.model.Count(); ++index) {
    // Rows are placed relative to the first one shown: with top index 3 and a height of 16, entry
    // 5 starts 32 pixels down.
    const int top = area.top + static_cast<int>(index - state.model.TopIndex()) * state.itemHeight;
    if (top >= area.bottom) {
      break;
    }
    // The last row may fit only in part, so its rectangle is cut at the area's bottom and the text
    // is clipped to it.
    const RECT row{area.left, top, area.right, std::min(top + state.itemHeight, area.bottom)};
    const bool selected = index == state.model.Selection();
    // A disabled list shows no selection bar; its selected entry is grey like the others.
    if (selected && enabled) {
      FillSolid(dc, row, kSelection);
    }
    SetTextColor(dc, !enabled ? kGrayText : (selected ? kSelectionText : kText));
    // The loop keeps the index below Count, so Item does not return nullptr here.
    const std::string& text = *state.model.Item(index);
    ExtTextOut(dc, row.left + 2, top, ETO_CLIPPED, &row, text.data(), static_cast<UINT>(text.size()), nullptr);
    // The focus shows on the selected entry, or on the first while none is.
    const long caret = state.model.Selection() >= 0 ? state.model.Selection() : 0;
    if (focused && index == caret) {
      FocusRectangle(dc, row, selected ? kSelectionText : kText);
    }
  }
  // Uses the same test that made EntryArea narrower, so the bar fills exactly the strip the rows
  // left free.
  if (ScrollBarShown(list, state)) {
    PaintScrollBar(list, dc, state);
  }
}

}  // namespace win::controls
