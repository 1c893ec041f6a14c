#pragma once
// The module file name of the running program.

#include <string>

#include "platform/Types.h"

namespace win {

// Copies the full path of the running executable into `buffer`, cut to
// `size` - 1 characters and NUL-terminated, and returns the number of
// characters copied (0 when the path cannot be had or `size` is 0). The
// instance is accepted for the caller's sake; this platform runs one program.
int GetModuleFileName(HINSTANCE instance, char* buffer, int size) noexcept;

// The same path, whole, however long it is; empty when it cannot be had.
[[nodiscard]] std::string ModuleFileName();

}  // namespace win
