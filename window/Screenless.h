#pragma once
// A player with no screen (the desktop program on the headless backend): no
// one can see or close a box there, so each message box and the welcome
// notice is written as one line on standard error and answered with its
// default (OK), and the player goes on. The desktop program chooses it when
// its backend has no screen; the scripted host records its boxes instead and
// never does.

#include <string>
#include <string_view>

#include "platform/Types.h"

namespace win {
struct DialogTemplate;
}

// From now on boxes are written and answered: installs the message-box
// function and makes the welcome notice a line too.
void AnswerBoxesOnStandardError() noexcept;
[[nodiscard]] bool AnswersBoxesOnStandardError() noexcept;

// The line a box is written as: "vantr: CAPTION: TEXT" in UTF-8 (the texts are
// Windows-1252), each line break of the text a blank. A null caption is
// "Error", as on the screen.
[[nodiscard]] std::string UnseenBoxLine(const char* caption, std::string_view text);
// A dialog's line: its caption and its static texts in template order.
[[nodiscard]] std::string UnseenDialogLine(const win::DialogTemplate& dialog);
// Writes the line of the dialog named `templateName` (nothing when it is unknown).
void WriteUnseenDialog(const char* templateName);
