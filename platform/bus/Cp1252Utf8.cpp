#include "platform/bus/Cp1252Utf8.h"

#include <cstdint>

#include "platform/gdi/Cp1252.h"

namespace bus {

std::string Utf8FromCp1252(std::string_view bytes) {
  std::string utf8;
  for (const char byte : bytes) {
    const std::uint32_t code = win::gdi::UnicodeFromCp1252(static_cast<std::uint8_t>(byte));
    if (code < 0x80) {
      utf8 += static_cast<char>(code);
    } else if (code < 0x800) {
      utf8 += static_cast<char>(0xC0 | (code >> 6));
      utf8 += static_cast<char>(0x80 | (code & 0x3F));
    } else {
      utf8 += static_cast<char>(0xE0 | (code >> 12));
      utf8 += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      utf8 += static_cast<char>(0x80 | (code & 0x3F));
    }
  }
  return utf8;
}

}  // namespace bus
