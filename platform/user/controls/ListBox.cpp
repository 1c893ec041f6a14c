// The single-selection list box: the model of ListBoxModel.h behind a window,
// with a vertical scroll bar drawn inside it.
#include <cstring>
#include <string>

#include "platform/gdi/Gdi.h"
#include "platform/user/controls/ControlPaint.h"
#include "platform/user/controls/ControlState.h"
#include "platform/user/controls/Controls.h"
#include "platform/user/controls/Dialog.h"
#include "platform/user/controls/ListBoxModel.h"
#include "platform/user/controls/ListBoxWindow.h"
#include "platform/user/controls/ScrollBar.h"

namespace win::controls {

namespace {

// One state per list window, held in a function-local static so that it is built on first use.
ControlStates<ListBoxState>& States() {
  static ControlStates<ListBoxState> states;
  return states;
}

void UpdateRows(HWND list, ListBoxState& state) {
  const RECT inner = InnerRect(list, nullptr);
  // The division drops a partly visible row: 100 pixels at 16 per row count as 6. SetVisibleRows
  // also clamps the scroll position again, so this must run whenever the height of the window or
  // of a row changes.
  state.model.SetVisibleRows((inner.bottom - inner.top) / std::max(1, state.itemHeight));
}

// Without LBS_NOINTEGRALHEIGHT the list shrinks to a whole number of rows.
void FitIntegralHeight(HWND list, ListBoxState& state) {
  if ((StyleOf(list) & LBS_NOINTEGRALHEIGHT) != 0) {
    return;
  }
  RECT outer{};
  GetWindowRect(list, &outer);
  const RECT inner = InnerRect(list, nullptr);
  const int innerHeight = inner.bottom - inner.top;
  const int spare = innerHeight % std::max(1, state.itemHeight);
  // An inner height of 100 with rows of 16 has 4 spare pixels, and the window shrinks by 4 to show
  // 6 rows. A list no taller than one row is left alone, because a height of 10 would otherwise be
  // spare in full and shrink to nothing.
  if (spare != 0 && innerHeight > state.itemHeight) {
    SetWindowPos(list, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top - spare,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

void Repaint(HWND list) { InvalidateRect(list, nullptr, FALSE); }

// Selects `index` the way the user does: the list scrolls to it and, when the
// selection changed, the parent hears LBN_SELCHANGE.
void UserSelect(HWND list, ListBoxState& state, long index) {
  // Callers may pass a failed search (-1) or a position below the last entry; both end here with
  // no change and no notification.
  if (index < 0 || index >= state.model.Count()) {
    return;
  }
  // Read before Select overwrites it, so that choosing the selected entry again does not notify
  // the parent. LB_SETCURSEL calls the model directly and so sends no LBN_SELCHANGE.
  const long before = state.model.Selection();
  state.model.Select(index);
  Repaint(list);
  if (before != index && Notifies(list)) {
    NotifyParent(list, LBN_SELCHANGE);
  }
}

long EntryAt(HWND list, const ListBoxState& state, int y) {
  const RECT area = EntryArea(list, state);
  if (y < area.top) {
    // Above the entries the answer is the row just before the first one shown, so dragging the
    // mouse over the top edge scrolls up one row per mouse move.
    return state.model.TopIndex() > 0 ? state.model.TopIndex() - 1 : 0;
  }
  // With entry 5 on top and rows of 16, 40 pixels down gives 5 + 2 = 7. The result can lie past
  // the last entry, so callers check or clamp it.
  return state.model.TopIndex() + (y - area.top) / std::max(1, state.itemHeight);
}

void ScrollBy(HWND list, ListBoxState& state, long rows) {
  state.model.ScrollTo(state.model.TopIndex() + rows);
  Repaint(list);
}

// Returns true for a press anywhere in the scroll bar's column, even on no part of it, so that
// Mouse does not also select the entry at that height.
bool PressScrollBar(HWND list, ListBoxState& state, int x, int y) {
  if (!ScrollBarShown(list, state)) {
    return false;
  }
  const RECT area = ScrollArea(list);
  if (x < area.left || x >= area.right) {
    return false;
  }
  const dialog::ScrollMetrics metrics = Metrics(list, state);
  // A page is one row less than fits, which keeps one row in view as a landmark: 10 visible rows
  // scroll by 9. With a single visible row it still moves by 1.
  const long page = std::max(1L, state.model.VisibleRows() - 1);
  switch (dialog::PartAt(metrics, y - area.top)) {
    case dialog::ScrollPart::UpArrow:
      ScrollBy(list, state, -1);
      break;
    case dialog::ScrollPart::DownArrow:
      ScrollBy(list, state, 1);
      break;
    case dialog::ScrollPart::PageUp:
      ScrollBy(list, state, -page);
      break;
    case dialog::ScrollPart::PageDown:
      ScrollBy(list, state, page);
      break;
    case dialog::ScrollPart::Thumb:
      state.draggingThumb = true;
      // Remembers how far below the thumb's top it was taken, so the thumb does not jump to the
      // mouse. Taken at 26 with its top at 20, the grab is 6, and a move to 46 asks for a top of
      // 40.
      state.thumbGrab = y - area.top - dialog::Thumb(metrics).top;
      SetCapture(list);
      break;
    case dialog::ScrollPart::None:
      break;
  }
  return true;
}

// The coordinates are signed 16-bit values: while the list holds the capture, the mouse can be
// left of it or above it, and 0xFFFB must read as -5, not 65531.
int MouseX(LPARAM lParam) { return static_cast<std::int16_t>(LOWORD(static_cast<std::uintptr_t>(lParam))); }
int MouseY(LPARAM lParam) { return static_cast<std::int16_t>(HIWORD(static_cast<std::uintptr_t>(lParam))); }

LRESULT Mouse(HWND list, ListBoxState& state, UINT message, LPARAM lParam) {
  const int x = MouseX(lParam);
  const int y = MouseY(lParam);
  switch (message) {
    case WM_LBUTTONDOWN:
      SetFocus(list);
      if (PressScrollBar(list, state, x, y)) {
        return 0;
      }
      state.selecting = true;
      // With the capture, moves and the button's release reach the list even outside its window,
      // which dragging a selection relies on.
      SetCapture(list);
      UserSelect(list, state, EntryAt(list, state, y));
      return 0;
    case WM_LBUTTONDBLCLK: {
      SetFocus(list);
      if (PressScrollBar(list, state, x, y)) {
        return 0;
      }
      const long index = EntryAt(list, state, y);
      // A double click below the last entry sends nothing. On an entry, the selection is updated
      // first, so the parent finds the clicked entry selected when LBN_DBLCLK arrives.
      if (index >= 0 && index < state.model.Count()) {
        UserSelect(list, state, index);
        if (Notifies(list)) {
          NotifyParent(list, LBN_DBLCLK);
        }
      }
      return 0;
    }
    case WM_MOUSEMOVE:
      if (state.draggingThumb) {
        const RECT area = ScrollArea(list);
        state.model.ScrollTo(dialog::TopForThumb(Metrics(list, state), y - area.top - state.thumbGrab));
        Repaint(list);
      } else if (state.selecting) {
        const long index = EntryAt(list, state, y);
        // Dragging below the last entry holds the selection on it. In an empty list this gives -1,
        // which UserSelect ignores.
        UserSelect(list, state, std::min(index, state.model.Count() - 1));
      }
      return 0;
    default:  // WM_LBUTTONUP
      // The capture is released only if a press in this list began a drag; a release without one
      // leaves it alone.
      if (state.selecting || state.draggingThumb) {
        state.selecting = false;
        state.draggingThumb = false;
        ReleaseCapture();
      }
      return 0;
  }
}

void Key(HWND list, ListBoxState& state, WPARAM key) {
  using Key = dialog::ListBoxModel::Key;
  Key which;
  switch (static_cast<int>(key)) {
    case VK_UP:
      which = Key::Up;
      break;
    case VK_DOWN:
      which = Key::Down;
      break;
    case VK_HOME:
      which = Key::Home;
      break;
    case VK_END:
      which = Key::End;
      break;
    case VK_PRIOR:
      which = Key::PageUp;
      break;
    case VK_NEXT:
      which = Key::PageDown;
      break;
    default:
      return;
  }
  // KeyTarget only computes the index; UserSelect scrolls, repaints and notifies. In an empty list
  // the target is -1 and nothing happens.
  UserSelect(list, state, state.model.KeyTarget(which));
}

LRESULT CopyEntry(const ListBoxState& state, WPARAM index, LPARAM buffer) {
  const std::string* item = state.model.Item(IndexParam(index));
  if (item == nullptr || buffer == 0) {
    return LB_ERR;
  }
  // The caller sizes the buffer from LB_GETTEXTLEN, as the message is defined.
  std::memcpy(reinterpret_cast<char*>(buffer), item->c_str(), item->size() + 1);
  // The copy includes the closing zero but the result does not count it: "abc" writes 4 bytes and
  // answers 3.
  return static_cast<LRESULT>(item->size());
}

// A null text pointer is taken as empty text, since the model's string views cannot be built from
// null.
const char* TextParam(LPARAM lParam) { return lParam != 0 ? reinterpret_cast<const char*>(lParam) : ""; }

LRESULT ListMessage(HWND list, ListBoxState& state, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case LB_ADDSTRING: {
      const long index = state.model.Add(TextParam(lParam));
      Repaint(list);
      return index;
    }
    case LB_INSERTSTRING: {
      const long index = state.model.Insert(IndexParam(wParam), TextParam(lParam));
      Repaint(list);
      return index;
    }
    case LB_DELETESTRING: {
      const long left = state.model.Delete(IndexParam(wParam));
      Repaint(list);
      return left;
    }
    case LB_RESETCONTENT:
      state.model.Reset();
      Repaint(list);
      return 0;
    case LB_GETCOUNT:
      return state.model.Count();
    case LB_GETTEXT:
      return CopyEntry(state, wParam, lParam);
    case LB_GETTEXTLEN:
      return state.model.TextLength(IndexParam(wParam));
    case LB_GETCURSEL:
      return state.model.Selection();
    case LB_SETCURSEL: {
      const long result = state.model.Select(IndexParam(wParam));
      Repaint(list);
      return result;
    }
    case LB_SELECTSTRING: {
      const long result = state.model.SelectPrefix(IndexParam(wParam), TextParam(lParam));
      Repaint(list);
      return result;
    }
    case LB_FINDSTRING:
      return state.model.Find(IndexParam(wParam), TextParam(lParam));
    case LB_GETTOPINDEX:
      return state.model.TopIndex();
    case LB_SETTOPINDEX:
      // The lower bound of 1 lets index 0 through in an empty list. A valid index may still be
      // clamped: with 10 entries and 4 rows, asking for 8 succeeds but shows 6 at the top.
      if (IndexParam(wParam) < 0 || IndexParam(wParam) >= std::max(1L, state.model.Count())) {
        return LB_ERR;
      }
      state.model.ScrollTo(IndexParam(wParam));
      Repaint(list);
      return 0;
    // Whatever has no case above gets the item height, so a new LB_ message needs a case here as
    // well as in ListBoxProcedure.
    default:  // LB_GETITEMHEIGHT
      return state.itemHeight;
  }
}

void SetFont(HWND list, ListBoxState& state, HFONT font) {
  state.font = font;
  HDC dc = GetDC(list);
  {
    FontScope scope(dc, font);
    state.itemHeight = std::max(1, LineHeight(dc));
  }
  ReleaseDC(list, dc);
  // The order matters: the fit needs the new item height, and the row count needs the fitted
  // window.
  FitIntegralHeight(list, state);
  UpdateRows(list, state);
}

LRESULT ListBoxProcedure(HWND list, UINT message, WPARAM wParam, LPARAM lParam) {
  // Comes before the state is looked up, because For would build a new state for a window that is
  // ending.
  if (States().DropAtEnd(list, message)) {
    return DefWindowProc(list, message, wParam, lParam);
  }
  // LBS_SORT is read when the state is built; the model has no way to change its sorting later.
  ListBoxState& state = States().For(list, [list] { return ListBoxState((StyleOf(list) & LBS_SORT) != 0); });
  switch (message) {
    case WM_CREATE:
      UpdateRows(list, state);
      return 0;
    case WM_SIZE:
      UpdateRows(list, state);
      Repaint(list);
      return 0;
    case WM_SETFONT:
      SetFont(list, state, reinterpret_cast<HFONT>(wParam));
      Repaint(list);
      return 0;
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(state.font);
    case WM_GETDLGCODE:
      // Without these codes the dialog's keyboard handling would use the arrow keys to move the
      // focus between controls.
      return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_CHAR:
      // A typed character selects the next entry that begins with it.
      if ((wParam & 0xFF) >= 0x20) {
        const char typed[2] = {static_cast<char>(wParam & 0xFF), '\0'};
        // The search starts after the selection, so typing the same letter again walks through the
        // entries that begin with it.
        UserSelect(list, state, state.model.Find(state.model.Selection(), typed));
      }
      return 0;
    case LB_ADDSTRING:
    case LB_INSERTSTRING:
    case LB_DELETESTRING:
    case LB_RESETCONTENT:
    case LB_GETCOUNT:
    case LB_GETTEXT:
    case LB_GETTEXTLEN:
    case LB_GETCURSEL:
    case LB_SETCURSEL:
    case LB_SELECTSTRING:
    case LB_FINDSTRING:
    case LB_GETTOPINDEX:
    case LB_SETTOPINDEX:
    case LB_GETITEMHEIGHT:
      return ListMessage(list, state, message, wParam, lParam);
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
      return Mouse(list, state, message, lParam);
    case WM_KEYDOWN:
      Key(list, state, wParam);
      return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      // The focus rectangle is drawn only while the list has the focus, so both gaining and losing
      // it need a repaint.
      Repaint(list);
      if (Notifies(list)) {
        NotifyParent(list, message == WM_SETFOCUS ? LBN_SETFOCUS : LBN_KILLFOCUS);
      }
      return 0;
    case WM_ENABLE:
      Repaint(list);
      return 0;
    case WM_PAINT:
      PaintListBox(list, state);
      return 0;
    // Claims the background as erased: PaintListBox fills the whole client area itself, and
    // erasing first would flicker.
    case WM_ERASEBKGND:
      return 1;
    default:
      return DefWindowProc(list, message, wParam, lParam);
  }
}

}  // namespace

WNDPROC ListBoxWindowProcedure() noexcept { return ListBoxProcedure; }

}  // namespace win::controls
