#pragma once
// The pieces of a text that a screen reader asks for (a character, a word, a
// line), as offsets into the text. The program's texts are single lines.

#include <cstdint>
#include <string>

namespace a11y {

struct TextRange {
  std::int32_t start = 0;
  std::int32_t end = 0;
  friend bool operator==(const TextRange&, const TextRange&) = default;
};

enum class TextUnit : std::uint8_t { Character, Word, Line };

// The unit of the old boundary kinds (0 character, 1-2 word, 3-4 sentence,
// 5-6 line) and of the newer granularities (0 character, 1 word, 2 sentence,
// 3 line, 4 paragraph). A sentence or paragraph is the line here.
[[nodiscard]] TextUnit UnitOfBoundary(std::uint32_t boundary) noexcept;
[[nodiscard]] TextUnit UnitOfGranularity(std::uint32_t granularity) noexcept;

// The unit at `offset` of `text` ({length, length} past its end); `shift`
// -1 the one before it, +1 the one after it (empty at either end). A word
// runs from its first letter to the first letter of the next word, so that
// the words of a text cover it.
[[nodiscard]] TextRange UnitAt(const std::u32string& text, std::int32_t offset, TextUnit unit, int shift);

// Start and end clamped into the text: an end of -1, or past the text, is
// the text's end; an end before the start is the start.
[[nodiscard]] TextRange Clamp(const std::u32string& text, std::int32_t start, std::int32_t end) noexcept;

}  // namespace a11y
