#include "names/Gnudb.h"

#include <algorithm>
#include <vector>

#include "names/Http.h"

namespace names {

namespace {

std::string Base(std::string_view server) {
  std::string base(server);
  while (!base.empty() && base.back() == '/') base.pop_back();
  return base + "/~cddb/cddb.cgi?cmd=";
}

// "user+host+VantorCD+1.02": the e-mail address split at its '@'.
std::string Hello(std::string_view email) {
  const std::size_t at = email.find('@');
  const std::string user(email.substr(0, at));
  const std::string host(at == std::string_view::npos ? std::string_view("localhost") : email.substr(at + 1));
  return "&hello=" + UrlEscape(user) + "+" + UrlEscape(host) + "+VantorCD+" VANTR_VERSION "&proto=6";
}

std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    text = end < text.size() ? text.substr(end + 1) : std::string_view();
  }
  return lines;
}

std::vector<std::string_view> Words(std::string_view line, std::size_t count) {
  std::vector<std::string_view> words;
  while (words.size() < count) {
    while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
    if (line.empty()) break;
    const std::size_t end = std::min(line.find(' '), line.size());
    words.push_back(line.substr(0, end));
    line.remove_prefix(end);
  }
  return words;
}

bool PlainWord(std::string_view word) {
  return !word.empty() && word.size() <= 32 && std::all_of(word.begin(), word.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
  });
}

std::optional<CddbMatch> MatchOf(std::string_view category, std::string_view id, std::string_view title) {
  if (!PlainWord(category) || !PlainWord(id)) return std::nullopt;
  return CddbMatch{std::string(category), std::string(id), std::string(title)};
}

// "cat id title": the title is the rest of the line after the two words.
std::optional<CddbMatch> MatchOfLine(std::string_view line) {
  const std::vector<std::string_view> words = Words(line, 2);
  if (words.size() != 2) return std::nullopt;
  std::string_view title = line.substr(static_cast<std::size_t>(words[1].data() + words[1].size() - line.data()));
  while (!title.empty() && title.front() == ' ') title.remove_prefix(1);
  return MatchOf(words[0], words[1], title);
}

}  // namespace

std::string CddbQueryUrl(std::string_view server, std::string_view email, const DiscIds& ids) {
  std::string command = "cddb+query+" + ids.cddb + "+" + std::to_string(ids.cddbOffsets.size());
  // Each number is added after its '+' on its own: a literal added to a new
  // text is what GCC 12 at -O3 misreads as an overlapping copy.
  for (const std::int32_t offset : ids.cddbOffsets) {
    command += '+';
    command += std::to_string(offset);
  }
  command += '+';
  command += std::to_string(ids.cddbSeconds);
  return Base(server) + command + Hello(email);
}

std::string CddbReadUrl(std::string_view server, std::string_view email, std::string_view category,
                        std::string_view discId) {
  return Base(server) + "cddb+read+" + UrlEscape(std::string(category)) + "+" + UrlEscape(std::string(discId)) +
         Hello(email);
}

std::vector<CddbMatch> ReadCddbQueryMatches(std::string_view answer) {
  std::vector<CddbMatch> matches;
  const std::vector<std::string_view> lines = Lines(answer);
  if (lines.empty()) return matches;
  const std::vector<std::string_view> head = Words(lines.front(), 3);
  if (head.empty()) return matches;
  if (head[0] == "200" && head.size() == 3) {
    const std::string_view rest =
        lines.front().substr(static_cast<std::size_t>(head[0].data() + 3 - lines.front().data()));
    if (std::optional<CddbMatch> match = MatchOfLine(rest)) matches.push_back(std::move(*match));
    return matches;
  }
  if (head[0] != "210" && head[0] != "211") return matches;
  for (std::size_t i = 1; i < lines.size() && lines[i] != "." && matches.size() < kMaxCddbMatches; ++i) {
    if (std::optional<CddbMatch> match = MatchOfLine(lines[i])) matches.push_back(std::move(*match));
  }
  return matches;
}

std::optional<CddbMatch> ReadCddbQueryAnswer(std::string_view answer) {
  std::vector<CddbMatch> matches = ReadCddbQueryMatches(answer);
  if (matches.empty()) return std::nullopt;
  return std::move(matches.front());
}

std::optional<std::string> ReadCddbReadAnswer(std::string_view answer) {
  const std::vector<std::string_view> lines = Lines(answer);
  if (lines.empty() || !lines.front().starts_with("210")) return std::nullopt;
  std::string entry;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    if (lines[i] == ".") return entry;
    entry += std::string(lines[i]) + "\n";
  }
  return std::nullopt;  // the end mark is missing: the answer was cut off
}

}  // namespace names
