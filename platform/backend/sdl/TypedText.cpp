/*
 * Decodes typed UTF-8 to strict Windows-1252, then erases control bytes from the result, leaving
 * the list of refusals untouched.
 */
#include "platform/backend/sdl/TypedText.h"

#include <algorithm>
#include <cstdint>

namespace win::sdl {

base::Cp1252Text TypedText(std::string_view utf8) {
  base::Cp1252Text text = base::Cp1252FromUtf8(utf8, base::Cp1252Mode::Strict);
  std::erase_if(text.bytes, [](char byte) {
    const auto code = static_cast<std::uint8_t>(byte);
    return code < 0x20 || code == 0x7F;
  });
  return text;
}

}  // namespace win::sdl
