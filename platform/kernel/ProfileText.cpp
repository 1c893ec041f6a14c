#include "platform/kernel/ProfileText.h"

#include <cstring>

namespace win {

namespace {

enum class LineKind { Other, Section, Key };

struct Line {
  std::string_view whole;    // with its line ending
  std::string_view content;  // without it
  LineKind kind = LineKind::Other;
  std::string_view name;   // section name or key, trimmed
  std::string_view value;  // trimmed
};

bool IsBlank(char c) noexcept { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view text) noexcept {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

bool SameName(std::string_view a, std::string_view b) noexcept {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

Line ParseLine(std::string_view whole) noexcept {
  Line line;
  line.whole = whole;
  line.content = whole;
  if (!line.content.empty() && line.content.back() == '\n') line.content.remove_suffix(1);
  if (!line.content.empty() && line.content.back() == '\r') line.content.remove_suffix(1);
  const std::string_view body = Trim(line.content);
  if (!body.empty() && body.front() == '[') {
    // A header without its closing bracket names the rest of the line.
    std::string_view name = body.substr(1);
    name = name.substr(0, name.find(']'));
    line.kind = LineKind::Section;
    line.name = Trim(name);
  } else if (!body.empty() && body.front() != ';') {
    if (const auto equals = body.find('='); equals != std::string_view::npos) {
      line.kind = LineKind::Key;
      line.name = Trim(body.substr(0, equals));
      line.value = Trim(body.substr(equals + 1));
    }
  }
  return line;
}

std::vector<Line> SplitLines(std::string_view text) {
  std::vector<Line> lines;
  while (!text.empty()) {
    const auto end = text.find('\n');
    const std::size_t length = end == std::string_view::npos ? text.size() : end + 1;
    lines.push_back(ParseLine(text.substr(0, length)));
    text.remove_prefix(length);
  }
  return lines;
}

// The index of the header of the first section of that name, or lines.size().
std::size_t FindSection(const std::vector<Line>& lines, std::string_view section) noexcept {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].kind == LineKind::Section && SameName(lines[i].name, section)) return i;
  }
  return lines.size();
}

// One past the last line of the section whose header is at `header`.
std::size_t SectionEnd(const std::vector<Line>& lines, std::size_t header) noexcept {
  std::size_t end = header + 1;
  while (end < lines.size() && lines[end].kind != LineKind::Section) ++end;
  return end;
}

std::size_t FindKey(const std::vector<Line>& lines, std::size_t header, std::size_t end,
                    std::string_view key) noexcept {
  for (std::size_t i = header + 1; i < end; ++i) {
    if (lines[i].kind == LineKind::Key && SameName(lines[i].name, key)) return i;
  }
  return end;
}

std::string_view LineEnding(std::string_view whole) noexcept {
  if (whole.ends_with("\r\n")) return "\r\n";
  if (whole.ends_with("\n")) return "\n";
  return "";
}

}  // namespace

std::optional<std::string_view> FindProfileValue(std::string_view text, std::string_view section,
                                                 std::string_view key) {
  section = Trim(section);
  key = Trim(key);
  const std::vector<Line> lines = SplitLines(text);
  const std::size_t header = FindSection(lines, section);
  if (header == lines.size()) return std::nullopt;
  const std::size_t end = SectionEnd(lines, header);
  const std::size_t found = FindKey(lines, header, end, key);
  if (found == end) return std::nullopt;
  return lines[found].value;
}

std::vector<std::string_view> ProfileSectionNames(std::string_view text) {
  std::vector<std::string_view> names;
  for (const Line& line : SplitLines(text)) {
    if (line.kind == LineKind::Section) names.push_back(line.name);
  }
  return names;
}

std::vector<std::string_view> ProfileKeyNames(std::string_view text, std::string_view section) {
  std::vector<std::string_view> names;
  section = Trim(section);
  const std::vector<Line> lines = SplitLines(text);
  const std::size_t header = FindSection(lines, section);
  if (header == lines.size()) return names;
  const std::size_t end = SectionEnd(lines, header);
  for (std::size_t i = header + 1; i < end; ++i) {
    if (lines[i].kind == LineKind::Key) names.push_back(lines[i].name);
  }
  return names;
}

std::string SetProfileValue(std::string_view text, std::string_view section, const char* keyText, const char* value) {
  section = Trim(section);
  const std::string_view key = keyText != nullptr ? Trim(keyText) : std::string_view{};
  const std::vector<Line> lines = SplitLines(text);
  const std::string_view eol = text.find("\r\n") != std::string_view::npos ? "\r\n" : "\n";
  const std::size_t header = FindSection(lines, section);
  std::string result;
  result.reserve(text.size() + 64);
  const auto keep = [&](std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to; ++i) result += lines[i].whole;
  };
  // The last line of the text may lack its line ending; one is put in before
  // anything goes after it.
  const auto keepTerminated = [&](std::size_t from, std::size_t to) {
    keep(from, to);
    if (to > from && LineEnding(lines[to - 1].whole).empty()) {
      // A last line that ends in a bare carriage return needs only the line
      // feed; anything more would make the return part of its value.
      result += lines[to - 1].whole.ends_with('\r') ? std::string_view("\n") : eol;
    }
  };

  if (header == lines.size()) {
    if (keyText == nullptr || value == nullptr) return std::string(text);
    keepTerminated(0, lines.size());
    if (!lines.empty() && !Trim(lines.back().content).empty()) result += eol;
    result.append("[").append(section).append("]").append(eol);
    result.append(key).append("=").append(value).append(eol);
    return result;
  }
  const std::size_t end = SectionEnd(lines, header);
  if (keyText == nullptr) {
    keep(0, header);
    keep(end, lines.size());
    return result;
  }
  const std::size_t found = FindKey(lines, header, end, key);
  if (found < end) {
    keep(0, found);
    if (value != nullptr) {
      const Line& line = lines[found];
      // Keep the blanks in front of the key and the stored spelling of it.
      const std::size_t indent = static_cast<std::size_t>(line.name.data() - line.content.data());
      result.append(line.content.substr(0, indent)).append(line.name).append("=").append(value);
      result += LineEnding(line.whole).empty() ? std::string_view{} : LineEnding(line.whole);
    }
    keep(found + 1, lines.size());
    return result;
  }
  if (value == nullptr) return std::string(text);
  std::size_t last = end;
  while (last > header + 1 && Trim(lines[last - 1].content).empty()) --last;
  keepTerminated(0, last);
  result.append(key).append("=").append(value).append(eol);
  keep(last, lines.size());
  return result;
}

bool ProfileEntryIsStorable(const char* section, const char* key, const char* value) noexcept {
  const auto hasBreak = [](const char* text) {
    return text != nullptr && (std::strchr(text, '\n') != nullptr || std::strchr(text, '\r') != nullptr);
  };
  if (section == nullptr || Trim(section).empty() || hasBreak(section) || std::strchr(section, ']') != nullptr) {
    return false;
  }
  // A key that begins with '[' or ';' once its blanks are gone would read back
  // as a section or a comment.
  if (key != nullptr && (Trim(key).empty() || hasBreak(key) || std::strchr(key, '=') != nullptr ||
                         Trim(key).front() == '[' || Trim(key).front() == ';')) {
    return false;
  }
  return !hasBreak(value);
}

std::uint32_t ProfileIntFromText(std::string_view text) noexcept {
  std::size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  std::uint32_t value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10u + static_cast<std::uint32_t>(text[i] - '0');
  }
  return negative ? 0u - value : value;
}

}  // namespace win
