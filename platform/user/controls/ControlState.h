#pragma once
// The per-window state of a control class: made when the window is created
// (or first addressed), dropped when it is destroyed. Window handles may be
// reused once destroyed, so the state goes with WM_DESTROY; and again with
// WM_NCDESTROY, the window's last message, since a procedure that answered it
// like any other message would make the state anew and keep it for good.

#include <memory>
#include <unordered_map>

#include "platform/user/User.h"

namespace win::controls {

// A table of per-window states. Every table lists itself while it lives, so
// that the controls' reset (ResetControls) empties them all.
class StateTable {
 public:
  StateTable();
  virtual ~StateTable();
  StateTable(const StateTable&) = delete;
  StateTable& operator=(const StateTable&) = delete;
  virtual void Clear() noexcept = 0;
};

// Empties every table of per-window states.
void ClearStateTables() noexcept;

template <typename State>
class ControlStates final : public StateTable {
 public:
  // The state of `window`, made from `make()` when there is none yet.
  template <typename Make>
  State& For(HWND window, Make make) {
    auto found = states_.find(window);
    if (found == states_.end()) {
      found = states_.emplace(window, std::make_unique<State>(make())).first;
    }
    return *found->second;
  }
  [[nodiscard]] State* Find(HWND window) const {
    const auto found = states_.find(window);
    return found == states_.end() ? nullptr : found->second.get();
  }
  void Drop(HWND window) { states_.erase(window); }
  void Clear() noexcept override { states_.clear(); }
  // Drops the state when `message` is one of the window's last two; true then,
  // and the procedure hands the message on without making the state again.
  bool DropAtEnd(HWND window, UINT message) {
    if (message != WM_DESTROY && message != WM_NCDESTROY) {
      return false;
    }
    Drop(window);
    return true;
  }

 private:
  std::unordered_map<HWND, std::unique_ptr<State>> states_;
};

// WM_COMMAND to the control's parent with its id and `code`.
void NotifyParent(HWND control, WORD code);
// The control's id as its parent knows it.
[[nodiscard]] int ControlId(HWND control);
// True when the window has the keyboard focus.
[[nodiscard]] bool HasFocus(HWND window);
// The client rectangle inside the control's own border: a WS_BORDER control
// whose client area the window manager did not shrink draws the border itself,
// one pixel inside its client area.
[[nodiscard]] RECT InnerRect(HWND control, bool* drawBorder);
// The face colour of the dialog the control stands on.
[[nodiscard]] COLORREF ParentFace(HWND control);
// An index carried in wParam: (WPARAM)-1 and the 16-bit 0xFFFF both mean -1.
[[nodiscard]] long IndexParam(WPARAM wParam) noexcept;

}  // namespace win::controls
