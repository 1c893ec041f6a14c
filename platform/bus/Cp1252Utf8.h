#pragma once
// The bus carries UTF-8 only; the player's texts are Windows-1252.

#include <string>
#include <string_view>

namespace bus {

// Windows-1252 as UTF-8; the five undefined bytes become U+FFFD.
[[nodiscard]] std::string Utf8FromCp1252(std::string_view bytes);

}  // namespace bus
