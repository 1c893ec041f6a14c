#include "platform/user/WindowWatch.h"

#include <utility>

namespace win::user {

namespace {

std::function<void()>& Watcher() {
  static std::function<void()> watcher;
  return watcher;
}

}  // namespace

void SetWindowWatcher(std::function<void()> watcher) { Watcher() = std::move(watcher); }

void NoteWindowChange() {
  if (const std::function<void()>& watcher = Watcher(); watcher) watcher();
}

}  // namespace win::user
