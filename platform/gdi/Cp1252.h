#pragma once
// Windows-1252, the character set of every text the player keeps.

#include <cstdint>

namespace win::gdi {

// The Unicode code point of a Windows-1252 byte. The five bytes that the code
// page leaves undefined map to U+FFFD, the replacement character.
[[nodiscard]] std::uint32_t UnicodeFromCp1252(std::uint8_t byte) noexcept;

}  // namespace win::gdi
