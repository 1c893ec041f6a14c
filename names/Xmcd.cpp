#include "names/Xmcd.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace names {

namespace {

// Track numbers of TTITLEn beyond this are no disc's.
constexpr std::size_t kMaxTracks = 99;
// Values are written in pieces of at most this many bytes, so that every line
// stays within the 256 characters that older readers allow.
constexpr std::size_t kPieceBytes = 200;
// The IDs of one entry that are kept; their DISCID line stays within 256 too.
constexpr std::size_t kMaxDiscIds = 20;

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
  return text;
}

std::optional<std::int32_t> Number(std::string_view text) {
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end == text.data() || value < 0) return std::nullopt;
  return value;
}

// A CDDB disc ID: eight hex digits. Anything else in DISCID is no disc's.
bool IsDiscId(std::string_view text) {
  return text.size() == 8 && std::all_of(text.begin(), text.end(),
                                         [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; });
}

bool WholeNumber(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Undoes the escapes of a value: \n and \t, and tabs, read as spaces in a name.
std::string Unescape(std::string_view value) {
  std::string out;
  for (std::size_t i = 0; i < value.size(); ++i) {
    char c = value[i];
    if (c == '\\' && i + 1 < value.size()) {
      c = value[++i];
      if (c == 'n' || c == 't') c = ' ';
    }
    out += c == '\t' ? ' ' : c;
  }
  return out;
}

std::string Escape(std::string_view value) {
  std::string out;
  for (const char c : value) {
    if (c == '\\')
      out += "\\\\";
    else if (c == '\n')
      out += "\\n";
    else if (c == '\t')
      out += "\\t";
    else if (c != '\r')
      out += c;
  }
  return out;
}

struct Reading {
  XmcdEntry entry;
  bool inOffsets = false;
  bool sawDiscId = false;
};

void ReadComment(Reading& reading, std::string_view comment) {
  const std::string_view text = Trim(comment);
  if (reading.inOffsets && WholeNumber(text)) {
    if (const auto offset = Number(text)) reading.entry.frameOffsets.push_back(*offset);
    return;
  }
  reading.inOffsets = false;
  if (text.starts_with("Track frame offsets")) {
    reading.inOffsets = reading.entry.frameOffsets.empty();
  } else if (text.starts_with("Disc length:")) {
    std::string_view rest = Trim(text.substr(12));
    rest = rest.substr(0, rest.find(' '));
    reading.entry.discSeconds = Number(rest).value_or(0);
  }
}

// False when the key names a track that cannot be.
bool ReadKey(Reading& reading, std::string_view key, std::string_view value) {
  XmcdEntry& entry = reading.entry;
  if (key == "DISCID") {
    reading.sawDiscId = true;
    for (std::size_t start = 0; start < value.size();) {
      const std::size_t comma = std::min(value.find(',', start), value.size());
      const std::string_view id = Trim(value.substr(start, comma - start));
      if (IsDiscId(id) && entry.discIds.size() < kMaxDiscIds) entry.discIds.emplace_back(id);
      start = comma + 1;
    }
  } else if (key == "DTITLE") {
    entry.title += Unescape(value);
  } else if (key.starts_with("TTITLE") && WholeNumber(key.substr(6))) {
    const std::optional<std::int32_t> index = Number(key.substr(6));
    if (!index || static_cast<std::size_t>(*index) >= kMaxTracks) return false;
    const auto at = static_cast<std::size_t>(*index);
    if (entry.trackTitles.size() <= at) entry.trackTitles.resize(at + 1);
    entry.trackTitles[at] += Unescape(value);
  }
  return true;
}

// Cuts `value` into pieces of at most kPieceBytes that never split a UTF-8
// sequence.
std::vector<std::string_view> Pieces(std::string_view value) {
  std::vector<std::string_view> pieces;
  while (value.size() > kPieceBytes) {
    std::size_t cut = kPieceBytes;
    while (cut > 0 && (static_cast<unsigned char>(value[cut]) & 0xC0) == 0x80) --cut;
    // Keeps an escape whole: an odd run of backslashes before the cut ends in
    // the first half of one.
    std::size_t backslashes = 0;
    while (backslashes < cut && value[cut - 1 - backslashes] == '\\') ++backslashes;
    if (backslashes % 2 == 1) --cut;
    if (cut == 0) cut = kPieceBytes;
    pieces.push_back(value.substr(0, cut));
    value.remove_prefix(cut);
  }
  pieces.push_back(value);
  return pieces;
}

void WriteKey(std::string& out, const std::string& key, std::string_view value) {
  const std::string escaped = Escape(value);
  for (const std::string_view piece : Pieces(escaped)) out += key + "=" + std::string(piece) + "\n";
}

// Reads an entry; `fromServer` takes one without the comment block (see
// ReadXmcdAnswer).
std::optional<XmcdEntry> ReadEntry(std::string_view text, bool fromServer) {
  Reading reading;
  bool first = true;
  while (!text.empty()) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    std::string_view line = text.substr(0, end);
    text = end < text.size() ? text.substr(end + 1) : std::string_view();
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (first) {
      first = false;
      if (line.starts_with("# xmcd")) continue;
      if (!fromServer) return std::nullopt;
    }
    if (line.starts_with("#")) {
      ReadComment(reading, line.substr(1));
      continue;
    }
    reading.inOffsets = false;
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) continue;
    if (!ReadKey(reading, Trim(line.substr(0, equals)), line.substr(equals + 1))) return std::nullopt;
  }
  XmcdEntry& entry = reading.entry;
  if (fromServer && entry.frameOffsets.empty()) {
    if (entry.title.empty() && entry.trackTitles.empty()) return std::nullopt;
    return std::move(reading.entry);
  }
  if (!reading.sawDiscId || entry.discIds.empty() || entry.frameOffsets.empty() ||
      entry.frameOffsets.size() > kMaxTracks || entry.trackTitles.size() > entry.frameOffsets.size()) {
    return std::nullopt;
  }
  entry.trackTitles.resize(entry.frameOffsets.size());
  return std::move(reading.entry);
}

}  // namespace

std::optional<XmcdEntry> ReadXmcd(std::string_view text) { return ReadEntry(text, false); }

std::optional<XmcdEntry> ReadXmcdAnswer(std::string_view text) { return ReadEntry(text, true); }

std::string WriteXmcd(const XmcdEntry& entry) {
  std::string out = "# xmcd\n#\n# Track frame offsets:\n";
  for (const std::int32_t offset : entry.frameOffsets) out += "#\t" + std::to_string(offset) + "\n";
  out += "#\n# Disc length: " + std::to_string(entry.discSeconds) + " seconds\n#\n";
  std::string ids;
  for (const std::string& id : entry.discIds) ids += (ids.empty() ? "" : ",") + id;
  out += "DISCID=" + ids + "\n";
  WriteKey(out, "DTITLE", entry.title);
  for (std::size_t i = 0; i < entry.frameOffsets.size(); ++i) {
    WriteKey(out, "TTITLE" + std::to_string(i), i < entry.trackTitles.size() ? entry.trackTitles[i] : std::string());
  }
  out += "EXTD=\n";
  for (std::size_t i = 0; i < entry.frameOffsets.size(); ++i) out += "EXTT" + std::to_string(i) + "=\n";
  out += "PLAYORDER=\n";
  return out;
}

bool XmcdMatches(const XmcdEntry& entry, std::string_view cddbId, const std::vector<std::int32_t>& offsets) {
  const bool idMatches = std::any_of(entry.discIds.begin(), entry.discIds.end(), [&](const std::string& id) {
    return id.size() == cddbId.size() && std::equal(id.begin(), id.end(), cddbId.begin(), [](char a, char b) {
             return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           });
  });
  return idMatches && entry.frameOffsets == offsets;
}

}  // namespace names
