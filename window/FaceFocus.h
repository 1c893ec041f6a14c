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
// A move to a button also shows the focus mark there.
void SetFaceFocusButton(std::int16_t button);
// Called with the new button after every change; one observer, replaced by
// the next call (an empty function removes it).
void SetFaceFocusObserver(std::function<void(std::int16_t)> observer);

// The button Tab moves the focus to from `button`, or Shift+Tab when
// `backward`: the face's reading order, the upper row from left to right and
// then the lower row (1 3 5 7 9, 2 4 6 8 10), round again at either end. From
// none (0, or anything that is not a button) Tab goes to the first and
// Shift+Tab to the last.
[[nodiscard]] std::int16_t NextFaceFocus(std::int16_t button, bool backward) noexcept;

// The focus mark shows on the focused button from the moment the focus moves
// there until the mouse presses on the face: a person who clicks is back to
// the mouse, and the face looks to them as it always did. The focus itself
// stays where it was, so the next Tab goes on from it and Enter still
// presses it.
// The button that shows the mark; 0 when none does.
[[nodiscard]] std::int16_t FaceFocusMarked() noexcept;
// Shows or hides the mark without moving the focus.
void ShowFaceFocusMark(bool shown);
// Called with the button that showed the mark and the one that shows it now
// (either 0 for none) whenever that changes, before the observer hears of a
// move, so that the face redraws both. One painter, replaced by the next call
// (an empty function removes it).
void SetFaceFocusPainter(std::function<void(std::int16_t before, std::int16_t after)> painter);
