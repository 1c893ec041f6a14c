#pragma once

// The little-endian writer with the three text layouts of the NE and FNT
// formats.

#include <cstddef>
#include <string_view>

#include "platform/base/LittleEndian.h"

namespace fontc {

class ByteWriter : public base::ByteWriter {
public:
    // Writes the text and then zero bytes up to `size`; a longer text is cut.
    void FixedText(std::string_view text, std::size_t size) {
        const std::size_t end = Size() + size;
        Append(text.substr(0, size));
        PadTo(end);
    }
    void ZeroText(std::string_view text) {
        Append(text);
        Byte(0);
    }
    // A text with a one-byte length in front; longer texts are cut at 255.
    void CountedText(std::string_view text) {
        const std::string_view kept = text.substr(0, 255);
        Byte(static_cast<std::uint32_t>(kept.size()));
        Append(kept);
    }
};

}  // namespace fontc
