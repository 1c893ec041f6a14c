/*
 * Forwards clipboard reads and writes to whichever backend is current at the moment of the call,
 * and holds no text of its own.
 */
#include "platform/user/controls/Clipboard.h"

#include "platform/backend/Backend.h"
#include "platform/user/Desktop.h"

namespace win {

std::string GetClipboardText() {
  backend::Backend* backend = user::CurrentBackend();
  return backend != nullptr ? backend->ClipboardText() : std::string();
}

void SetClipboardText(std::string_view text) {
  if (backend::Backend* backend = user::CurrentBackend()) backend->SetClipboardText(text);
}

}  // namespace win
