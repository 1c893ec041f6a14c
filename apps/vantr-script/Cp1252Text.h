#pragma once
// Windows-1252, the character set of every text of the player, against the
// UTF-8 of scripts and of the state the host prints.

#include <optional>
#include <string>
#include <string_view>

namespace script {

// UTF-8 text as Windows-1252 bytes; std::nullopt when the text is not valid
// UTF-8 or holds a character that Windows-1252 cannot encode.
[[nodiscard]] std::optional<std::string> Cp1252FromUtf8(std::string_view text);

// Windows-1252 bytes as UTF-8. The five bytes the code page leaves undefined
// become U+FFFD.
[[nodiscard]] std::string Utf8FromCp1252(std::string_view bytes);

}  // namespace script
