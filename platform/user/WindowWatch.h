#pragma once
// One watcher of the window manager's changes, for the desktop's assistive
// tools: it hears that something may have changed (a message was delivered
// to a window: a window made or destroyed, shown, activated, given the focus,
// its text or state changed) and looks itself at what did. Nothing is told
// while no watcher is set, so the window manager costs the same as without.

#include <functional>

#include "platform/Types.h"

namespace win::user {

// Sets the watcher (an empty function removes it). It is called on the
// program's thread after each delivered message, possibly in the middle of
// the program's work: it should note the change and look later (RunOnLoop),
// and it must not deliver messages itself while it is being called.
void SetWindowWatcher(std::function<void()> watcher);

// Tells the watcher, when there is one, that something may have changed.
void NoteWindowChange();

// A key that went down or up for one of the program's windows, as the
// desktop's assistive tools hear it (a screen reader's commands ride on them).
struct KeyNote {
  bool down = false;
  UINT virtualKey = 0;
  bool shift = false;
  bool control = false;
  bool alt = false;
};

// Sets the one watcher of the keys (an empty function removes it). Called on
// the program's thread as each key comes from the backend, before the
// program sees it; it must not deliver messages. It answers true when an
// assistive tool took the key as its own command: the program then does not
// see it. NoteKey answers false without a watcher.
void SetKeyWatcher(std::function<bool(const KeyNote&)> watcher);
bool NoteKey(const KeyNote& key);

}  // namespace win::user
