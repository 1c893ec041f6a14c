#include "platform/user/ZOrder.h"

#include <algorithm>
#include <cstddef>

namespace win::user {

namespace {

std::ptrdiff_t IndexOf(const std::vector<StackEntry>& stack, HWND window) {
  for (std::size_t i = 0; i < stack.size(); ++i) {
    if (stack[i].window == window) return static_cast<std::ptrdiff_t>(i);
  }
  return -1;
}

// Marks every window with a topmost owner (at any depth) as topmost.
void InheritTopmost(std::vector<StackEntry>& stack) {
  bool changed = true;
  for (std::size_t round = 0; changed && round <= stack.size(); ++round) {
    changed = false;
    for (StackEntry& entry : stack) {
      if (entry.topmost || entry.owner == nullptr) continue;
      const std::ptrdiff_t owner = IndexOf(stack, entry.owner);
      if (owner >= 0 && stack[static_cast<std::size_t>(owner)].topmost) {
        entry.topmost = true;
        changed = true;
      }
    }
  }
}

}  // namespace

std::vector<StackEntry> NormaliseStack(std::vector<StackEntry> stack) {
  InheritTopmost(stack);
  std::stable_partition(stack.begin(), stack.end(), [](const StackEntry& entry) { return entry.topmost; });
  // Lift each owned window to just above its owner when it lies below it. An
  // ownership cycle cannot be satisfied; the bound on rounds ends it anyway.
  bool moved = true;
  for (std::size_t round = 0; moved && round <= stack.size() * stack.size(); ++round) {
    moved = false;
    for (std::size_t i = 0; i < stack.size(); ++i) {
      if (stack[i].owner == nullptr) continue;
      const std::ptrdiff_t owner = IndexOf(stack, stack[i].owner);
      if (owner < 0 || static_cast<std::size_t>(owner) > i) continue;
      const StackEntry entry = stack[i];
      stack.erase(stack.begin() + static_cast<std::ptrdiff_t>(i));
      stack.insert(stack.begin() + owner, entry);
      moved = true;
      break;
    }
  }
  return stack;
}

}  // namespace win::user
