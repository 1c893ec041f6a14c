#pragma once
// The text, caret and selection of a single-line edit control, without any
// window: what typing and the editing keys do to them.

#include <cstddef>
#include <string>
#include <string_view>

namespace win::dialog {

enum class EditKey { Left, Right, Home, End, Backspace, Delete };

class EditModel {
 public:
  // The most characters an edit takes when no limit is set.
  static constexpr std::size_t defaultLimit = 30000;

  [[nodiscard]] const std::string& Text() const noexcept { return text_; }
  [[nodiscard]] std::size_t Caret() const noexcept { return caret_; }
  [[nodiscard]] std::size_t SelectionStart() const noexcept { return caret_ < anchor_ ? caret_ : anchor_; }
  [[nodiscard]] std::size_t SelectionEnd() const noexcept { return caret_ < anchor_ ? anchor_ : caret_; }
  // The end of the selection that stays put while Shift or the mouse extends it.
  [[nodiscard]] std::size_t Anchor() const noexcept { return anchor_; }
  [[nodiscard]] bool HasSelection() const noexcept { return caret_ != anchor_; }
  [[nodiscard]] std::size_t Limit() const noexcept { return limit_; }

  // Replaces the whole text (the program's own text is not cut to the typing
  // limit); the caret goes to the start and nothing is selected.
  void SetText(std::string_view text);
  // The typing limit; 0 restores the default.
  void SetLimit(std::size_t limit) noexcept;
  // Selects [start, end), both clamped to the text; the caret stands at `end`.
  // A negative start removes the selection, leaving the caret where it is.
  void SetSelection(long start, long end) noexcept;
  void SelectAll() noexcept;

  // The selected text ("" when nothing is selected).
  [[nodiscard]] std::string SelectedText() const;
  // Deletes the selection; false when there was none.
  bool Clear();
  // Types one character over the selection. Returns false (and changes
  // nothing) when the result would exceed the limit or `c` is a control
  // character.
  bool Type(char c);
  // Replaces the selection with as much of `text` as the limit allows; control
  // characters are dropped. Returns false when some of it did not fit.
  // Pasting uses it with the text up to its first line break.
  bool Insert(std::string_view text);
  // An editing key; `extend` (Shift) moves the caret while keeping the
  // selection's anchor. Returns true when the text changed.
  bool Press(EditKey key, bool extend);

 private:
  void DeleteSelection();
  void MoveCaret(std::size_t position, bool extend) noexcept;

  std::string text_;
  std::size_t caret_ = 0;
  std::size_t anchor_ = 0;
  std::size_t limit_ = defaultLimit;
};

}  // namespace win::dialog
