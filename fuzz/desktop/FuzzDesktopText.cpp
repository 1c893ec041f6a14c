// The desktop's typed UTF-8 as Windows-1252: only printable bytes are kept,
// and each of them is a character of the text that was typed.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/backend/sdl/TypedText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view utf8(reinterpret_cast<const char*>(data), size);
  const base::Cp1252Text typed = win::sdl::TypedText(utf8);
  if (typed.bytes.size() + typed.refused.size() > size) std::abort();
  for (const char byte : typed.bytes) {
    const auto code = static_cast<std::uint8_t>(byte);
    if (code < 0x20 || code == 0x7F) std::abort();
  }
  return 0;
}
