#pragma once
// The text of a cue sheet or .toc as people's files have it, made UTF-8.

#include <string>
#include <string_view>

namespace win::mci::image {

// A cue sheet's bytes as UTF-8: UTF-16 with its byte-order mark is converted,
// a UTF-8 byte-order mark is dropped, UTF-8 stays as it is, anything else is
// read as Windows-1252 (the sheets of Windows rippers).
[[nodiscard]] std::string CueSheetText(std::string_view bytes);

// Whether `bytes` are well-formed UTF-8.
[[nodiscard]] bool IsUtf8(std::string_view bytes) noexcept;

// ISO-8859-1 bytes (the CD-Text of a .toc, as cdrdao writes it) as UTF-8;
// text that is already UTF-8 stays as it is.
[[nodiscard]] std::string Latin1Text(std::string_view bytes);

}  // namespace win::mci::image
