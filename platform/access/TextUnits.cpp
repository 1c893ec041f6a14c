#include "platform/access/TextUnits.h"

namespace a11y {

namespace {

bool Space(char32_t c) noexcept { return c == U' ' || c == U'\t'; }

std::int32_t WordStartAtOrBefore(const std::u32string& text, std::int32_t offset) {
  std::int32_t at = offset;
  // Back over the spaces that end the word before, then to its first letter.
  while (at > 0 && Space(text[static_cast<std::size_t>(at)])) --at;
  while (at > 0 && !Space(text[static_cast<std::size_t>(at - 1)])) --at;
  return at;
}

std::int32_t NextWordStart(const std::u32string& text, std::int32_t offset) {
  const auto length = static_cast<std::int32_t>(text.size());
  std::int32_t at = offset;
  while (at < length && !Space(text[static_cast<std::size_t>(at)])) ++at;
  while (at < length && Space(text[static_cast<std::size_t>(at)])) ++at;
  return at;
}

TextRange Unit(const std::u32string& text, std::int32_t offset, TextUnit unit) {
  const auto length = static_cast<std::int32_t>(text.size());
  if (offset >= length) return {length, length};
  switch (unit) {
    case TextUnit::Character:
      return {offset, offset + 1};
    case TextUnit::Word: {
      const std::int32_t start = WordStartAtOrBefore(text, offset);
      return {start, NextWordStart(text, start)};
    }
    case TextUnit::Line:
      break;
  }
  return {0, length};
}

}  // namespace

TextUnit UnitOfBoundary(std::uint32_t boundary) noexcept {
  if (boundary == 0) return TextUnit::Character;
  if (boundary <= 2) return TextUnit::Word;
  return TextUnit::Line;
}

TextUnit UnitOfGranularity(std::uint32_t granularity) noexcept {
  if (granularity == 0) return TextUnit::Character;
  if (granularity == 1) return TextUnit::Word;
  return TextUnit::Line;
}

TextRange UnitAt(const std::u32string& text, std::int32_t offset, TextUnit unit, int shift) {
  const auto length = static_cast<std::int32_t>(text.size());
  if (offset < 0) offset = 0;
  if (offset > length) offset = length;
  const TextRange here = Unit(text, offset, unit);
  if (shift < 0) {
    if (here.start <= 0) return {0, 0};
    return Unit(text, here.start - 1, unit);
  }
  if (shift > 0) {
    if (here.end >= length) return {length, length};
    return Unit(text, here.end, unit);
  }
  return here;
}

TextRange Clamp(const std::u32string& text, std::int32_t start, std::int32_t end) noexcept {
  const auto length = static_cast<std::int32_t>(text.size());
  if (start < 0) start = 0;
  if (start > length) start = length;
  if (end < 0 || end > length) end = length;
  if (end < start) end = start;
  return {start, end};
}

}  // namespace a11y
