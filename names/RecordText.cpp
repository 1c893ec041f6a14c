/*
 * Converts between UTF-8 and the single-byte Windows-1252 text of the library, one sequence at a
 * time, with the lead byte giving each sequence's length.
 */
#include "names/RecordText.h"

#include "platform/base/Cp1252.h"

namespace names {

namespace {

// The length of the UTF-8 sequence that `lead` begins (1 for a stray byte).
std::size_t SequenceLength(unsigned char lead) noexcept {
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  // Bytes above 0xF4 begin no valid sequence and count as one stray byte.
  if (lead >= 0xE0) return lead <= 0xEF ? 3 : 1;
  if (lead >= 0xC2) return 2;
  return 1;
}

}  // namespace

std::string RecordText(std::string_view text, std::size_t maxBytes) {
  std::string out;
  for (std::size_t at = 0; at < text.size() && out.size() < maxBytes;) {
    // A sequence cut off by the end of the text is shortened to what is left.
    const std::size_t length = std::min(SequenceLength(static_cast<unsigned char>(text[at])), text.size() - at);
    const base::Cp1252Text byte = base::Cp1252FromUtf8(text.substr(at, length), base::Cp1252Mode::Strict);
    // Each sequence adds exactly one byte, so the loop's size test keeps the limit exactly: the
    // two bytes C3 A9 become E9.
    out += byte.Complete() && byte.bytes.size() == 1 ? byte.bytes : std::string("?");
    at += length;
  }
  return out;
}

bool IsUtf8(std::string_view bytes) noexcept {
  for (std::size_t at = 0; at < bytes.size();) {
    const auto lead = static_cast<unsigned char>(bytes[at]);
    const std::size_t length = SequenceLength(lead);
    if (lead >= 0x80 && length == 1) return false;
    if (at + length > bytes.size()) return false;
    for (std::size_t i = 1; i < length; ++i) {
      // Continuation bytes have 10 as their top two bits.
      if ((static_cast<unsigned char>(bytes[at + i]) & 0xC0) != 0x80) return false;
    }
    at += length;
  }
  return true;
}

std::string Utf8OfFileText(std::string_view bytes) {
  return IsUtf8(bytes) ? std::string(bytes) : base::Utf8FromCp1252(bytes, base::Cp1252Mode::Strict);
}

}  // namespace names
