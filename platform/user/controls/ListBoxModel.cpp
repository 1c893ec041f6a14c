/*
 * Keeps the entries of a list box together with the selected index and the first row shown, and
 * answers what messages and keys ask of them. Between calls, the selection is either error or a
 * valid index, and the top row lies within 0..MaxTopIndex. Insertions and deletions shift the
 * selection so that it stays on the same entry, and ScrollTo restores the range of the top row.
 * Sorting and searching share CompareNoCase, so they agree on which letters are equal.
 */
#include "platform/user/controls/ListBoxModel.h"

#include <algorithm>
#include <cctype>

namespace win::dialog {

namespace {

unsigned char Folded(char c) noexcept {
  const auto code = static_cast<unsigned char>(c);
  // Only A..Z are folded; accented letters compare by their byte values, so their upper and lower
  // case differ.
  return code >= 'A' && code <= 'Z' ? static_cast<unsigned char>(code - 'A' + 'a') : code;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) noexcept {
  return text.size() >= prefix.size() && CompareNoCase(text.substr(0, prefix.size()), prefix) == 0;
}

}  // namespace

int CompareNoCase(std::string_view left, std::string_view right) noexcept {
  const std::size_t common = std::min(left.size(), right.size());
  for (std::size_t i = 0; i < common; ++i) {
    const int difference = static_cast<int>(Folded(left[i])) - static_cast<int>(Folded(right[i]));
    if (difference != 0) {
      return difference;
    }
  }
  // When the common part is equal, the shorter text comes first: "ab" sorts before "abc".
  return left.size() < right.size() ? -1 : (left.size() > right.size() ? 1 : 0);
}

long ListBoxModel::SortedPlace(std::string_view text) const noexcept {
  const auto place =
      std::upper_bound(items_.begin(), items_.end(), text,
                       [](std::string_view value, const std::string& item) { return CompareNoCase(value, item) < 0; });
  return static_cast<long>(place - items_.begin());
}

// Finding the place by binary search relies on the entries being in order already; Insert with an
// explicit index can break that order.
long ListBoxModel::Add(std::string_view text) { return Insert(sorted_ ? SortedPlace(text) : Count(), text); }

long ListBoxModel::Insert(long index, std::string_view text) {
  if (index == -1) {
    index = Count();
  }
  if (index < 0 || index > Count()) {
    return error;
  }
  items_.insert(items_.begin() + index, std::string(text));
  // An entry put at or before the selected one pushes it down: with 2 selected, inserting at 2
  // makes the selection 3.
  if (selection_ != error && index <= selection_) {
    ++selection_;
  }
  return index;
}

long ListBoxModel::Delete(long index) {
  if (index < 0 || index >= Count()) {
    return error;
  }
  items_.erase(items_.begin() + index);
  if (index == selection_) {
    selection_ = error;
  } else if (selection_ != error && index < selection_) {
    --selection_;
  }
  // Fewer entries can leave the top row too far down: 10 entries in 4 rows with top 6 become 9,
  // and the top drops to 5.
  ScrollTo(top_);
  return Count();
}

void ListBoxModel::Reset() noexcept {
  items_.clear();
  selection_ = error;
  top_ = 0;
}

const std::string* ListBoxModel::Item(long index) const noexcept {
  if (index < 0 || index >= Count()) {
    return nullptr;
  }
  return &items_[static_cast<std::size_t>(index)];
}

long ListBoxModel::TextLength(long index) const noexcept {
  const std::string* item = Item(index);
  return item != nullptr ? static_cast<long>(item->size()) : error;
}

long ListBoxModel::Select(long index) noexcept {
  if (index == -1) {
    selection_ = error;
    return error;
  }
  if (index < 0 || index >= Count()) {
    return error;
  }
  selection_ = index;
  ScrollIntoView(index);
  return index;
}

long ListBoxModel::Find(long start, std::string_view prefix) const noexcept {
  const long count = Count();
  if (count == 0) {
    return error;
  }
  // Any start out of range becomes the last index, so that the first entry tried is 0. With 3
  // entries and start 1 the order is 2, 0, 1: the start itself comes last and is found if nothing
  // else matches.
  const long from = start < 0 || start >= count ? count - 1 : start;
  for (long offset = 1; offset <= count; ++offset) {
    const long index = (from + offset) % count;
    if (StartsWithNoCase(items_[static_cast<std::size_t>(index)], prefix)) {
      return index;
    }
  }
  return error;
}

long ListBoxModel::SelectPrefix(long start, std::string_view prefix) noexcept {
  const long found = Find(start, prefix);
  return found == error ? error : Select(found);
}

long ListBoxModel::MaxTopIndex() const noexcept { return std::max(0L, Count() - visibleRows_); }

void ListBoxModel::SetVisibleRows(long rows) noexcept {
  visibleRows_ = std::max(1L, rows);
  ScrollTo(top_);
}

void ListBoxModel::ScrollTo(long top) noexcept { top_ = std::clamp(top, 0L, MaxTopIndex()); }

void ListBoxModel::ScrollIntoView(long index) noexcept {
  if (index < top_) {
    ScrollTo(index);
  } else if (index >= top_ + visibleRows_) {
    // Scrolls just far enough to make the entry the last full row: with top 0 and 5 rows, index 7
    // gives top 3, showing 3 to 7.
    ScrollTo(index - visibleRows_ + 1);
  }
}

long ListBoxModel::KeyTarget(Key key) const noexcept {
  const long count = Count();
  if (count == 0) {
    return error;
  }
  const long current = selection_;
  const long page = std::max(1L, visibleRows_ - 1);
  switch (key) {
    case Key::Up:
      // With nothing selected, the first press of Up, Down or a page key selects the first entry
      // instead of moving.
      return current == error ? 0 : std::max(0L, current - 1);
    case Key::Down:
      return current == error ? 0 : std::min(count - 1, current + 1);
    case Key::Home:
      return 0;
    case Key::End:
      return count - 1;
    case Key::PageUp:
      return current == error ? 0 : std::max(0L, current - page);
    case Key::PageDown:
      return current == error ? 0 : std::min(count - 1, current + page);
  }
  return current;
}

}  // namespace win::dialog
