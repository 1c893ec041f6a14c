#pragma once
// Typed text crosses the desktop's edge here: SDL hands it over as UTF-8, and
// the program keeps Windows-1252.

#include <string_view>

#include "platform/base/Cp1252.h"

namespace win::sdl {

// Typed text as the program takes it: the printable characters only (control
// characters come as keys), in strict Windows-1252. What the code page lacks
// is listed in `refused`; a left-out control character is not.
[[nodiscard]] base::Cp1252Text TypedText(std::string_view utf8);

}  // namespace win::sdl
