#pragma once
// Windows-1252, the character set of the library's texts, to UTF-8 and back.

#include <optional>
#include <string>
#include <string_view>

namespace textcodec {

// Every byte has a character: the five bytes the code page leaves undefined
// (81, 8D, 8F, 90, 9D) become the control characters of the same number, so
// that a text comes back byte for byte.
[[nodiscard]] std::string Utf8FromCp1252(std::string_view bytes);

// The Windows-1252 bytes of a UTF-8 text; nullopt when a character has no
// byte, and then `bad` holds its code point.
[[nodiscard]] std::optional<std::string> Cp1252FromUtf8(std::string_view text, char32_t& bad);

}  // namespace textcodec
