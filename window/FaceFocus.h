#pragma once
// The keyboard focus of the face: which of the ten buttons Tab has moved it
// to. None at start, so the face looks as it always did until the keyboard
// moves the focus. Read by the paint (the focus mark) and by whoever tells
// the desktop's assistive tools where the focus is.

#include <cstdint>
#include <functional>

// The focused face button, 1..10 (the command numbers); 0 when none has it.
[[nodiscard]] std::int16_t FaceFocusButton() noexcept;
// Moves the focus to `button` (0: none) and tells the observer when it changed.
void SetFaceFocusButton(std::int16_t button);
// Called with the new button after every change; one observer, replaced by
// the next call (an empty function removes it).
void SetFaceFocusObserver(std::function<void(std::int16_t)> observer);
