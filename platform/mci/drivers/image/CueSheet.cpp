#include "platform/mci/drivers/image/CueSheet.h"

#include <algorithm>
#include <cctype>

namespace win::mci::image {

namespace {

std::string Upper(std::string_view word) {
  std::string upper(word);
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper;
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
  return text;
}

// The first word of `text` and what follows it.
std::string_view TakeWord(std::string_view& text) {
  text = Trim(text);
  std::size_t end = 0;
  while (end < text.size() && text[end] != ' ' && text[end] != '\t') ++end;
  std::string_view word = text.substr(0, end);
  text = Trim(text.substr(end));
  return word;
}

// A text argument: quoted (to its closing quote, or the line's end) or the rest of the line.
std::string TextArgument(std::string_view rest) {
  rest = Trim(rest);
  if (rest.size() >= 1 && rest.front() == '"') {
    rest.remove_prefix(1);
    std::size_t close = rest.rfind('"');
    return std::string(close == std::string_view::npos ? rest : rest.substr(0, close));
  }
  return std::string(rest);
}

// A FILE line's name and type word: the type is the last word after the name.
bool FileArguments(std::string_view rest, std::string& name, std::string& type) {
  rest = Trim(rest);
  if (rest.empty()) return false;
  if (rest.front() == '"') {
    std::size_t close = rest.find('"', 1);
    if (close == std::string_view::npos) return false;
    name = std::string(rest.substr(1, close - 1));
    type = Upper(Trim(rest.substr(close + 1)));
  } else {
    std::size_t last = rest.find_last_of(" \t");
    if (last == std::string_view::npos) return false;
    name = std::string(Trim(rest.substr(0, last)));
    type = Upper(Trim(rest.substr(last + 1)));
  }
  return !name.empty() && !type.empty() && type.find_first_of(" \t") == std::string::npos;
}

std::optional<std::uint32_t> Number(std::string_view word, std::uint32_t most) {
  if (word.empty() || word.size() > 9) return std::nullopt;
  std::uint32_t value = 0;
  for (char c : word) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<std::uint32_t>(c - '0');
  }
  if (value > most) return std::nullopt;
  return value;
}

// mm:ss:ff as sectors.
std::optional<std::uint32_t> CueTime(std::string_view word) {
  std::size_t first = word.find(':');
  std::size_t second = first == std::string_view::npos ? first : word.find(':', first + 1);
  if (second == std::string_view::npos) return std::nullopt;
  auto minutes = Number(word.substr(0, first), 9999);
  auto seconds = Number(word.substr(first + 1, second - first - 1), 59);
  auto frames = Number(word.substr(second + 1), 74);
  if (!minutes || !seconds || !frames) return std::nullopt;
  return (*minutes * 60 + *seconds) * 75 + *frames;
}

// What a TRACK line's mode word says: audio or data, and the bytes a sector takes in the file.
bool TrackMode(const std::string& mode, CueTrack& track) {
  if (mode == "AUDIO") {
    track.audio = true;
    track.bytesPerSector = 2352;
    return true;
  }
  if (mode == "CDG") {
    track.audio = false;
    track.bytesPerSector = 2448;
    return true;
  }
  std::size_t slash = mode.find('/');
  if (slash == std::string::npos) return false;
  std::string kind = mode.substr(0, slash);
  if (kind != "MODE1" && kind != "MODE2" && kind != "CDI") return false;
  auto bytes = Number(std::string_view(mode).substr(slash + 1), 2448);
  if (!bytes ||
      (*bytes != 2048 && *bytes != 2324 && *bytes != 2328 && *bytes != 2336 && *bytes != 2352 && *bytes != 2448)) {
    return false;
  }
  track.audio = false;
  track.bytesPerSector = *bytes;
  return true;
}

class CueParser {
 public:
  explicit CueParser(SheetError& error) : error_(error) {}

  bool Line(std::string_view line, int number) {
    line_ = number;
    std::string_view rest = line;
    std::string keyword = Upper(TakeWord(rest));
    if (keyword.empty()) return true;
    if (keyword == "REM") return Remark(rest);
    if (keyword == "FILE") return File(rest);
    if (keyword == "TRACK") return Track(rest);
    if (keyword == "INDEX") return Index(rest);
    if (keyword == "TITLE" || keyword == "PERFORMER" || keyword == "SONGWRITER") return Text(keyword, rest);
    if (keyword == "CATALOG") return Catalog(rest);
    if (keyword == "FLAGS") return Flags(rest);
    if (keyword == "ISRC") return Isrc(rest);
    if (keyword == "PREGAP" || keyword == "POSTGAP") return Gap(keyword, rest);
    // CD-Text fields the player does not show, and the CD-Text file.
    static const char* const kept[] = {"CDTEXTFILE", "ARRANGER",  "COMPOSER",  "MESSAGE", "DISC_ID",
                                       "GENRE",      "TOC_INFO1", "TOC_INFO2", "UPC_EAN", "SIZE_INFO"};
    if (std::find(std::begin(kept), std::end(kept), keyword) != std::end(kept)) return true;
    return Fail("a cue sheet command (FILE, TRACK, INDEX, TITLE, ...)");
  }

  std::optional<CueSheet> Finish(int lines) {
    line_ = lines;
    if (sheet_.tracks.empty()) {
      Fail("a TRACK");
      return std::nullopt;
    }
    for (const CueTrack& track : sheet_.tracks) {
      if (!HasIndexOne(track)) {
        line_ = track.line;
        Fail("INDEX 01 in the track of this line");
        return std::nullopt;
      }
    }
    return std::move(sheet_);
  }

 private:
  bool Fail(std::string expected) {
    error_ = {line_, std::move(expected)};
    return false;
  }
  static bool HasIndexOne(const CueTrack& track) {
    return std::any_of(track.indexes.begin(), track.indexes.end(),
                       [](const CueIndex& index) { return index.number == 1; });
  }

  bool Remark(std::string_view rest) {
    std::string word = Upper(TakeWord(rest));
    if (word == "SESSION") {
      auto session = Number(TakeWord(rest), 99);
      if (!session || *session == 0) return Fail("REM SESSION nn");
      session_ = static_cast<int>(*session);
    } else if (word == "GENRE" || word == "DATE" || word == "COMMENT" || word == "DISCID") {
      sheet_.remarks[word] = TextArgument(rest);
    }
    return true;
  }

  bool File(std::string_view rest) {
    CueFile file;
    if (!FileArguments(rest, file.name, file.type)) return Fail("FILE \"name\" and its type (BINARY, WAVE, ...)");
    if (sheet_.files.size() >= 99) return Fail("no more FILE lines than a disc has tracks (99)");
    file.line = line_;
    sheet_.files.push_back(std::move(file));
    return true;
  }

  bool Track(std::string_view rest) {
    if (sheet_.files.empty()) return Fail("a FILE line before the first TRACK");
    auto number = Number(TakeWord(rest), 99);
    int previous = sheet_.tracks.empty() ? 0 : sheet_.tracks.back().number;
    if (!number || *number == 0 || static_cast<int>(*number) <= previous) {
      return Fail("TRACK nn, numbered upwards from 01 to 99");
    }
    CueTrack track;
    track.number = static_cast<int>(*number);
    track.line = line_;
    track.session = session_;
    std::string mode = Upper(TakeWord(rest));
    if (!TrackMode(mode, track) || !rest.empty()) return Fail("a track type (AUDIO, MODE1/2352, ...)");
    if (!sheet_.tracks.empty() && !HasIndexOne(sheet_.tracks.back())) {
      line_ = sheet_.tracks.back().line;
      return Fail("INDEX 01 in the track of this line");
    }
    sheet_.tracks.push_back(std::move(track));
    return true;
  }

  bool Index(std::string_view rest) {
    if (sheet_.tracks.empty()) return Fail("a TRACK before its INDEX");
    CueTrack& track = sheet_.tracks.back();
    auto number = Number(TakeWord(rest), 99);
    auto position = CueTime(TakeWord(rest));
    if (!number || !position || !rest.empty()) return Fail("INDEX nn mm:ss:ff");
    int previous = track.indexes.empty() ? -1 : track.indexes.back().number;
    if (static_cast<int>(*number) <= previous || (previous < 0 && *number > 1)) {
      return Fail("INDEX numbers going up, from 00 or 01");
    }
    track.indexes.push_back({static_cast<int>(*number), *position, static_cast<int>(sheet_.files.size()) - 1, line_});
    return true;
  }

  bool Text(const std::string& keyword, std::string_view rest) {
    std::string text = TextArgument(rest);
    CueTrack* track = sheet_.tracks.empty() ? nullptr : &sheet_.tracks.back();
    std::string& field = keyword == "TITLE"       ? (track ? track->title : sheet_.title)
                         : keyword == "PERFORMER" ? (track ? track->performer : sheet_.performer)
                                                  : (track ? track->songwriter : sheet_.songwriter);
    field = std::move(text);
    return true;
  }

  bool Catalog(std::string_view rest) {
    std::string catalog = TextArgument(rest);
    if (catalog.size() != 13 || !Number(catalog.substr(0, 9), 999999999) || !Number(catalog.substr(9), 9999)) {
      return Fail("CATALOG and 13 digits");
    }
    sheet_.catalog = catalog;
    return true;
  }

  bool Flags(std::string_view rest) {
    if (sheet_.tracks.empty()) return Fail("a TRACK before its FLAGS");
    CueTrack& track = sheet_.tracks.back();
    for (std::string flag = Upper(TakeWord(rest)); !flag.empty(); flag = Upper(TakeWord(rest))) {
      if (flag == "PRE") {
        track.preEmphasis = true;
      } else if (flag == "DCP") {
        track.copyPermitted = true;
      } else if (flag == "4CH") {
        track.fourChannel = true;
      } else if (flag != "SCMS" && flag != "DATA") {
        return Fail("FLAGS of DCP, 4CH, PRE or SCMS");
      }
    }
    return true;
  }

  bool Isrc(std::string_view rest) {
    if (sheet_.tracks.empty()) return Fail("a TRACK before its ISRC");
    std::string isrc = TextArgument(rest);
    if (isrc.size() != 12 ||
        !std::all_of(isrc.begin(), isrc.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); })) {
      return Fail("ISRC and 12 letters or digits");
    }
    sheet_.tracks.back().isrc = isrc;
    return true;
  }

  bool Gap(const std::string& keyword, std::string_view rest) {
    if (sheet_.tracks.empty()) return Fail("a TRACK before its " + keyword);
    auto length = CueTime(TakeWord(rest));
    if (!length || !rest.empty()) return Fail(keyword + " mm:ss:ff");
    CueTrack& track = sheet_.tracks.back();
    (keyword == "PREGAP" ? track.pregap : track.postgap) = *length;
    return true;
  }

  SheetError& error_;
  CueSheet sheet_;
  int line_ = 0;
  int session_ = 1;
};

}  // namespace

std::optional<CueSheet> ParseCueSheet(std::string_view text, SheetError& error) {
  CueParser parser(error);
  int number = 0;
  while (!text.empty() || number == 0) {
    ++number;
    std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (line.find('\0') != std::string_view::npos) {
      error = {number, "a line of text"};
      return std::nullopt;
    }
    if (!parser.Line(line, number)) return std::nullopt;
  }
  return parser.Finish(number);
}

}  // namespace win::mci::image
