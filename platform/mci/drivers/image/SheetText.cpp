#include "platform/mci/drivers/image/SheetText.h"

#include <cstdint>

#include "platform/base/Cp1252.h"

namespace win::mci::image {

bool IsUtf8(std::string_view bytes) noexcept {
  std::size_t i = 0;
  while (i < bytes.size()) {
    const auto lead = static_cast<std::uint8_t>(bytes[i]);
    std::size_t follow = 0;
    char32_t minimum = 0;
    if (lead < 0x80) {
      ++i;
      continue;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
      follow = 1;
      minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      follow = 2;
      minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      follow = 3;
      minimum = 0x10000;
    } else {
      return false;
    }
    if (bytes.size() - i <= follow) {
      return false;
    }
    char32_t value = lead & (0x3F >> follow);
    for (std::size_t k = 1; k <= follow; ++k) {
      const auto next = static_cast<std::uint8_t>(bytes[i + k]);
      if ((next & 0xC0) != 0x80) {
        return false;
      }
      value = (value << 6) | (next & 0x3F);
    }
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
      return false;
    }
    i += follow + 1;
  }
  return true;
}

std::string CueSheetText(std::string_view bytes) {
  if (bytes.starts_with("\xEF\xBB\xBF")) {
    bytes.remove_prefix(3);
  }
  if (IsUtf8(bytes)) {
    return std::string(bytes);
  }
  return base::Utf8FromCp1252(bytes, base::Cp1252Mode::Strict);
}

std::string Latin1Text(std::string_view bytes) {
  if (IsUtf8(bytes)) {
    return std::string(bytes);
  }
  std::string text;
  for (char c : bytes) {
    const auto byte = static_cast<std::uint8_t>(c);
    if (byte < 0x80) {
      text += c;
    } else {
      text += static_cast<char>(0xC0 | (byte >> 6));
      text += static_cast<char>(0x80 | (byte & 0x3F));
    }
  }
  return text;
}

}  // namespace win::mci::image
