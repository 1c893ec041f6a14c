#pragma once
// The texts of an answer as the library keeps them, and the texts of local
// files as answers read them.

#include <cstddef>
#include <string>
#include <string_view>

namespace names {

// `text` (UTF-8) as Windows-1252 bytes, each character that the code page
// lacks (or a broken sequence) replaced by '?', cut to at most `maxBytes`.
[[nodiscard]] std::string RecordText(std::string_view text, std::size_t maxBytes);

// Whether `bytes` is well-formed UTF-8 (a check of its structure only).
[[nodiscard]] bool IsUtf8(std::string_view bytes) noexcept;

// A local file's text as UTF-8: kept when it is UTF-8 already, else read as
// Windows-1252 (which older CDDB files, written in Latin-1, also are).
[[nodiscard]] std::string Utf8OfFileText(std::string_view bytes);

}  // namespace names
