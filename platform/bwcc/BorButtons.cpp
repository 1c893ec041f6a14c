// BorBtn and BorCheck: the platform's button behaviour in the library's look.
#include "platform/bwcc/Bwcc.h"
#include "platform/bwcc/BwccControls.h"
#include "platform/bwcc/Look.h"
#include "platform/user/controls/ControlPaint.h"
#include "platform/user/controls/ControlState.h"
#include "platform/user/controls/Controls.h"
#include "platform/user/controls/Dialog.h"

namespace win::bwcc {

namespace {

using controls::ButtonFace;

constexpr int kGlyph = 12;
constexpr int kGlyphGap = 2;

// OK and Cancel carry a tick and a cross above their text when there is room.
bool HasGlyph(const ButtonFace& face, const RECT& body, int textHeight) {
  // The room is measured on the body inside the outline and the default ring. With 16 pixel text
  // the body must be at least 16 + 12 + 2 + 4 = 34 pixels high, so a 36 pixel button shows its
  // glyph normally but loses it while it has the default ring, which leaves 32.
  const int id = controls::ControlId(face.window);
  return (id == IDOK || id == IDCANCEL) && body.bottom - body.top >= textHeight + kGlyph + kGlyphGap + 4;
}

// Relies on HasGlyph having passed: an id other than IDOK gets the cross.
void PaintGlyph(const ButtonFace& face, int x, int y) {
  if (controls::ControlId(face.window) == IDOK) {
    Tick(face.dc, x, y, kGlyph, face.enabled ? kOkGreen : kGrayInk);
  } else {
    Cross(face.dc, x, y, kGlyph, face.enabled ? kCancelRed : kGrayInk);
  }
}

// Paints from the outside in, each step covering part of the one before: background, outline,
// default ring, face, bevel, then glyph and caption. Body shrinks with the ring, so all that
// follows is placed inside it.
void PaintButton(const ButtonFace& face) {
  HDC dc = face.dc;
  const RECT all = face.client;
  controls::FillSolid(dc, all, face.background);
  // Every button has a dark outline; the default one a second, inner ring.
  controls::FrameSolid(dc, all, kDarker);
  RECT body{all.left + 1, all.top + 1, all.right - 1, all.bottom - 1};
  if (face.lookDefault) {
    controls::FrameSolid(dc, body, kDarker);
    body = RECT{body.left + 1, body.top + 1, body.right - 1, body.bottom - 1};
  }
  controls::FillSolid(dc, body, kFace);
  if (face.pushed) {
    Recessed(dc, body);
  } else {
    Raised(dc, body);
  }
  // A pushed button moves its glyph and text one pixel right and down. Both edges of textRect
  // move, so the caption keeps its width and does not wrap differently while held.
  const int shift = face.pushed ? 1 : 0;
  const int textHeight = controls::LineHeight(dc);
  RECT textRect{body.left + 3 + shift, body.top + 2 + shift, body.right - 3 + shift, body.bottom - 2 + shift};
  controls::CaptionStyle caption;
  caption.align = controls::Align::Centre;
  caption.centreVertically = true;
  if (HasGlyph(face, body, textHeight)) {
    // The glyph and the text are centred together, the glyph on top.
    const int top = (body.top + body.bottom - (kGlyph + kGlyphGap + textHeight)) / 2 + shift;
    PaintGlyph(face, (body.left + body.right - kGlyph) / 2 + shift, top);
    // For a body from 2 to 50 and 16 pixel text, the block is 30 high and starts at 11; the text
    // then runs from 25 to 41, leaving 9 pixels above and below.
    textRect.top = top + kGlyph + kGlyphGap;
    textRect.bottom = textRect.top + textHeight;
  }
  caption.colour = face.enabled ? kInk : kGrayInk;
  // The caption returns the area it covered, which the focus rectangle then hugs, two pixels wider
  // on each side.
  const RECT covered = controls::DrawCaption(dc, textRect, face.text, caption);
  if (face.focused) {
    controls::FocusRectangle(dc, RECT{covered.left - 2, covered.top, covered.right + 2, covered.bottom}, kInk);
  }
}

void PaintCheck(const ButtonFace& face) {
  HDC dc = face.dc;
  controls::FillSolid(dc, face.client, face.background);
  // The box shrinks with a control lower than 14 pixels. In one 20 high it keeps 14 and starts 3
  // pixels down.
  const int size = std::min(14, face.client.bottom - face.client.top);
  const int top = face.client.top + (face.client.bottom - face.client.top - size) / 2;
  const RECT box{face.client.left, top, face.client.left + size, top + size};
  // The white well turns to the face colour while the button is held or disabled.
  controls::FillSolid(dc, box, face.enabled && !face.pushed ? kWell : kFace);
  Recessed(dc, box);
  if (face.check == BST_CHECKED) {
    Tick(dc, box.left + 3, box.top + 2, size - 5, face.enabled ? kInk : kGrayInk);
  }
  const RECT textRect{box.right + 5, face.client.top, face.client.right, face.client.bottom};
  controls::CaptionStyle caption;
  caption.centreVertically = true;
  caption.colour = face.enabled ? kInk : kGrayInk;
  const RECT covered = controls::DrawCaption(dc, textRect, face.text, caption);
  if (face.focused) {
    controls::FocusRectangle(dc, RECT{covered.left - 2, covered.top, covered.right + 2, covered.bottom}, kInk);
  }
}

// The style picks the look, not the window class.
void PaintEither(const ButtonFace& face) {
  switch (controls::KindOf(face.style)) {
    case controls::ButtonKind::CheckBox:
    case controls::ButtonKind::AutoCheckBox:
      PaintCheck(face);
      return;
    default:
      PaintButton(face);
      return;
  }
}

LRESULT ButtonProcedure(HWND button, UINT message, WPARAM wParam, LPARAM lParam) {
  return controls::ButtonBehaviour(button, message, wParam, lParam, PaintEither);
}

}  // namespace

// Both classes share one procedure, so a change to it affects BorBtn and BorCheck alike.
WNDPROC BorButtonWindowProcedure() noexcept { return ButtonProcedure; }
WNDPROC BorCheckWindowProcedure() noexcept { return ButtonProcedure; }

}  // namespace win::bwcc
