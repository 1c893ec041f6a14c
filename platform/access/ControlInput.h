#pragma once
// What the screen reader asks of a control, done as the user's own input
// would do it and from the program's loop (never from inside the bus's
// work): a press is the space bar on a button, typing is characters typed
// into an edit field (so that its limit and its notifications hold), a
// choice in a list is the list's own selection with its notification.

#include <cstdint>
#include <string>

#include "platform/Types.h"
#include "platform/access/AccessProvider.h"

namespace a11y {

// The button or check box `control`: pressed and released by the space bar.
void PressLater(win::HWND control);
// Item `id` of `window`, pressed through its provider, if the provider is
// still there then.
void PressItemLater(AccessProvider* provider, win::HWND window, std::int32_t id);
// Replaces characters start..end of the edit field with `text` (Windows-1252)
// as typing would: the range selected, deleted by the Delete key when not
// empty, then the text typed character by character.
void TypeLater(win::HWND edit, std::int32_t start, std::int32_t end, std::string text);
// Selects start..end of the edit field (the caret at `end`).
void SelectTextLater(win::HWND edit, std::int32_t start, std::int32_t end);
// Cut, copy or paste with the clipboard, on range start..end.
enum class ClipboardAction : std::uint8_t { Cut, Copy, Paste };
void ClipboardLater(win::HWND edit, std::int32_t start, std::int32_t end, ClipboardAction action);
// Chooses item `index` of the list box (-1: none), telling its dialog as a
// click would.
void ChooseLater(win::HWND list, std::int32_t index);
// Gives `window` the keyboard focus.
void FocusLater(win::HWND window);

// Whether `provider` is registered now.
[[nodiscard]] bool IsProvider(AccessProvider* provider) noexcept;

}  // namespace a11y
