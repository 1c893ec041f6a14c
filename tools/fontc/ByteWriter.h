#pragma once

// Little-endian writing into a growing byte buffer, as the NE and FNT formats
// store every number.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace fontc {

class ByteWriter {
public:
    void Byte(std::uint32_t value) { bytes_.push_back(static_cast<std::uint8_t>(value & 0xFF)); }
    void Word(std::uint32_t value) {
        Byte(value);
        Byte(value >> 8);
    }
    void Dword(std::uint32_t value) {
        Word(value & 0xFFFF);
        Word(value >> 16);
    }
    // Writes the text and then zero bytes up to `size`; a longer text is cut.
    void FixedText(std::string_view text, std::size_t size) {
        for (std::size_t i = 0; i < size; ++i) Byte(i < text.size() ? static_cast<std::uint8_t>(text[i]) : 0);
    }
    void ZeroText(std::string_view text) {
        for (const char c : text) Byte(static_cast<std::uint8_t>(c));
        Byte(0);
    }
    // A text with a one-byte length in front; longer texts are cut at 255.
    void CountedText(std::string_view text) {
        const auto length = text.size() > 255 ? std::size_t{255} : text.size();
        Byte(static_cast<std::uint32_t>(length));
        for (std::size_t i = 0; i < length; ++i) Byte(static_cast<std::uint8_t>(text[i]));
    }
    void Append(const std::vector<std::uint8_t>& more) { bytes_.insert(bytes_.end(), more.begin(), more.end()); }
    void PadTo(std::size_t size) {
        while (bytes_.size() < size) Byte(0);
    }
    // Overwrites a word written before, for offsets that are known only later.
    void PatchWord(std::size_t at, std::uint32_t value) {
        bytes_.at(at) = static_cast<std::uint8_t>(value & 0xFF);
        bytes_.at(at + 1) = static_cast<std::uint8_t>((value >> 8) & 0xFF);
    }
    void PatchDword(std::size_t at, std::uint32_t value) {
        PatchWord(at, value & 0xFFFF);
        PatchWord(at + 2, value >> 16);
    }
    [[nodiscard]] std::size_t Size() const noexcept { return bytes_.size(); }
    [[nodiscard]] std::vector<std::uint8_t> Take() noexcept { return std::move(bytes_); }

private:
    std::vector<std::uint8_t> bytes_;
};

}  // namespace fontc
