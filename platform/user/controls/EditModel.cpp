/*
 * Edits the text of a single-line control as typing, pasting and editing keys ask, with no window
 * involved. The caret and the anchor are the two ends of the selection and stay within 0..text
 * size; when they are equal, nothing is selected. Changes to the text therefore have to move both:
 * Type, Clear, Backspace and Delete go through DeleteSelection, which leaves them together at the
 * start of the gap.
 */
#include "platform/user/controls/EditModel.h"

#include <algorithm>

namespace win::dialog {

namespace {

bool IsControlCharacter(char c) noexcept {
  const auto code = static_cast<unsigned char>(c);
  return code < 0x20 || code == 0x7F;
}

}  // namespace

void EditModel::SetText(std::string_view text) {
  text_.assign(text.begin(), text.end());
  caret_ = 0;
  anchor_ = 0;
}

void EditModel::SetLimit(std::size_t limit) noexcept { limit_ = limit == 0 ? defaultLimit : limit; }

void EditModel::SetSelection(long start, long end) noexcept {
  if (start < 0) {
    anchor_ = caret_;
    return;
  }
  const auto clamp = [this](long value) {
    // A negative end means the end of the text: with "hello", (0, -1) puts the anchor at 0 and the
    // caret at 5.
    return value < 0 ? text_.size() : std::min(static_cast<std::size_t>(value), text_.size());
  };
  anchor_ = clamp(start);
  caret_ = clamp(end);
}

void EditModel::SelectAll() noexcept {
  anchor_ = 0;
  caret_ = text_.size();
}

std::string EditModel::SelectedText() const {
  return text_.substr(SelectionStart(), SelectionEnd() - SelectionStart());
}

bool EditModel::Clear() {
  if (!HasSelection()) {
    return false;
  }
  DeleteSelection();
  return true;
}

bool EditModel::Type(char c) {
  if (IsControlCharacter(c)) {
    return false;
  }
  // The selection is about to go, so only the rest counts: limit 5, "hello" with two characters
  // selected keeps 3, and 3 + 1 fits.
  const std::size_t kept = text_.size() - (SelectionEnd() - SelectionStart());
  if (kept + 1 > limit_) {
    return false;
  }
  DeleteSelection();
  text_.insert(text_.begin() + static_cast<std::ptrdiff_t>(caret_), c);
  ++caret_;
  anchor_ = caret_;
  return true;
}

bool EditModel::Insert(std::string_view text) {
  // The first character typed replaces the selection; the rest follow it.
  for (const char c : text) {
    // Stops at the first character that does not fit; those typed before it stay in the text.
    if (!IsControlCharacter(c) && !Type(c)) {
      return false;
    }
  }
  return true;
}

bool EditModel::Press(EditKey key, bool extend) {
  switch (key) {
    case EditKey::Left:
      if (HasSelection() && !extend) {
        // Without Shift, an arrow key only collapses the selection to its edge on that side; the
        // caret takes no further step.
        MoveCaret(SelectionStart(), false);
      } else {
        MoveCaret(caret_ > 0 ? caret_ - 1 : 0, extend);
      }
      return false;
    case EditKey::Right:
      if (HasSelection() && !extend) {
        MoveCaret(SelectionEnd(), false);
      } else {
        MoveCaret(std::min(caret_ + 1, text_.size()), extend);
      }
      return false;
    case EditKey::Home:
      MoveCaret(0, extend);
      return false;
    case EditKey::End:
      MoveCaret(text_.size(), extend);
      return false;
    case EditKey::Backspace:
      if (HasSelection()) {
        DeleteSelection();
        return true;
      }
      if (caret_ == 0) {
        return false;
      }
      text_.erase(caret_ - 1, 1);
      MoveCaret(caret_ - 1, false);
      return true;
    case EditKey::Delete:
      if (HasSelection()) {
        DeleteSelection();
        return true;
      }
      if (caret_ >= text_.size()) {
        return false;
      }
      text_.erase(caret_, 1);
      return true;
  }
  return false;
}

void EditModel::DeleteSelection() {
  const std::size_t start = SelectionStart();
  text_.erase(start, SelectionEnd() - start);
  caret_ = start;
  anchor_ = start;
}

void EditModel::MoveCaret(std::size_t position, bool extend) noexcept {
  caret_ = position;
  if (!extend) {
    anchor_ = position;
  }
}

}  // namespace win::dialog
