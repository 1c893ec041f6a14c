// The standard look of buttons: grey push buttons with a bevel, and check
// boxes with a cross.
#include <algorithm>

#include "platform/user/controls/ControlPaint.h"
#include "platform/user/controls/Controls.h"
#include "platform/user/controls/Dialog.h"

namespace win::controls {

namespace {

void PaintCheckBox(const ButtonFace& face) {
  HDC dc = face.dc;
  FillSolid(dc, face.client, face.background);
  // The box is at most 13 pixels and shrinks with a lower client area. At a height of 20 it is 13
  // high and starts at row 3, half of the 7 left over.
  const int size = std::min(13, face.client.bottom - face.client.top);
  const int top = face.client.top + (face.client.bottom - face.client.top - size) / 2;
  const RECT box{face.client.left, top, face.client.left + size, top + size};
  FillSolid(dc, box, face.pushed || !face.enabled ? kFace : kWindow);
  FrameSolid(dc, box, kFrame);
  if (face.check == BST_CHECKED) {
    // A box of 13 takes 7 steps, covering columns 3 to 9 inside it; a box of 6 or less gets no
    // cross.
    for (int i = 0; i < size - 6; ++i) {
      // A cross from corner to corner, two pixels thick.
      FillSolid(dc, RECT{box.left + 3 + i, box.top + 3 + i, box.left + 4 + i, box.top + 5 + i},
                face.enabled ? kText : kGrayText);
      FillSolid(dc, RECT{box.right - 4 - i, box.top + 3 + i, box.right - 3 - i, box.top + 5 + i},
                face.enabled ? kText : kGrayText);
    }
  }
  const RECT textRect{box.right + 4, face.client.top, face.client.right, face.client.bottom};
  CaptionStyle caption;
  caption.centreVertically = true;
  caption.colour = face.enabled ? kText : kGrayText;
  // DrawCaption returns the area the text took, so the focus rectangle hugs the words instead of
  // the whole control.
  const RECT covered = DrawCaption(dc, textRect, face.text, caption);
  if (face.focused) {
    FocusRectangle(dc, RECT{covered.left - 1, covered.top, covered.right + 1, covered.bottom}, kText);
  }
}

void PaintPushButton(const ButtonFace& face) {
  HDC dc = face.dc;
  const RECT all = face.client;
  FillSolid(dc, all, kFace);
  FrameSolid(dc, all, kFrame);
  RECT inner{all.left + 1, all.top + 1, all.right - 1, all.bottom - 1};
  // The default look is a second dark frame inside the first, which moves the bevel and the text
  // area in by one more pixel.
  if (face.lookDefault) {
    FrameSolid(dc, inner, kFrame);
    inner = RECT{inner.left + 1, inner.top + 1, inner.right - 1, inner.bottom - 1};
  }
  if (face.pushed) {
    Bevel(dc, inner, kShadow, kFace, 1);
  } else {
    Bevel(dc, inner, kHighlight, kShadow, 2);
  }
  // A pressed button shifts its text one pixel right and down, and its bevel turns dark at the top
  // left, so that it seems to sink.
  const int shift = face.pushed ? 1 : 0;
  const RECT textRect{inner.left + 2 + shift, inner.top + shift, inner.right - 2 + shift, inner.bottom + shift};
  CaptionStyle caption;
  caption.align = Align::Centre;
  caption.centreVertically = true;
  caption.colour = face.enabled ? kText : kGrayText;
  const RECT covered = DrawCaption(dc, textRect, face.text, caption);
  if (face.focused) {
    FocusRectangle(dc, RECT{covered.left - 2, covered.top, covered.right + 2, covered.bottom}, kText);
  }
}

}  // namespace

// Each branch fills the whole client area, which the button relies on because it skips background
// erasure.
void PaintStandardButton(const ButtonFace& face) {
  switch (KindOf(face.style)) {
    case ButtonKind::CheckBox:
    case ButtonKind::AutoCheckBox:
      PaintCheckBox(face);
      return;
    case ButtonKind::Other:
      FillSolid(face.dc, face.client, face.background);
      return;
    default:
      PaintPushButton(face);
      return;
  }
}

}  // namespace win::controls
