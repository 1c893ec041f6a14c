#pragma once
// The entries, selection and scroll position of a single-selection list box,
// without any window. The results are those of the LB_ messages: an index, a
// count, a length, or LB_ERR (-1).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace win::dialog {

class ListBoxModel {
 public:
  static constexpr long error = -1;

  explicit ListBoxModel(bool sorted) noexcept : sorted_(sorted) {}

  // LB_ADDSTRING: appends, or inserts at its place (case-insensitively, ties
  // after the equal entries) when sorted. Returns the index.
  long Add(std::string_view text);
  // LB_INSERTSTRING: inserts at `index` (-1: at the end) without sorting.
  // Returns the index, or error for an index beyond the end.
  long Insert(long index, std::string_view text);
  // LB_DELETESTRING: returns the number of entries left, or error. Deleting the
  // selected entry leaves no selection.
  long Delete(long index);
  void Reset() noexcept;

  [[nodiscard]] long Count() const noexcept { return static_cast<long>(items_.size()); }
  // The entry, or nullptr for an index out of range.
  [[nodiscard]] const std::string* Item(long index) const noexcept;
  // LB_GETTEXTLEN: the length, or error.
  [[nodiscard]] long TextLength(long index) const noexcept;

  // LB_GETCURSEL: the selected index, or error when nothing is selected.
  [[nodiscard]] long Selection() const noexcept { return selection_; }
  // LB_SETCURSEL: selects `index` and scrolls it into view. -1 clears the
  // selection and, as documented, answers error; an index out of range
  // answers error and changes nothing.
  long Select(long index) noexcept;
  // LB_FINDSTRING: the first entry after `start` (-1: from the top), wrapping
  // around, that begins with `prefix` (case-insensitively); error when none.
  [[nodiscard]] long Find(long start, std::string_view prefix) const noexcept;
  // LB_SELECTSTRING: Find, then select what it found. error when none (the
  // selection stays).
  long SelectPrefix(long start, std::string_view prefix) noexcept;

  // Scrolling: the first entry shown and how many whole rows fit.
  [[nodiscard]] long TopIndex() const noexcept { return top_; }
  [[nodiscard]] long VisibleRows() const noexcept { return visibleRows_; }
  [[nodiscard]] long MaxTopIndex() const noexcept;
  [[nodiscard]] bool CanScroll() const noexcept { return MaxTopIndex() > 0; }
  void SetVisibleRows(long rows) noexcept;
  // Sets the first entry shown, clamped to 0..MaxTopIndex.
  void ScrollTo(long top) noexcept;
  void ScrollIntoView(long index) noexcept;

  // The index that a key moves the selection to (Up, Down, Home, End, Page
  // Up, Page Down), or the current selection when it does not move.
  enum class Key { Up, Down, Home, End, PageUp, PageDown };
  [[nodiscard]] long KeyTarget(Key key) const noexcept;

 private:
  long SortedPlace(std::string_view text) const noexcept;

  bool sorted_ = false;
  std::vector<std::string> items_;
  long selection_ = error;
  long top_ = 0;
  long visibleRows_ = 1;
};

// Case-insensitive comparison in the Windows-1252 letters A..Z (what sorting
// and prefix searches use): negative, 0 or positive.
[[nodiscard]] int CompareNoCase(std::string_view left, std::string_view right) noexcept;

}  // namespace win::dialog
