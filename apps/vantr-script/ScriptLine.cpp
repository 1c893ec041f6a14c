/*
 * Turns the text of one script line into a Blank, a Command or a ParseError. ParseLine cuts the
 * line into tokens, looks the first one up in kVerbs and wraps the tokens in a Reader, which it
 * passes to the function that the matching entry names. That function checks the arguments and
 * writes them straight into the Command behind the Reader. On a fault it leaves a message in the
 * Reader and returns false, and ParseLine puts the verb in front of the message. Nothing is kept
 * between calls.
 */
#include "apps/vantr-script/ScriptLine.h"

#include <array>
#include <charconv>
#include <limits>
#include <optional>

#include "platform/base/Cp1252.h"
#include "platform/base/TimeText.h"

namespace script {

namespace {

// The quotes are stripped from `value`, so `quoted` is what tells "5" from 5, and an empty text ""
// still counts as an argument.
struct Token {
  std::string value;
  bool quoted = false;
};

// When `error` is set, `list` may hold the tokens read before the fault, so `error` has to be
// looked at first.
struct Tokens {
  std::vector<Token> list;
  std::string error;
};

// Reads a quoted text from just after its opening quote; `at` ends after the
// closing quote.
bool ReadQuoted(std::string_view line, std::size_t& at, std::string& out, std::string& error) {
  while (at < line.size()) {
    const char c = line[at++];
    if (c == '"') {
      return true;
    }
    // A backslash as the last character of the line fails here too, because nothing is left for it
    // to escape.
    if (c == '\\') {
      if (at >= line.size() || (line[at] != '"' && line[at] != '\\')) {
        error = "only \\\" and \\\\ may follow a backslash in a text";
        return false;
      }
      out.push_back(line[at++]);
      continue;
    }
    out.push_back(c);
  }
  error = "a text is not closed with \"";
  return false;
}

// A carriage return counts as a blank, so a line from a file with CR LF line ends gives the same
// tokens as one with LF alone.
bool IsBlank(char c) noexcept { return c == ' ' || c == '\t' || c == '\r'; }

// Splits a line at blanks: `type "a b" # note` gives the bare token type and the quoted token a b.
// An empty list without an error means that the line was blank or only a comment.
Tokens Tokenise(std::string_view line) {
  Tokens tokens;
  std::size_t at = 0;
  while (at < line.size()) {
    if (IsBlank(line[at])) {
      ++at;
      continue;
    }
    // A # opens a comment only where a token could begin. Inside a bare word it is an ordinary
    // character, so a#b stays one token.
    if (line[at] == '#') {
      break;
    }
    Token token;
    if (line[at] == '"') {
      ++at;
      token.quoted = true;
      if (!ReadQuoted(line, at, token.value, tokens.error)) {
        return tokens;
      }
      // Without this test "a"b would silently become two arguments. A # may follow the closing
      // quote directly, as the next pass takes it for a comment.
      if (at < line.size() && !IsBlank(line[at]) && line[at] != '#') {
        tokens.error = "a blank must follow a closing \"";
        return tokens;
      }
    } else {
      while (at < line.size() && !IsBlank(line[at])) {
        token.value.push_back(line[at++]);
      }
    }
    tokens.list.push_back(std::move(token));
  }
  return tokens;
}

// Accepts the text only if the whole of it is a decimal number within the limits, both included.
// std::from_chars skips no blanks and takes no plus sign, so " 5" and "+5" are refused.
std::optional<std::int64_t> ParseInteger(std::string_view text, std::int64_t lowest, std::int64_t highest) {
  std::int64_t value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, status] = std::from_chars(text.data(), end, value);
  // `stop != end` catches trailing characters as in 12x, and `status` catches a number too large
  // for 64 bits. The limits are compared last, when `value` is known to hold a parsed number.
  if (text.empty() || status != std::errc{} || stop != end || value < lowest || value > highest) {
    return std::nullopt;
  }
  return value;
}

// The arguments of one line and what the verb's reader makes of them.
class Reader {
 public:
  // `command` is held by reference and must outlive the reader. The tokens must include the verb
  // as their first entry, since the indexes below are counted from behind it.
  Reader(std::vector<Token> tokens, Command& command) : tokens_(std::move(tokens)), command_(command) {}

  // The subtraction is unsigned and would wrap on an empty list; ParseLine returns Blank before it
  // comes to that.
  [[nodiscard]] std::size_t Count() const noexcept { return tokens_.size() - 1; }
  // Argument 0 is token 1. The index is not checked here, so a caller has to test Count() or call
  // Expect first.
  [[nodiscard]] const Token& Arg(std::size_t index) const { return tokens_[index + 1]; }

  bool Expect(std::size_t count, const char* form) {
    if (Count() != count) {
      return Fail(std::string("expected: ") + form);
    }
    return true;
  }
  // Returning false lets a caller record the message and give up in one statement.
  bool Fail(std::string why) {
    error_ = std::move(why);
    return false;
  }
  // Writes `out` only on success. A quoted number is refused even if its value fits, so `tick "5"`
  // is an error where `tick 5` is not.
  bool Integer(std::size_t index, std::int64_t lowest, std::int64_t highest, std::int64_t& out, const char* what) {
    const auto value = ParseInteger(Arg(index).value, lowest, highest);
    if (!value || Arg(index).quoted) {
      return Fail(std::string(what) + " must be a whole number from " + std::to_string(lowest) + " to " +
                  std::to_string(highest) + ", not \"" + Arg(index).value + "\"");
    }
    out = *value;
    return true;
  }
  // Names are matched with their case, and quotes make no difference: "face" and face give the
  // same window.
  bool Window(std::size_t index, std::optional<WindowRole>& out) {
    const std::string& name = Arg(index).value;
    if (name == "face") {
      out = WindowRole::Face;
    } else if (name == "title") {
      out = WindowRole::Title;
    } else if (name == "dialog") {
      out = WindowRole::Dialog;
    } else {
      return Fail("unknown window \"" + name + "\" (face, title or dialog)");
    }
    return true;
  }

  [[nodiscard]] Command& Out() noexcept { return command_; }
  [[nodiscard]] const std::string& Error() const noexcept { return error_; }

 private:
  std::vector<Token> tokens_;
  Command& command_;
  std::string error_;
};

// Both signs of this limit fit in 32 bits, which is what lets ReadPoint narrow the coordinates
// without loss.
constexpr std::int64_t kCoordinateLimit = 1'000'000;
constexpr std::int64_t kCountLimit = 1'000'000;

bool ReadNothing(Reader& r) { return r.Expect(0, "no arguments"); }

bool ReadPath(Reader& r) {
  if (!r.Expect(1, "PATH")) {
    return false;
  }
  if (r.Arg(0).value.empty()) {
    return r.Fail("the path is empty");
  }
  r.Out().text = r.Arg(0).value;
  return true;
}

// The order of the && chain matters: Expect has to confirm two arguments before Integer may look
// at index 0 and 1.
bool ReadDesktop(Reader& r) {
  return r.Expect(2, "desktop W H") && r.Integer(0, 1, 16384, r.Out().number, "W") &&
         r.Integer(1, 1, 16384, r.Out().second, "H");
}

bool ReadSeed(Reader& r) {
  return r.Expect(1, "seed N") && r.Integer(0, 0, std::numeric_limits<std::uint32_t>::max(), r.Out().number, "N");
}

// Refusing a slash and the two dot names keeps NAME from pointing to another directory. The
// accepted name goes to `text`, which ReadCopy relies on.
bool ReadFileName(Reader& r, std::size_t index) {
  const std::string& name = r.Arg(index).value;
  if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos) {
    return r.Fail("\"" + name + "\" is not a bare file name of the program directory");
  }
  r.Out().text = name;
  return true;
}

// The name alone is enough: `write NAME` leaves `lines` empty. Each further argument becomes one
// entry, and "" gives an empty line.
bool ReadWrite(Reader& r) {
  if (r.Count() < 1) {
    return r.Fail("expected: write NAME \"LINE\" ...");
  }
  if (!ReadFileName(r, 0)) {
    return false;
  }
  for (std::size_t i = 1; i < r.Count(); ++i) {
    if (!r.Arg(i).quoted) {
      return r.Fail("each line of the file is a text in double quotes");
    }
    base::Cp1252Text bytes = base::Cp1252FromUtf8(r.Arg(i).value, base::Cp1252Mode::Strict);
    // A character outside the code page fails the whole command, so the bytes kept in `lines`
    // stand for exactly what the script says.
    if (!bytes.Complete()) {
      return r.Fail("a line holds a character that Windows-1252 cannot encode");
    }
    r.Out().lines.push_back(std::move(bytes.bytes));
  }
  return true;
}

// cdtext "TITLE" "PERFORMER" ["TRACK" ...]: CD-Text is UTF-8, as a drive reads it.
bool ReadCdText(Reader& r) {
  // The position gives the meaning: entry 0 is the title, entry 1 the performer and the tracks
  // follow from entry 2. The text is stored as it came, with no conversion to Windows-1252.
  if (r.Count() < 2) {
    return r.Fail("expected: cdtext \"TITLE\" \"PERFORMER\" [\"TRACK\" ...]");
  }
  for (std::size_t i = 0; i < r.Count(); ++i) {
    if (!r.Arg(i).quoted) {
      return r.Fail("each CD-Text is a text in double quotes");
    }
    r.Out().lines.push_back(r.Arg(i).value);
  }
  return true;
}

bool ReadDelete(Reader& r) { return r.Expect(1, "delete NAME") && ReadFileName(r, 0); }

// copy PATH NAME: PATH is any file, NAME the bare name it gets in the program directory.
bool ReadCopy(Reader& r) {
  if (!r.Expect(2, "copy PATH NAME")) {
    return false;
  }
  if (r.Arg(0).value.empty()) {
    return r.Fail("the path is empty");
  }
  if (!ReadFileName(r, 1)) {
    return false;
  }
  // ReadFileName has just put NAME into `text`. It has to be moved to `lines` before the next
  // statement overwrites it with PATH.
  r.Out().lines = {r.Out().text};
  r.Out().text = r.Arg(0).value;
  return true;
}

// "LEN" or "COUNTxLEN" of a disc line.
bool ReadTrackLengths(Reader& r, std::size_t index) {
  // Appends COUNT equal lengths, or one if there is no x: 12x3:00.00 adds twelve entries of 13500
  // frames, as 3 * 60 * 75 = 13500. The part after the x is a view into the reader's own token,
  // which outlives this call.
  const std::string& word = r.Arg(index).value;
  std::int64_t count = 1;
  std::string_view length = word;
  if (const auto cross = word.find('x'); cross != std::string::npos) {
    const auto parsed =
        ParseInteger(std::string_view(word).substr(0, cross), 1, static_cast<std::int64_t>(kMaxScriptTracks));
    if (!parsed) {
      return r.Fail("\"" + word + "\": COUNT must be a whole number from 1 to " + std::to_string(kMaxScriptTracks));
    }
    count = *parsed;
    length = std::string_view(word).substr(cross + 1);
  }
  const auto frames = ParseDiscTime(length);
  if (!frames || *frames == 0) {
    return r.Fail("\"" + word + "\" is not a track length M:SS.FF above 0:00.00");
  }
  // Tested before the insert and against the sum of the arguments so far: with 998 tracks already
  // listed, 2x0:10.00 would make 1000 and is refused.
  if (r.Out().trackFrames.size() + static_cast<std::size_t>(count) > kMaxScriptTracks) {
    return r.Fail("a disc has at most " + std::to_string(kMaxScriptTracks) + " tracks here");
  }
  r.Out().trackFrames.insert(r.Out().trackFrames.end(), static_cast<std::size_t>(count), *frames);
  return true;
}

bool ReadDisc(Reader& r) {
  // Index of the first track length: 0, or 2 when the line opens with `length` and its time.
  std::size_t first = 0;
  if (r.Count() >= 1 && r.Arg(0).value == "length" && !r.Arg(0).quoted) {
    if (r.Count() < 2) {
      return r.Fail("expected: disc length M:SS.FF LEN ...");
    }
    const auto frames = ParseDiscTime(r.Arg(1).value);
    // Only a text that is no time is refused here. A disc length of 0:00.00 passes, while a track
    // length of zero does not.
    if (!frames) {
      return r.Fail("\"" + r.Arg(1).value + "\" is not a disc length M:SS.FF");
    }
    r.Out().discFrames = *frames;
    first = 2;
  }
  if (r.Count() <= first) {
    return r.Fail("a disc needs at least one track length");
  }
  for (std::size_t i = first; i < r.Count(); ++i) {
    if (!ReadTrackLengths(r, i)) {
      return false;
    }
  }
  return true;
}

// The form names no verb because more than one verb comes through here; ParseLine adds the verb to
// the message.
bool ReadCount(Reader& r) { return r.Expect(1, "N") && r.Integer(0, 0, kCountLimit, r.Out().number, "N"); }

// A bare `tick` means one. `tick 0` is accepted and stays 0.
bool ReadTick(Reader& r) {
  if (r.Count() == 0) {
    r.Out().number = 1;
    return true;
  }
  return ReadCount(r);
}

bool ReadPoint(Reader& r) {
  // Integer writes 64-bit values while the command holds 32-bit ones, so the coordinates pass
  // through these locals.
  std::int64_t x = 0;
  std::int64_t y = 0;
  if (!r.Expect(3, "WIN X Y") || !r.Window(0, r.Out().window) ||
      !r.Integer(1, -kCoordinateLimit, kCoordinateLimit, x, "X") ||
      !r.Integer(2, -kCoordinateLimit, kCoordinateLimit, y, "Y")) {
    return false;
  }
  r.Out().x = static_cast<std::int32_t>(x);
  r.Out().y = static_cast<std::int32_t>(y);
  return true;
}

// The range covers a 16-bit id written either signed or unsigned, so -1 and 65535 are both taken.
// The number is stored as written, without folding one form into the other.
bool ReadControl(Reader& r) { return r.Expect(1, "control ID") && r.Integer(0, -32768, 65535, r.Out().number, "ID"); }

bool ReadPick(Reader& r) {
  return r.Expect(2, "ID INDEX") && r.Integer(0, -32768, 65535, r.Out().number, "ID") &&
         r.Integer(1, 0, 65535, r.Out().second, "INDEX");
}

// Quotes are required even around a single word. An empty text is accepted.
bool ReadType(Reader& r) {
  if (!r.Expect(1, "type \"TEXT\"")) {
    return false;
  }
  if (!r.Arg(0).quoted) {
    return r.Fail("the text to type is written in double quotes");
  }
  base::Cp1252Text bytes = base::Cp1252FromUtf8(r.Arg(0).value, base::Cp1252Mode::Strict);
  if (!bytes.Complete()) {
    return r.Fail("the text holds a character that Windows-1252 cannot encode");
  }
  r.Out().text = std::move(bytes.bytes);
  return true;
}

struct NamedKey {
  const char* name;
  KeyStroke key;
};

// The virtual keys of User.h.
constexpr NamedKey kKeys[] = {
    {"Enter", {0x0D}},
    {"Escape", {0x1B}},
    {"Tab", {0x09}},
    {"Shift+Tab", {0x09, true}},
    {"Up", {0x26}},
    {"Down", {0x28}},
    {"Left", {0x25}},
    {"Right", {0x27}},
    {"Home", {0x24}},
    {"End", {0x23}},
    {"Backspace", {0x08}},
    {"Delete", {0x2E}},
    {"Space", {0x20}},
    {"MediaPlay", {0xB3}},
    {"MediaStop", {0xB2}},
    {"MediaNext", {0xB0}},
    {"MediaPrevious", {0xB1}},
};

// The virtual key of a letter is its capital's ASCII code, so a and A both give 0x41. The case
// adds no shift.
std::optional<std::uint32_t> LetterKey(char letter) {
  if (letter >= 'A' && letter <= 'Z') return static_cast<std::uint32_t>(letter);
  if (letter >= 'a' && letter <= 'z') return static_cast<std::uint32_t>(letter - 'a' + 'A');
  return std::nullopt;
}

// F1..F12 as VK_F1 (0x70) onwards.
std::optional<std::uint32_t> FunctionKey(const std::string& name) {
  if (name.size() < 2 || name.size() > 3 || name[0] != 'F') return std::nullopt;
  int number = 0;
  for (std::size_t i = 1; i < name.size(); ++i) {
    if (name[i] < '0' || name[i] > '9') return std::nullopt;
    number = number * 10 + (name[i] - '0');
  }
  // The test for a leading zero refuses F01, which would otherwise count as F1. F0 and F13 fall to
  // the range.
  if (number < 1 || number > 12 || name[1] == '0') return std::nullopt;
  // F5 gives 0x70 + 5 - 1 = 0x74.
  return static_cast<std::uint32_t>(0x70 + number - 1);
}

// Tries the fixed names first, then Alt+ or Ctrl+ with one letter, a single letter or digit, and
// last F1 to F12. Names and prefixes are matched with their case; only the letter itself may be
// either. A lone F is the letter key, since the single characters come before FunctionKey.
bool ReadKey(Reader& r) {
  if (!r.Expect(1, "NAME")) {
    return false;
  }
  const std::string& name = r.Arg(0).value;
  for (const NamedKey& key : kKeys) {
    if (name == key.name) {
      r.Out().key = key.key;
      return true;
    }
  }
  if (name.size() == 5 && name.starts_with("Alt+")) {
    if (const std::optional<std::uint32_t> letter = LetterKey(name[4])) {
      // The values follow the member order of KeyStroke: key, shift, alt, control.
      r.Out().key = {*letter, false, true};
      return true;
    }
  }
  if (name.size() == 6 && name.starts_with("Ctrl+")) {
    if (const std::optional<std::uint32_t> letter = LetterKey(name[5])) {
      r.Out().key = {*letter, false, false, true};
      return true;
    }
  }
  if (name.size() == 1) {
    if (const std::optional<std::uint32_t> letter = LetterKey(name[0])) {
      r.Out().key = {*letter};
      return true;
    }
    // The virtual keys of the digits are their ASCII codes, so 7 gives 0x37.
    if (name[0] >= '0' && name[0] <= '9') {
      r.Out().key = {static_cast<std::uint32_t>(name[0])};
      return true;
    }
  }
  if (const std::optional<std::uint32_t> function = FunctionKey(name)) {
    r.Out().key = {*function};
    return true;
  }
  return r.Fail("unknown key \"" + name + "\"");
}

bool ReadShot(Reader& r) {
  if (r.Count() != 1 && r.Count() != 2) {
    return r.Fail("expected: shot FILE [WIN]");
  }
  if (r.Arg(0).value.empty()) {
    return r.Fail("the file name is empty");
  }
  r.Out().text = r.Arg(0).value;
  // Without WIN the window stays unset, which is how the command shows that none was named.
  return r.Count() == 1 || r.Window(1, r.Out().window);
}

using ArgumentReader = bool (*)(Reader&);

struct VerbEntry {
  const char* name;
  Verb verb;
  ArgumentReader read;
};

// The size has to match the number of entries. A spare one would have a null name, which the
// comparison in ParseLine cannot take.
constexpr std::array<VerbEntry, 31> kVerbs = {{
    {"dir", Verb::Dir, ReadPath},
    {"assets", Verb::Assets, ReadNothing},
    {"nodrive", Verb::NoDrive, ReadNothing},
    {"desktop", Verb::Desktop, ReadDesktop},
    {"seed", Verb::Seed, ReadSeed},
    {"write", Verb::Write, ReadWrite},
    {"delete", Verb::Delete, ReadDelete},
    {"copy", Verb::Copy, ReadCopy},
    {"disc", Verb::Disc, ReadDisc},
    {"cdtext", Verb::CdText, ReadCdText},
    {"remove", Verb::Remove, ReadNothing},
    {"fail", Verb::Fail, ReadCount},
    {"start", Verb::Start, ReadNothing},
    {"second", Verb::Second, ReadNothing},
    {"tick", Verb::Tick, ReadTick},
    {"press", Verb::Press, ReadPoint},
    {"move", Verb::Move, ReadPoint},
    {"release", Verb::Release, ReadPoint},
    {"click", Verb::Click, ReadPoint},
    {"dblclick", Verb::DblClick, ReadPoint},
    {"control", Verb::Control, ReadControl},
    {"pick", Verb::Pick, ReadPick},
    {"pickdbl", Verb::PickDbl, ReadPick},
    {"type", Verb::Type, ReadType},
    {"key", Verb::Key, ReadKey},
    {"close", Verb::Close, ReadNothing},
    {"state", Verb::State, ReadNothing},
    {"shot", Verb::Shot, ReadShot},
    {"wait-bus", Verb::WaitBus, ReadNothing},
    {"keydown", Verb::KeyDown, ReadKey},
    {"keyup", Verb::KeyUp, ReadKey},
}};

}  // namespace

ParsedLine ParseLine(std::string_view line) {
  Tokens tokens = Tokenise(line);
  if (!tokens.error.empty()) {
    return ParseError{tokens.error};
  }
  if (tokens.list.empty()) {
    return Blank{};
  }
  const Token verbToken = tokens.list.front();
  for (const VerbEntry& entry : kVerbs) {
    // A verb in quotes matches no entry and ends as an unknown command.
    if (!verbToken.quoted && verbToken.value == entry.name) {
      // The command is local to the match, so values stored by a reader that fails later are
      // dropped with it.
      Command command;
      command.verb = entry.verb;
      // The verb token stays at the front of the list, as Reader expects.
      Reader reader(std::move(tokens.list), command);
      if (!entry.read(reader)) {
        // For `seed -1` the message reads: seed: N must be a whole number from 0 to 4294967295,
        // not "-1".
        return ParseError{std::string(entry.name) + ": " + reader.Error()};
      }
      return command;
    }
  }
  return ParseError{"unknown command \"" + verbToken.value + "\""};
}

std::optional<std::uint32_t> ParseDiscTime(std::string_view text) {
  const std::optional<base::DiscTime> time = base::ParseTimeText(text);
  if (!time) {
    return std::nullopt;
  }
  return time->TotalFrames();
}

std::string DiscTimeText(std::uint32_t frames) { return base::TimeText(base::DiscTime::FromFrames(frames)); }

}  // namespace script
