#pragma once
// Texts cross the desktop's edge here: typed text and the clipboard come as
// UTF-8, window captions go out as UTF-8, and the program keeps Windows-1252.

#include <cstddef>
#include <string>
#include <string_view>

namespace win::sdl {

struct Cp1252Text {
  std::string bytes;         // the characters Windows-1252 has
  std::size_t refused = 0;   // characters it lacks, and malformed sequences
};

// UTF-8 as Windows-1252. A character the code page lacks, and every byte of a
// malformed sequence, is left out and counted.
[[nodiscard]] Cp1252Text Cp1252FromUtf8(std::string_view utf8);

// Windows-1252 as UTF-8; the five bytes the code page leaves undefined become
// U+FFFD.
[[nodiscard]] std::string Utf8FromCp1252(std::string_view bytes);

// Typed text as the program takes it: the printable characters only (no
// control characters, which come as keys).
[[nodiscard]] Cp1252Text TypedText(std::string_view utf8);

}  // namespace win::sdl
