#include "platform/user/WindowWatch.h"

#include <utility>

namespace win::user {

namespace {

std::function<void()>& Watcher() {
  static std::function<void()> watcher;
  return watcher;
}

std::function<void(const KeyNote&)>& KeyWatcher() {
  static std::function<void(const KeyNote&)> watcher;
  return watcher;
}

}  // namespace

void SetKeyWatcher(std::function<void(const KeyNote&)> watcher) { KeyWatcher() = std::move(watcher); }

void NoteKey(const KeyNote& key) {
  if (const std::function<void(const KeyNote&)>& watcher = KeyWatcher(); watcher) watcher(key);
}

void SetWindowWatcher(std::function<void()> watcher) { Watcher() = std::move(watcher); }

void NoteWindowChange() {
  if (const std::function<void()>& watcher = Watcher(); watcher) watcher();
}

}  // namespace win::user
