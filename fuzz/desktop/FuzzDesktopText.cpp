// The desktop's UTF-8 as Windows-1252: every byte is either kept or counted as
// refused, and what is kept comes back unchanged through UTF-8.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/backend/sdl/TextCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view utf8(reinterpret_cast<const char*>(data), size);
  const win::sdl::Cp1252Text text = win::sdl::Cp1252FromUtf8(utf8);
  if (text.bytes.size() > size || text.refused > size) std::abort();
  const win::sdl::Cp1252Text again = win::sdl::Cp1252FromUtf8(win::sdl::Utf8FromCp1252(text.bytes));
  if (again.refused != 0 || again.bytes != text.bytes) std::abort();
  const win::sdl::Cp1252Text typed = win::sdl::TypedText(utf8);
  for (const char byte : typed.bytes) {
    const auto code = static_cast<std::uint8_t>(byte);
    if (code < 0x20 || code == 0x7F) std::abort();
  }
  return 0;
}
