#pragma once
// The run-time I/O check: a failed file operation that the program cannot go
// on from ends the process with the box "Runtime error %d at %04X:%04X." and
// the error number as its exit code.

#include <cstdint>
#include <string>

#include "platform/Types.h"

namespace win {

// A place in the program's source: the file and line of a call. Current()
// as a default argument names the caller's place. (std::source_location
// would do, but not every compiler the project builds with has it.)
struct CallSite {
  const char* file = "";
  std::uint32_t line = 0;
  [[nodiscard]] static constexpr CallSite Current(const char* file = __builtin_FILE(),
                                                  std::uint32_t line = __builtin_LINE()) noexcept {
    return CallSite{file, line};
  }
};

// The 16-bit segment and offset that name a place in the program. They are the
// same in every run of one build: the segment is a hash of the source file's
// name, the offset its line.
struct CodeLocation {
  WORD segment = 0;
  WORD offset = 0;
};
[[nodiscard]] CodeLocation LocationOf(CallSite site) noexcept;

// The text of the box: "Runtime error 101 at 1A2B:0042."
[[nodiscard]] std::string RuntimeErrorText(int error, CallSite site);

// Shows the system-modal error box (no owner, caption "Error", MB_ICONHAND)
// through ShowMessageBox, then ends the process with `error` as its exit code.
// Standard output and standard error are flushed first; nothing else runs.
[[noreturn]] void RunTimeError(int error, CallSite site = CallSite::Current());

// The check that follows a file operation: nothing when `error` is 0,
// otherwise RunTimeError at the caller's place.
inline void CheckIo(int error, CallSite site = CallSite::Current()) {
  if (error != 0) RunTimeError(error, site);
}

}  // namespace win
