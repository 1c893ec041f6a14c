#include "platform/mci/drivers/image/TocFile.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "platform/mci/drivers/image/SheetText.h"

namespace win::mci::image {

namespace {

struct Token {
  enum class Kind : std::uint8_t { Word, String, Open, Close, Comma, End };
  Kind kind = Kind::End;
  std::string text;
  int line = 0;
};

// Splits a .toc into words, strings (escapes undone), braces and commas.
bool Tokens(std::string_view text, std::vector<Token>& tokens, SheetError& error) {
  int line = 1;
  std::size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c == '\n') {
      ++line;
      ++i;
    } else if (c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v') {
      ++i;
    } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
      while (i < text.size() && text[i] != '\n') ++i;
    } else if (c == '{' || c == '}' || c == ',') {
      tokens.push_back({c == '{' ? Token::Kind::Open : c == '}' ? Token::Kind::Close : Token::Kind::Comma, {}, line});
      ++i;
    } else if (c == '"') {
      Token token{Token::Kind::String, {}, line};
      ++i;
      for (;;) {
        if (i >= text.size() || text[i] == '\n') {
          error = {line, "a closing quote"};
          return false;
        }
        char d = text[i++];
        if (d == '"') break;
        if (d == '\\' && i < text.size()) {
          if (text[i] >= '0' && text[i] <= '7') {
            int value = 0;
            for (int k = 0; k < 3 && i < text.size() && text[i] >= '0' && text[i] <= '7'; ++k) {
              value = value * 8 + (text[i++] - '0');
            }
            d = static_cast<char>(value & 0xFF);
          } else {
            d = text[i++];
          }
        }
        token.text += d;
      }
      tokens.push_back(std::move(token));
    } else {
      Token token{Token::Kind::Word, {}, line};
      while (i < text.size() && std::string_view(" \t\r\n\f\v{},\"").find(text[i]) == std::string_view::npos) {
        if (text[i] == '/' && i + 1 < text.size() && text[i + 1] == '/') break;
        token.text += text[i++];
      }
      tokens.push_back(std::move(token));
    }
  }
  tokens.push_back({Token::Kind::End, {}, line});
  return true;
}

std::optional<std::uint64_t> Decimal(std::string_view word, std::uint64_t most) {
  if (word.empty() || word.size() > 15) return std::nullopt;
  std::uint64_t value = 0;
  for (char c : word) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<std::uint64_t>(c - '0');
  }
  if (value > most) return std::nullopt;
  return value;
}

// MM:SS:FF as blocks, or a plain count.
std::optional<TocAmount> Amount(std::string_view word) {
  std::size_t first = word.find(':');
  if (first == std::string_view::npos) {
    auto value = Decimal(word, std::uint64_t{1} << 40);
    if (!value) return std::nullopt;
    return TocAmount{true, false, *value};
  }
  std::size_t second = word.find(':', first + 1);
  if (second == std::string_view::npos) return std::nullopt;
  auto minutes = Decimal(word.substr(0, first), 9999);
  auto seconds = Decimal(word.substr(first + 1, second - first - 1), 59);
  auto frames = Decimal(word.substr(second + 1), 74);
  if (!minutes || !seconds || !frames) return std::nullopt;
  return TocAmount{true, true, (*minutes * 60 + *seconds) * 75 + *frames};
}

bool IsAmount(const Token& token) {
  return token.kind == Token::Kind::Word && !token.text.empty() &&
         std::isdigit(static_cast<unsigned char>(token.text[0]));
}

// The bytes a block of `mode` takes in its file; 0 for a word that is no mode.
std::uint32_t BlockBytes(const std::string& mode) {
  static const std::map<std::string, std::uint32_t> modes = {
      {"AUDIO", 2352},       {"MODE0", 2336},       {"MODE1", 2048},          {"MODE1_RAW", 2352}, {"MODE2", 2336},
      {"MODE2_FORM1", 2048}, {"MODE2_FORM2", 2324}, {"MODE2_FORM_MIX", 2336}, {"MODE2_RAW", 2352}};
  auto found = modes.find(mode);
  return found == modes.end() ? 0 : found->second;
}

class TocParser {
 public:
  TocParser(std::vector<Token> tokens, SheetError& error) : tokens_(std::move(tokens)), error_(error) {}

  std::optional<TocSheet> Run() {
    while (Peek().kind != Token::Kind::End) {
      if (!Statement()) return std::nullopt;
    }
    if (toc_.tracks.empty()) {
      Fail("a TRACK");
      return std::nullopt;
    }
    return std::move(toc_);
  }

 private:
  const Token& Peek() const { return tokens_[at_]; }
  const Token& Next() {
    const Token& token = tokens_[at_];
    if (token.kind != Token::Kind::End) ++at_;
    return token;
  }
  bool Take(Token::Kind kind) {
    if (Peek().kind != kind) return false;
    Next();
    return true;
  }
  bool Fail(std::string expected) {
    error_ = {Peek().line, std::move(expected)};
    return false;
  }
  bool NextIsWord(const char* word) const { return Peek().kind == Token::Kind::Word && Peek().text == word; }
  TocTrack* Track() { return toc_.tracks.empty() ? nullptr : &toc_.tracks.back(); }

  bool Statement() {
    if (Peek().kind != Token::Kind::Word) return Fail("a statement such as TRACK, FILE or CD_TEXT");
    const std::string word = Peek().text;
    if (word == "CD_DA" || word == "CD_ROM" || word == "CD_ROM_XA" || word == "CD_I") {
      Next();
      return true;
    }
    if (word == "CATALOG") return Catalog();
    if (word == "CD_TEXT") return CdText();
    if (word == "TRACK") return NewTrack();
    TocTrack* track = Track();
    if (track == nullptr) return Fail("a TRACK before " + word);
    Next();
    if (word == "NO") {
      if (NextIsWord("COPY")) {
        track->copyPermitted = false;
      } else if (NextIsWord("PRE_EMPHASIS")) {
        track->preEmphasis = false;
      } else {
        return Fail("COPY or PRE_EMPHASIS after NO");
      }
      Next();
      return true;
    }
    if (word == "COPY" || word == "PRE_EMPHASIS" || word == "TWO_CHANNEL_AUDIO" || word == "FOUR_CHANNEL_AUDIO") {
      if (word == "COPY") track->copyPermitted = true;
      if (word == "PRE_EMPHASIS") track->preEmphasis = true;
      track->fourChannel = word == "FOUR_CHANNEL_AUDIO" || (track->fourChannel && word != "TWO_CHANNEL_AUDIO");
      return true;
    }
    if (word == "ISRC") {
      if (Peek().kind != Token::Kind::String) return Fail("ISRC \"CCOOOYYSSSSS\"");
      track->isrc = Next().text;
      return true;
    }
    if (word == "SILENCE" || word == "ZERO") return Silence(*track, word == "ZERO");
    if (word == "FILE" || word == "AUDIOFILE") return File(*track, false);
    if (word == "DATAFILE") return File(*track, true);
    if (word == "FIFO") {
      --at_;
      return Fail("a file: a FIFO cannot be played");
    }
    if (word == "START") return Start(*track);
    if (word == "PREGAP") return Pregap(*track);
    if (word == "INDEX") {
      std::optional<TocAmount> position = IsAmount(Peek()) ? Amount(Next().text) : std::nullopt;
      if (!position) return Fail("INDEX MM:SS:FF");
      track->indexes.push_back(*position);
      return true;
    }
    --at_;
    return Fail("a statement such as TRACK, FILE or CD_TEXT");
  }

  bool Catalog() {
    Next();
    const Token& number = Peek();
    if (number.kind != Token::Kind::String || number.text.size() != 13 || !Decimal(number.text, 9999999999999)) {
      return Fail("CATALOG \"13 digits\"");
    }
    toc_.catalog = Next().text;
    return true;
  }

  bool NewTrack() {
    Next();
    if (toc_.tracks.size() >= 99) return Fail("no more than 99 tracks");
    TocTrack track;
    track.line = Peek().line;
    const std::string mode = Peek().kind == Token::Kind::Word ? Peek().text : std::string();
    track.blockBytes = BlockBytes(mode);
    if (track.blockBytes == 0) return Fail("a track mode (AUDIO, MODE1, MODE2_RAW, ...)");
    track.audio = mode == "AUDIO";
    Next();
    if (NextIsWord("RW") || NextIsWord("RW_RAW")) {
      Next();
      track.blockBytes += 96;
    }
    toc_.tracks.push_back(std::move(track));
    return true;
  }

  bool Silence(TocTrack& track, bool zero) {
    // ZERO may name the data mode (and its sub-channel mode) of its zeros.
    while (zero && Peek().kind == Token::Kind::Word &&
           (BlockBytes(Peek().text) != 0 || Peek().text.starts_with("RW"))) {
      Next();
    }
    std::optional<TocAmount> length = IsAmount(Peek()) ? Amount(Next().text) : std::nullopt;
    if (!length) return Fail("a length (a count or MM:SS:FF)");
    track.pieces.push_back({TocPiece::Kind::Silence, -1, {}, *length, Peek().line});
    return true;
  }

  bool File(TocTrack& track, bool data) {
    const int line = Peek().line;
    if (Peek().kind != Token::Kind::String || Peek().text.empty()) return Fail("a file name in quotes");
    TocFileRef file{Next().text, data, false, 0};
    if (!data && NextIsWord("SWAP")) {
      Next();
      file.swap = true;
    }
    if (Peek().kind == Token::Kind::Word && Peek().text.starts_with("#")) {
      auto offset = Decimal(std::string_view(Peek().text).substr(1), std::uint64_t{1} << 40);
      if (!offset) return Fail("a byte offset #n");
      Next();
      file.byteOffset = *offset;
    }
    TocPiece piece{TocPiece::Kind::File, FileIndex(file), {}, {}, line};
    if (!data) {
      std::optional<TocAmount> start = IsAmount(Peek()) ? Amount(Next().text) : std::nullopt;
      if (!start) return Fail("the start in the file (samples or MM:SS:FF)");
      piece.start = *start;
    }
    if (IsAmount(Peek())) {
      std::optional<TocAmount> length = Amount(Next().text);
      if (!length) return Fail("a length (a count or MM:SS:FF)");
      piece.length = *length;
    }
    track.pieces.push_back(piece);
    return true;
  }

  int FileIndex(const TocFileRef& file) {
    for (std::size_t i = 0; i < toc_.files.size(); ++i) {
      const TocFileRef& known = toc_.files[i];
      if (known.name == file.name && known.data == file.data && known.swap == file.swap &&
          known.byteOffset == file.byteOffset) {
        return static_cast<int>(i);
      }
    }
    toc_.files.push_back(file);
    return static_cast<int>(toc_.files.size()) - 1;
  }

  bool Start(TocTrack& track) {
    if (track.hasStart) return Fail("one START or PREGAP in a track");
    track.hasStart = true;
    track.startAfter = track.pieces.size();
    if (IsAmount(Peek())) {
      std::optional<TocAmount> start = Amount(Next().text);
      if (!start || !start->blocks) return Fail("START MM:SS:FF");
      track.start = *start;
    }
    return true;
  }

  bool Pregap(TocTrack& track) {
    std::optional<TocAmount> length = IsAmount(Peek()) ? Amount(Next().text) : std::nullopt;
    if (!length || !length->blocks) return Fail("PREGAP MM:SS:FF");
    if (track.hasStart || !track.pieces.empty()) return Fail("PREGAP before the track's data, instead of START");
    track.pieces.push_back({TocPiece::Kind::Silence, -1, {}, *length, Peek().line});
    track.hasStart = true;
    track.startAfter = 1;
    return true;
  }

  // CD_TEXT { LANGUAGE_MAP { n : code ... } LANGUAGE n { ITEM "text" | ITEM { bytes } ... } }
  bool CdText() {
    Next();
    if (!Take(Token::Kind::Open)) {
      return Fail("{ after CD_TEXT");
    }
    while (Peek().kind != Token::Kind::Close) {
      if (NextIsWord("LANGUAGE_MAP")) {
        Next();
        if (!LanguageMap()) return false;
      } else if (NextIsWord("LANGUAGE")) {
        Next();
        if (!Language()) return false;
      } else {
        return Fail("LANGUAGE_MAP or LANGUAGE in CD_TEXT");
      }
    }
    Next();
    return true;
  }

  bool LanguageMap() {
    if (!Take(Token::Kind::Open)) {
      return Fail("{ after LANGUAGE_MAP");
    }
    std::string words;
    while (Peek().kind == Token::Kind::Word || Peek().kind == Token::Kind::Comma) {
      const Token& token = Next();
      words += token.kind == Token::Kind::Comma ? std::string(" ") : " " + token.text + " ";
    }
    if (!Take(Token::Kind::Close)) {
      return Fail("n : language in LANGUAGE_MAP");
    }
    std::replace(words.begin(), words.end(), ':', ' ');
    std::vector<std::string> parts;
    for (std::size_t i = 0; i < words.size();) {
      std::size_t end = words.find(' ', i);
      if (end == std::string::npos) end = words.size();
      if (end > i) parts.push_back(words.substr(i, end - i));
      i = end + 1;
    }
    if (parts.size() % 2 != 0) return Fail("n : language in LANGUAGE_MAP");
    std::optional<int> chosen;
    for (std::size_t i = 0; i < parts.size(); i += 2) {
      auto number = Decimal(parts[i], 7);
      if (!number) return Fail("a language number 0 to 7 in LANGUAGE_MAP");
      const bool english = parts[i + 1] == "EN" || parts[i + 1] == "9";
      if (!chosen || english) chosen = static_cast<int>(*number);
      if (english) break;
    }
    language_ = chosen.value_or(0);
    return true;
  }

  bool Language() {
    auto number = Peek().kind == Token::Kind::Word ? Decimal(Peek().text, 7) : std::nullopt;
    if (!number) return Fail("a language number 0 to 7");
    Next();
    if (!Take(Token::Kind::Open)) {
      return Fail("{ after LANGUAGE n");
    }
    const bool kept = static_cast<int>(*number) == language_;
    while (Peek().kind == Token::Kind::Word) {
      const std::string item = Next().text;
      std::string value;
      if (Peek().kind == Token::Kind::String) {
        value = Latin1Text(Next().text);
      } else if (Peek().kind == Token::Kind::Open) {
        Next();
        while (Peek().kind == Token::Kind::Word || Peek().kind == Token::Kind::Comma) Next();
        if (!Take(Token::Kind::Close)) {
          return Fail("numbers 0 to 255 and a }");
        }
        continue;
      } else {
        return Fail("a text in quotes or { bytes } after " + item);
      }
      if (kept) Keep(item, std::move(value));
    }
    if (!Take(Token::Kind::Close)) {
      return Fail("a CD-Text item (TITLE, PERFORMER, ...) or }");
    }
    return true;
  }

  void Keep(const std::string& item, std::string value) {
    TocTrack* track = Track();
    if (item == "TITLE") (track ? track->title : toc_.title) = std::move(value);
    if (item == "PERFORMER") (track ? track->performer : toc_.performer) = std::move(value);
    if (item == "SONGWRITER") (track ? track->songwriter : toc_.songwriter) = std::move(value);
  }

  std::vector<Token> tokens_;
  std::size_t at_ = 0;
  SheetError& error_;
  TocSheet toc_;
  int language_ = 0;
};

}  // namespace

std::optional<TocSheet> ParseToc(std::string_view text, SheetError& error) {
  std::vector<Token> tokens;
  if (!Tokens(text, tokens, error)) return std::nullopt;
  return TocParser(std::move(tokens), error).Run();
}

}  // namespace win::mci::image
