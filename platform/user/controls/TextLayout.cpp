#include "platform/user/controls/TextLayout.h"

namespace win::dialog {

PrefixedText StripPrefix(std::string_view text, bool noPrefix) {
  PrefixedText result;
  if (noPrefix) {
    result.shown.assign(text.begin(), text.end());
    return result;
  }
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '&' && i + 1 < text.size()) {
      ++i;
      if (text[i] != '&' && result.underline < 0) {
        result.underline = static_cast<long>(result.shown.size());
      }
    } else if (text[i] == '&') {
      continue;
    }
    result.shown.push_back(text[i]);
  }
  return result;
}

namespace {

// The longest prefix of `text` that fits `width`, at least one character.
std::size_t FittingCharacters(std::string_view text, std::int32_t width, const MeasureText& measure) {
  std::size_t fitting = 1;
  while (fitting < text.size() && measure(text.substr(0, fitting + 1)) <= width) {
    ++fitting;
  }
  return fitting;
}

void WrapParagraph(std::string_view paragraph, std::int32_t width, const MeasureText& measure,
                   std::vector<std::string_view>& lines) {
  while (!paragraph.empty()) {
    if (measure(paragraph) <= width) {
      lines.push_back(paragraph);
      return;
    }
    std::size_t end = 0;
    for (std::size_t blank = paragraph.find(' '); blank != std::string_view::npos;
         blank = paragraph.find(' ', blank + 1)) {
      if (measure(paragraph.substr(0, blank)) > width) {
        break;
      }
      end = blank;
    }
    if (end == 0) {
      end = FittingCharacters(paragraph, width, measure);
    }
    std::string_view line = paragraph.substr(0, end);
    paragraph.remove_prefix(end);
    while (line.size() > 1 && line.back() == ' ') {
      line.remove_suffix(1);
    }
    lines.push_back(line);
    while (!paragraph.empty() && paragraph.front() == ' ') {
      paragraph.remove_prefix(1);
    }
  }
}

}  // namespace

std::vector<std::string_view> WrapText(std::string_view text, std::int32_t width, const MeasureText& measure) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (true) {
    const std::size_t feed = text.find('\n', start);
    std::string_view paragraph = text.substr(start, feed == std::string_view::npos ? text.npos : feed - start);
    if (!paragraph.empty() && paragraph.back() == '\r') {
      paragraph.remove_suffix(1);
    }
    const std::size_t before = lines.size();
    WrapParagraph(paragraph, width, measure, lines);
    if (lines.size() == before) {
      lines.push_back(paragraph);
    }
    if (feed == std::string_view::npos) {
      break;
    }
    start = feed + 1;
  }
  return lines;
}

}  // namespace win::dialog
