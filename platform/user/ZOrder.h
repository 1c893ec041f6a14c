#pragma once
// The stacking rules of top-level windows, as a pure function: topmost windows
// stay above all others, and an owned window stays above its owner.

#include <vector>

#include "platform/Types.h"

namespace win::user {

struct StackEntry {
  HWND window = nullptr;
  HWND owner = nullptr;  // nullptr: none
  bool topmost = false;
};

// Returns `stack` (topmost first) reordered as little as possible so that the
// rules hold: the relative order of the windows is kept wherever it already
// satisfies them. An owned window whose owner is topmost counts as topmost.
[[nodiscard]] std::vector<StackEntry> NormaliseStack(std::vector<StackEntry> stack);

}  // namespace win::user
