/*
 * Turns method calls on control objects into window calls and messages to the bound control. A
 * constructor only records the id and style; the handle arrives when TDialog::SetupWindow attaches
 * the control and then calls its SetupWindow, where TEdit sets its limit. Until then, and again
 * after the dialog lets go of its controls, setters do nothing and getters give an empty or
 * failure result. The text getters size their buffers from a length query first.
 */
#include "platform/owl/Controls.h"

#include <algorithm>
#include <cstring>

namespace owl {

TControl::TControl(TWindow* parent, int resourceId) : TWindow(parent, nullptr) {
  attr.id = resourceId;
  attr.style = win::WS_CHILD | win::WS_VISIBLE;
}

void TControl::Enable(bool enable) {
  if (Handle() != nullptr) win::EnableWindow(Handle(), enable ? win::TRUE : win::FALSE);
}

// The buffer has one char more than the reported length, for the terminator, and is then cut to
// the count really copied: "abc" needs 4 chars and comes back as 3. Negative results count as 0.
std::string TControl::GetText() const {
  if (Handle() == nullptr) return {};
  const int length = win::GetWindowTextLength(Handle());
  std::string text(static_cast<std::size_t>(std::max(length, 0)) + 1, '\0');
  const int copied = win::GetWindowText(Handle(), text.data(), static_cast<int>(text.size()));
  text.resize(static_cast<std::size_t>(std::max(copied, 0)));
  return text;
}

void TControl::SetText(const char* text) {
  if (Handle() != nullptr) win::SetWindowText(Handle(), text);
}

// Does not check the handle itself; callers test it first, because they choose what to return
// without a window.
win::LRESULT TControl::Send(win::UINT message, win::WPARAM wParam, win::LPARAM lParam) const {
  return win::SendMessage(Handle(), message, wParam, lParam);
}

void TControl::WndProc(TMessage& message) { DefWndProc(message); }

TStatic::TStatic(TWindow* parent, int resourceId, int textLength)
    : TControl(parent, resourceId), textLength_(textLength) {}

TEdit::TEdit(TWindow* parent, int resourceId, int textLength) : TStatic(parent, resourceId, textLength) {}

void TEdit::SetupWindow() {
  // A text length of 16 limits typing to 15 characters, so the text and its terminator fit 16
  // chars. A length of 0 or less leaves the control's own limit in place.
  if (TextLength() > 0) LimitText(TextLength() - 1);
}

void TEdit::LimitText(int characters) {
  // A negative count is raised to 0, since as an unsigned WPARAM it would become a huge limit.
  if (Handle() != nullptr) Send(win::EM_LIMITTEXT, static_cast<win::WPARAM>(std::max(characters, 0)), 0);
}

void TEdit::SetSelection(int start, int end) {
  if (Handle() != nullptr) {
    // Both ends travel in one LPARAM, start in the low word and end in the high word: 2 and 5 give
    // 0x00050002. Each is cut to 16 bits.
    Send(win::EM_SETSEL, 0,
         static_cast<win::LPARAM>(win::MAKELONG(static_cast<win::WORD>(start), static_cast<win::WORD>(end))));
  }
}

TCheckBox::TCheckBox(TWindow* parent, int resourceId) : TButton(parent, resourceId) {}

win::WORD TCheckBox::GetCheck() const {
  // Without a window the result is 0, the same as for an unchecked box.
  return Handle() != nullptr ? static_cast<win::WORD>(Send(win::BM_GETCHECK, 0, 0)) : 0;
}

void TCheckBox::SetCheck(win::WORD state) {
  if (Handle() != nullptr) Send(win::BM_SETCHECK, state, 0);
}

namespace {

// A null text is sent as an empty string, so the list box is never handed a null pointer.
win::LPARAM TextParam(const char* text) { return reinterpret_cast<win::LPARAM>(text != nullptr ? text : ""); }

}  // namespace

int TListBox::AddString(const char* text) {
  if (Handle() == nullptr) return static_cast<int>(win::LB_ERR);
  return static_cast<int>(Send(win::LB_ADDSTRING, 0, TextParam(text)));
}

int TListBox::InsertString(const char* text, int index) {
  if (Handle() == nullptr) return static_cast<int>(win::LB_ERR);
  return static_cast<int>(Send(win::LB_INSERTSTRING, static_cast<win::WPARAM>(index), TextParam(text)));
}

int TListBox::DeleteString(int index) {
  if (Handle() == nullptr) return static_cast<int>(win::LB_ERR);
  return static_cast<int>(Send(win::LB_DELETESTRING, static_cast<win::WPARAM>(index), 0));
}

void TListBox::ClearList() {
  if (Handle() != nullptr) Send(win::LB_RESETCONTENT, 0, 0);
}

int TListBox::GetCount() const {
  if (Handle() == nullptr) return static_cast<int>(win::LB_ERR);
  return static_cast<int>(Send(win::LB_GETCOUNT, 0, 0));
}

int TListBox::GetSelIndex() const {
  if (Handle() == nullptr) return static_cast<int>(win::LB_ERR);
  return static_cast<int>(Send(win::LB_GETCURSEL, 0, 0));
}

int TListBox::SetSelIndex(int index) {
  if (Handle() == nullptr) return static_cast<int>(win::LB_ERR);
  // An index of -1 widens to a WPARAM with all bits set, which is how list-box messages take -1.
  return static_cast<int>(Send(win::LB_SETCURSEL, static_cast<win::WPARAM>(index), 0));
}

int TListBox::SetSelString(const char* prefix, int startIndex) {
  if (Handle() == nullptr) return static_cast<int>(win::LB_ERR);
  return static_cast<int>(Send(win::LB_SELECTSTRING, static_cast<win::WPARAM>(startIndex), TextParam(prefix)));
}

int TListBox::GetStringLen(int index) const {
  if (Handle() == nullptr) return static_cast<int>(win::LB_ERR);
  return static_cast<int>(Send(win::LB_GETTEXTLEN, static_cast<win::WPARAM>(index), 0));
}

std::string TListBox::GetString(int index) const {
  const int length = GetStringLen(index);
  // Also covers a missing window, for which GetStringLen gives LB_ERR, so the unguarded Send below
  // is not reached without a handle.
  if (length < 0) return {};
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  const auto copied =
      Send(win::LB_GETTEXT, static_cast<win::WPARAM>(index), reinterpret_cast<win::LPARAM>(text.data()));
  text.resize(copied < 0 ? 0 : std::min(static_cast<std::size_t>(copied), static_cast<std::size_t>(length)));
  return text;
}

int TListBox::GetString(char* buffer, int size, int index) const {
  // LB_GETTEXT copies the whole entry whatever the buffer, so the entry is
  // read into a buffer of its own length first and cut to the caller's size.
  if (buffer == nullptr || size <= 0) return static_cast<int>(win::LB_ERR);
  const int length = GetStringLen(index);
  if (length < 0) {
    // Leaves the caller a valid empty string on failure. An empty entry gives the same buffer but
    // returns 0, so only the result tells them apart.
    buffer[0] = '\0';
    return static_cast<int>(win::LB_ERR);
  }
  const std::string text = GetString(index);
  // One char is kept for the terminator: the entry "Track 12" with size 5 yields "Trac" and
  // returns 4, the count copied and not the entry's full length.
  const std::size_t count = std::min(text.size(), static_cast<std::size_t>(size - 1));
  std::memcpy(buffer, text.data(), count);
  buffer[count] = '\0';
  return static_cast<int>(count);
}

}  // namespace owl
