#include "platform/user/WindowWatch.h"

#include <utility>

namespace win::user {

namespace {

std::function<void()>& Watcher() {
  static std::function<void()> watcher;
  return watcher;
}

std::function<bool(const KeyNote&)>& KeyWatcher() {
  static std::function<bool(const KeyNote&)> watcher;
  return watcher;
}

}  // namespace

void SetKeyWatcher(std::function<bool(const KeyNote&)> watcher) { KeyWatcher() = std::move(watcher); }

bool NoteKey(const KeyNote& key) {
  const std::function<bool(const KeyNote&)>& watcher = KeyWatcher();
  return watcher && watcher(key);
}

void SetWindowWatcher(std::function<void()> watcher) { Watcher() = std::move(watcher); }

void NoteWindowChange() {
  if (const std::function<void()>& watcher = Watcher(); watcher) watcher();
}

}  // namespace win::user
