// The single-line edit control: the model of EditModel.h behind a window.
#include <cstring>
#include <optional>
#include <string>

#include "platform/gdi/Gdi.h"
#include "platform/user/controls/Clipboard.h"
#include "platform/user/controls/ControlPaint.h"
#include "platform/user/controls/ControlState.h"
#include "platform/user/controls/Controls.h"
#include "platform/user/controls/Dialog.h"
#include "platform/user/controls/EditModel.h"

namespace win::controls {

namespace {

// Space left and right of the text. TextWidth, PositionAt and Paint must agree on it, or clicks
// and scrolling would no longer match the drawn characters.
constexpr int kMargin = 2;

struct EditState {
  dialog::EditModel model;
  // Set by WM_SETFONT and not deleted here: it stays the property of whoever sent it.
  HFONT font = nullptr;
  std::size_t firstShown = 0;  // the first character in view
  bool selecting = false;      // the mouse is selecting
};

ControlStates<EditState>& States() {
  static ControlStates<EditState> states;
  return states;
}

// The core keeps every window's caption; the edit keeps it equal to its text,
// so GetWindowText reads the same text whichever way it asks.
void StoreCaption(HWND edit, const std::string& text) {
  // Calls DefWindowProc directly, because a WM_SETTEXT sent to the window would come back to
  // EditProcedure, which calls this function.
  DefWindowProc(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

EditState& StateOf(HWND edit) {
  // A new state starts from the caption the core already holds, at most 1023 characters. Asking
  // DefWindowProc avoids EditProcedure, which would need the very state being built here.
  return States().For(edit, [edit] {
    EditState state;
    char initial[1024] = {};
    DefWindowProc(edit, WM_GETTEXT, sizeof initial, reinterpret_cast<LPARAM>(initial));
    state.model.SetText(initial);
    return state;
  });
}

// Measures text in the edit's font outside WM_PAINT. The font scope is optional so that the
// destructor can end it early: members are otherwise destroyed after the destructor's body, when
// the context is already released. Copying is barred because a copy would release the context
// twice.
class MeasureDc {
 public:
  MeasureDc(HWND edit, HFONT font) : edit_(edit), dc_(GetDC(edit)) { font_.emplace(dc_, font); }
  ~MeasureDc() {
    // The font goes back before the context does.
    font_.reset();
    ReleaseDC(edit_, dc_);
  }
  MeasureDc(const MeasureDc&) = delete;
  MeasureDc& operator=(const MeasureDc&) = delete;
  [[nodiscard]] int Width(std::string_view text) const { return MeasureLine(dc_, text).x; }

 private:
  HWND edit_;
  HDC dc_;
  std::optional<FontScope> font_;
};

int TextWidth(HWND edit) {
  const RECT inner = InnerRect(edit, nullptr);
  return inner.right - inner.left - 2 * kMargin;
}

// Scrolls so that the caret is in view, as ES_AUTOHSCROLL does.
void KeepCaretInView(HWND edit, EditState& state) {
  const std::string& text = state.model.Text();
  const std::size_t caret = state.model.Caret();
  // Brings firstShown down to the caret, which the unsigned subtraction and the substr calls below
  // rely on, above all after the text has shrunk.
  if (caret < state.firstShown) {
    state.firstShown = caret;
  }
  const MeasureDc measure(edit, state.font);
  const int width = TextWidth(edit);
  // Drops characters from the left until the part before the caret fits. With characters 8 pixels
  // wide, room for 80 and the caret at 12, the view moves from 0 to 2, where 80 pixels remain.
  while (state.firstShown < caret &&
         measure.Width(std::string_view(text).substr(state.firstShown, caret - state.firstShown)) > width) {
    ++state.firstShown;
  }
  // A text that got shorter comes back into the room it left.
  while (state.firstShown > 0 && measure.Width(std::string_view(text).substr(state.firstShown - 1)) <= width) {
    // The step is taken only when the whole rest of the text fits with one more character, so it
    // cannot push the caret out of view.
    --state.firstShown;
  }
  if (state.firstShown > text.size()) {
    state.firstShown = text.size();
  }
}

bool FitsWithoutScrolling(HWND edit, const EditState& state, const dialog::EditModel& candidate) {
  // With ES_AUTOHSCROLL the text may be wider than the box; without it, typing and pasting are
  // refused once the whole text no longer fits.
  if ((GetWindowLong(edit, GWL_STYLE) & ES_AUTOHSCROLL) != 0) {
    return true;
  }
  const MeasureDc measure(edit, state.font);
  return measure.Width(candidate.Text()) <= TextWidth(edit);
}

void Changed(HWND edit, EditState& state) {
  // The parent is told last, when model, caption and scroll position agree: its handler may read
  // the text or set a new one before NotifyParent returns.
  StoreCaption(edit, state.model.Text());
  KeepCaretInView(edit, state);
  InvalidateRect(edit, nullptr, FALSE);
  NotifyParent(edit, EN_UPDATE);
  NotifyParent(edit, EN_CHANGE);
}

// For a caret or selection that moved while the text stayed the same: the view is updated, but the
// parent gets no notification.
void Moved(HWND edit, EditState& state) {
  KeepCaretInView(edit, state);
  InvalidateRect(edit, nullptr, FALSE);
}

void TypeCharacter(HWND edit, EditState& state, char c) {
  // The character is tried on a copy, so a refusal leaves text, caret and selection as they were.
  dialog::EditModel candidate = state.model;
  if (!candidate.Type(c)) {
    // Refused control characters stay silent; a backspace, for one, also arrives as WM_CHAR 0x08
    // after PressKey has handled the key. The unsigned cast keeps characters above 0x7F, negative
    // in a signed char, from counting as control characters.
    if (static_cast<unsigned char>(c) >= 0x20) {
      NotifyParent(edit, EN_MAXTEXT);
    }
    return;
  }
  if (!FitsWithoutScrolling(edit, state, candidate)) {
    NotifyParent(edit, EN_MAXTEXT);
    return;
  }
  state.model = candidate;
  Changed(edit, state);
}

void Copy(const EditState& state) {
  // Without a selection the clipboard keeps what it had.
  if (state.model.HasSelection()) {
    SetClipboardText(state.model.SelectedText());
  }
}

void Cut(HWND edit, EditState& state) {
  Copy(state);
  if (state.model.Clear()) {
    Changed(edit, state);
  }
}

// A single line takes the clipboard's text up to its first line break.
void Paste(HWND edit, EditState& state) {
  const std::string text = GetClipboardText();
  // "ab\r\ncd" pastes as "ab". Without a line break the search gives npos, and substr then takes
  // the whole text.
  const std::string_view line = std::string_view(text).substr(0, text.find_first_of("\r\n"));
  dialog::EditModel candidate = state.model;
  const bool whole = candidate.Insert(line);
  // A result too wide for a box that does not scroll is refused as a whole; no part of it is
  // inserted.
  if (!FitsWithoutScrolling(edit, state, candidate)) {
    NotifyParent(edit, EN_MAXTEXT);
    return;
  }
  // The caret is compared too, since pasting a text over an equal selection can move the caret
  // while the text stays equal.
  if (candidate.Text() != state.model.Text() || candidate.Caret() != state.model.Caret()) {
    state.model = candidate;
    Changed(edit, state);
  }
  if (!whole) {
    NotifyParent(edit, EN_MAXTEXT);
  }
}

// Ctrl+X, Ctrl+C, Ctrl+V and the older Shift+Delete, Ctrl+Insert, Shift+Insert.
bool ClipboardKey(HWND edit, EditState& state, WPARAM key, bool shift) {
  // GetKeyState sets the high bit of its result for a key that is down, which makes the value
  // negative.
  const bool control = GetKeyState(VK_CONTROL) < 0;
  if ((control && key == 'X') || (shift && key == VK_DELETE)) {
    Cut(edit, state);
  } else if ((control && key == 'C') || (control && key == VK_INSERT)) {
    Copy(state);
  } else if ((control && key == 'V') || (shift && key == VK_INSERT)) {
    Paste(edit, state);
  } else {
    return false;
  }
  return true;
}

void PressKey(HWND edit, EditState& state, WPARAM key) {
  const bool shift = GetKeyState(VK_SHIFT) < 0;
  // The clipboard keys go first: the switch below would take Shift+Delete for a plain Delete and
  // remove the text without copying it.
  if (ClipboardKey(edit, state, key, shift)) {
    return;
  }
  dialog::EditKey editKey;
  switch (static_cast<int>(key)) {
    case VK_LEFT:
      editKey = dialog::EditKey::Left;
      break;
    case VK_RIGHT:
      editKey = dialog::EditKey::Right;
      break;
    case VK_HOME:
      editKey = dialog::EditKey::Home;
      break;
    case VK_END:
      editKey = dialog::EditKey::End;
      break;
    case VK_BACK:
      editKey = dialog::EditKey::Backspace;
      break;
    case VK_DELETE:
      editKey = dialog::EditKey::Delete;
      break;
    default:
      return;
  }
  // A true result is treated as changed text and reported to the parent; otherwise just the view
  // follows the caret.
  if (state.model.Press(editKey, shift)) {
    Changed(edit, state);
  } else {
    Moved(edit, state);
  }
}

// The character boundary nearest to client x.
std::size_t PositionAt(HWND edit, const EditState& state, int x) {
  const RECT inner = InnerRect(edit, nullptr);
  const int offset = x - inner.left - kMargin;
  const std::string& text = state.model.Text();
  const MeasureDc measure(edit, state.font);
  const std::string_view shown = std::string_view(text).substr(std::min(state.firstShown, text.size()));
  int previous = 0;
  for (std::size_t count = 1; count <= shown.size(); ++count) {
    const int width = measure.Width(shown.substr(0, count));
    // Compares with the middle of the character, doubled to stay in integers. For a character from
    // 8 to 16 the middle is 12: offset 11 gives 22 < 24 and lands before it, offset 12 lands after
    // it. A point left of the text gives the first character in view.
    if (offset * 2 < previous + width) {
      return state.firstShown + count - 1;
    }
    previous = width;
  }
  return state.firstShown + shown.size();
}

void Paint(HWND edit, EditState& state) {
  PaintScope paint(edit);
  HDC dc = paint.Dc();
  bool ownBorder = false;
  const RECT inner = InnerRect(edit, &ownBorder);
  const bool enabled = IsWindowEnabled(edit) != FALSE;
  // WM_ERASEBKGND draws nothing, so the whole client area must be filled here.
  FillSolid(dc, paint.Client(), enabled ? kWindow : kFace);
  if (ownBorder) {
    FrameSolid(dc, paint.Client(), kFrame);
  }
  FontScope font(dc, state.font);
  const std::string& text = state.model.Text();
  const std::size_t first = std::min(state.firstShown, text.size());
  const std::string_view shown = std::string_view(text).substr(first);
  const int lineHeight = LineHeight(dc);
  const int x = inner.left + kMargin;
  const int y = inner.top + (inner.bottom - inner.top - lineHeight) / 2;
  const RECT clip{inner.left + 1, inner.top, inner.right - 1, inner.bottom};
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, enabled ? kText : kGrayText);
  ExtTextOut(dc, x, y, ETO_CLIPPED, &clip, shown.data(), static_cast<UINT>(shown.size()), nullptr);
  const bool focused = HasFocus(edit);
  // Selection and caret are drawn only with the focus, which is why both focus messages invalidate
  // the window.
  if (!focused) {
    return;
  }
  // Takes positions in the whole text, not in the shown part. Those left of the view give 0, which
  // also keeps the unsigned subtraction from wrapping.
  const auto widthTo = [&](std::size_t position) {
    return position <= first ? 0 : MeasureLine(dc, shown.substr(0, position - first)).x;
  };
  if (state.model.HasSelection()) {
    // A selection that starts left of the view is drawn from the first shown character: 2 to 9
    // with first at 5 draws 5 to 9.
    const std::size_t start = std::max(state.model.SelectionStart(), first);
    const std::size_t end = state.model.SelectionEnd();
    if (end > start) {
      const int left = x + widthTo(start);
      const RECT band{left, y, x + widthTo(end), y + lineHeight};
      const RECT clippedBand{std::max(band.left, clip.left), band.top, std::min(band.right, clip.right), band.bottom};
      FillSolid(dc, clippedBand, kSelection);
      SetTextColor(dc, kSelectionText);
      const std::string_view selected = std::string_view(text).substr(start, end - start);
      // Draws the selected characters a second time, over the band and in the selection's colour,
      // starting at the same x as in the first pass so that they do not shift.
      ExtTextOut(dc, left, y, ETO_CLIPPED, &clippedBand, selected.data(), static_cast<UINT>(selected.size()), nullptr);
    }
  }
  const int caretX = x + widthTo(state.model.Caret());
  if (caretX < clip.right) {
    VerticalLine(dc, caretX, y, y + lineHeight, kText);
  }
}

LRESULT CopyText(const std::string& text, WPARAM size, LPARAM buffer) {
  if (buffer == 0 || size == 0) {
    return 0;
  }
  // The size counts the terminator: "hello" into a buffer of 4 stores "hel" and returns 3. The
  // check for 0 above keeps the subtraction from wrapping.
  const std::size_t copied = std::min(text.size(), static_cast<std::size_t>(size) - 1);
  char* target = reinterpret_cast<char*>(buffer);
  std::memcpy(target, text.data(), copied);
  target[copied] = '\0';
  return static_cast<LRESULT>(copied);
}

LRESULT SelectionResult(const EditState& state) {
  const auto start = static_cast<DWORD>(state.model.SelectionStart());
  const auto end = static_cast<DWORD>(state.model.SelectionEnd());
  // The start goes in the low word and the end in the high word, so 3 to 7 gives 0x00070003. Each
  // position keeps only its low 16 bits.
  return static_cast<LRESULT>(MAKELONG(static_cast<WORD>(start), static_cast<WORD>(end)));
}

LRESULT EditProcedure(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
  // Must come before StateOf, which could otherwise create a new state for a window that is going
  // away.
  if (States().DropAtEnd(edit, message)) {
    return DefWindowProc(edit, message, wParam, lParam);
  }
  EditState& state = StateOf(edit);
  switch (message) {
    case WM_CREATE:
      return 0;
    case WM_SETFONT:
      state.font = reinterpret_cast<HFONT>(wParam);
      if (lParam != 0) {
        InvalidateRect(edit, nullptr, FALSE);
      }
      return 0;
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(state.font);
    case WM_GETDLGCODE:
      // Arrows and characters go to the edit instead of moving the dialog's focus, and
      // DLGC_HASSETSEL tells the dialog manager that EM_SETSEL works here. Tab is not claimed, so
      // it still leaves the control.
      return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    case WM_SETTEXT:
      state.model.SetText(lParam != 0 ? reinterpret_cast<const char*>(lParam) : "");
      state.firstShown = 0;
      StoreCaption(edit, state.model.Text());
      InvalidateRect(edit, nullptr, FALSE);
      NotifyParent(edit, EN_CHANGE);
      return TRUE;
    case WM_GETTEXT:
      return CopyText(state.model.Text(), wParam, lParam);
    case WM_GETTEXTLENGTH:
      return static_cast<LRESULT>(state.model.Text().size());
    case EM_LIMITTEXT:
      state.model.SetLimit(static_cast<std::size_t>(wParam));
      return 0;
    case EM_GETLIMITTEXT:
      return static_cast<LRESULT>(state.model.Limit());
    case EM_SETSEL: {
      // MAKELONG(start, end) in lParam, each 16 bits; -1 (0xFFFF) as the end
      // means the end of the text, as the start it removes the selection.
      const auto start = static_cast<std::int16_t>(LOWORD(static_cast<std::uintptr_t>(lParam)));
      // An lParam of 0xFFFF0000 gives start 0 and end -1, which selects the whole text. The signed
      // 16-bit cast is what turns 0xFFFF into -1.
      const auto end = static_cast<std::int16_t>(HIWORD(static_cast<std::uintptr_t>(lParam)));
      state.model.SetSelection(start, end);
      Moved(edit, state);
      return TRUE;
    }
    case EM_GETSEL:
      return SelectionResult(state);
    case WM_KEYDOWN:
      PressKey(edit, state, wParam);
      return 0;
    case WM_CUT:
      Cut(edit, state);
      return 0;
    case WM_COPY:
      Copy(state);
      return 0;
    case WM_PASTE:
      Paste(edit, state);
      return 0;
    case WM_CLEAR:
      if (state.model.Clear()) {
        Changed(edit, state);
      }
      return 0;
    case WM_CHAR:
      TypeCharacter(edit, state, static_cast<char>(wParam & 0xFF));
      return 0;
    case WM_SETFOCUS:
      InvalidateRect(edit, nullptr, FALSE);
      NotifyParent(edit, EN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      InvalidateRect(edit, nullptr, FALSE);
      NotifyParent(edit, EN_KILLFOCUS);
      return 0;
    case WM_ENABLE:
      InvalidateRect(edit, nullptr, FALSE);
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      SetFocus(edit);
      const auto position = static_cast<long>(PositionAt(edit, state, static_cast<std::int16_t>(LOWORD(lParam))));
      // Equal ends leave no selection and put the anchor where a drag will start.
      state.model.SetSelection(position, position);
      state.selecting = true;
      // The capture keeps mouse moves and the button's release coming when the pointer leaves the
      // edit.
      SetCapture(edit);
      Moved(edit, state);
      return 0;
    }
    case WM_MOUSEMOVE:
      if (state.selecting) {
        // During a capture x can lie left of the window, so the word must be read as signed:
        // 0xFFFB is -5, not 65531.
        const auto position = static_cast<long>(PositionAt(edit, state, static_cast<std::int16_t>(LOWORD(lParam))));
        state.model.SetSelection(static_cast<long>(state.model.Anchor()), position);
        Moved(edit, state);
      }
      return 0;
    case WM_LBUTTONUP:
      if (state.selecting) {
        // Cleared first, because ReleaseCapture sends WM_CAPTURECHANGED to this window before it
        // returns.
        state.selecting = false;
        ReleaseCapture();
      }
      return 0;
    case WM_PAINT:
      Paint(edit, state);
      return 0;
    case WM_ERASEBKGND:
      return 1;
    default:
      return DefWindowProc(edit, message, wParam, lParam);
  }
}

}  // namespace

WNDPROC EditWindowProcedure() noexcept { return EditProcedure; }

}  // namespace win::controls
