/*
 * Empties the handle tables first, then drops the registered font files.
 */
#include "platform/gdi/GdiReset.h"

#include "platform/gdi/Fonts.h"
#include "platform/gdi/Objects.h"

namespace win::gdi {

void ResetGdi() noexcept {
  ForgetObjects();
  ForgetFontFiles();
}

}  // namespace win::gdi
