#pragma once
// Control captions: the "&" prefix that marks a mnemonic, and word wrapping
// for texts of several lines.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace win::dialog {

struct PrefixedText {
  std::string shown;    // the text without the prefix characters
  long underline = -1;  // the index in `shown` of the mnemonic, -1 for none
};

// Removes the "&" prefixes ("&&" shows one "&"); with `noPrefix` the text is
// shown as it stands.
[[nodiscard]] PrefixedText StripPrefix(std::string_view text, bool noPrefix);

// The width in pixels of a piece of text.
using MeasureText = std::function<std::int32_t(std::string_view)>;

// Breaks `text` into lines no wider than `width`: at line feeds, at the blank
// before a word that would not fit, and inside a word that is wider than a
// whole line. Blanks at a break are dropped. An empty text is one empty line.
[[nodiscard]] std::vector<std::string_view> WrapText(std::string_view text, std::int32_t width,
                                                     const MeasureText& measure);

}  // namespace win::dialog
