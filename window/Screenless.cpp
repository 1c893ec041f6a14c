/*
 * Turns boxes that no one can see into single lines on standard error. Once
 * AnswerBoxesOnStandardError has installed AnswerBox, a message box is flattened by UnseenBoxLine,
 * written, and answered OK without waiting. Dialog templates take the same path after their static
 * texts are joined into one.
 */
#include "window/Screenless.h"

#include <cstdio>
#include <cstring>

#include "platform/base/Cp1252.h"
#include "platform/kernel/MessageBoxHook.h"
#include "platform/user/controls/Dialog.h"
#include "platform/user/controls/DialogTemplate.h"

namespace {

bool answering = false;

void WriteLine(const std::string& line) {
  std::fprintf(stderr, "%s\n", line.c_str());
  std::fflush(stderr);
}

// The default of every box the program shows is its first button, OK.
int AnswerBox(win::HWND /*owner*/, const char* text, const char* caption, win::UINT /*style*/) {
  WriteLine(UnseenBoxLine(caption, text != nullptr ? text : ""));
  return win::IDOK;
}

// A null class name counts as not static, and has to be ruled out before strcmp reads it.
bool IsStatic(const win::DialogItemTemplate& item) {
  return item.className != nullptr &&
         (std::strcmp(item.className, "BorStatic") == 0 || std::strcmp(item.className, "STATIC") == 0);
}

}  // namespace

void AnswerBoxesOnStandardError() noexcept {
  answering = true;
  (void)win::SetMessageBoxFunction(&AnswerBox);
}

bool AnswersBoxesOnStandardError() noexcept { return answering; }

std::string UnseenBoxLine(const char* caption, std::string_view text) {
  std::string flat;
  for (std::size_t at = 0; at < text.size(); ++at) {
    const char c = text[at];
    // Drops the CR of a CR LF pair so that the pair gives one blank: "a\r\nb" becomes "a b". A
    // lone CR still becomes a blank below.
    if (c == '\r' && at + 1 < text.size() && text[at + 1] == '\n') continue;
    flat += c == '\n' || c == '\r' ? ' ' : c;
  }
  const std::string_view title = caption != nullptr ? std::string_view(caption) : std::string_view("Error");
  return "vantr: " + base::Utf8FromCp1252(title, base::Cp1252Mode::Strict) + ": " +
         base::Utf8FromCp1252(flat, base::Cp1252Mode::Strict);
}

std::string UnseenDialogLine(const win::DialogTemplate& dialog) {
  std::string text;
  for (const win::DialogItemTemplate& item : dialog.items) {
    if (!IsStatic(item) || item.text == nullptr || *item.text == '\0') continue;
    if (!text.empty()) text += ' ';
    text += item.text;
  }
  // The joined text is still Windows-1252 here; UnseenBoxLine does the one conversion to UTF-8.
  return UnseenBoxLine(dialog.caption, text);
}

void WriteUnseenDialog(const char* templateName) {
  if (const win::DialogTemplate* dialog = win::FindDialogResource(templateName)) WriteLine(UnseenDialogLine(*dialog));
}
