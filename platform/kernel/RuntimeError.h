#pragma once
// The run-time I/O check: a failed file operation that the program cannot go
// on from ends the process with the box "Runtime error %d at %04X:%04X." and
// the error number as its exit code.

#include <source_location>
#include <string>

#include "platform/Types.h"

namespace win {

// The 16-bit segment and offset that name a place in the program. They are the
// same in every run of one build: the segment is a hash of the source file's
// name, the offset its line.
struct CodeLocation {
  WORD segment = 0;
  WORD offset = 0;
};
[[nodiscard]] CodeLocation LocationOf(const std::source_location& site) noexcept;

// The text of the box: "Runtime error 101 at 1A2B:0042."
[[nodiscard]] std::string RuntimeErrorText(int error, const std::source_location& site);

// Shows the system-modal error box (no owner, caption "Error", MB_ICONHAND)
// through ShowMessageBox, then ends the process with `error` as its exit code.
// Standard output and standard error are flushed first; nothing else runs.
[[noreturn]] void RunTimeError(int error, const std::source_location& site = std::source_location::current());

// The check that follows a file operation: nothing when `error` is 0,
// otherwise RunTimeError at the caller's place.
inline void CheckIo(int error, const std::source_location& site = std::source_location::current()) {
  if (error != 0) RunTimeError(error, site);
}

}  // namespace win
