#pragma once
// One line of a vantr-script script, parsed: which command it is and its
// arguments, checked for form. Whether a command can be carried out at the
// point where it stands (a window that exists, a command allowed before start)
// is decided by the host when it runs the line.
//
// The parser is a pure function over the text of one line, so that it can be
// unit-tested and fuzzed on its own.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace script {

enum class Verb : std::uint8_t {
  // before start
  Dir,
  Assets,
  NoDrive,
  Desktop,
  Seed,
  // files of the program directory (additions of this host)
  Write,
  Delete,
  Copy,
  // the drive
  Disc,
  CdText,
  Remove,
  Fail,
  // the program
  Start,
  Second,
  Tick,
  // input
  Press,
  Move,
  Release,
  Click,
  DblClick,
  Control,
  Pick,
  PickDbl,
  Type,
  Key,
  Close,
  // output
  State,
  Shot,
  // the session bus
  WaitBus,
  // a key held down, then let go (additions of this host)
  KeyDown,
  KeyUp,
};

enum class WindowRole : std::uint8_t { Face, Title, Dialog };

// A key of the `key` command: a VK_ value with its modifiers.
struct KeyStroke {
  std::uint32_t virtualKey = 0;
  bool shift = false;
  bool alt = false;
  bool control = false;

  friend bool operator==(const KeyStroke&, const KeyStroke&) = default;
};

struct Command {
  Verb verb = Verb::State;
  // dir, shot, copy: the path; write, delete: the file name; type: the text as
  // Windows-1252 bytes.
  std::string text;
  // write: the lines of the file, as Windows-1252 bytes; copy: the file name;
  // cdtext: the disc's title, its performer and the track titles, as UTF-8.
  std::vector<std::string> lines;
  // seed, fail, tick, control and the id of pick; desktop: the width.
  std::int64_t number = 0;
  // pick: the entry; desktop: the height.
  std::int64_t second = 0;
  // press, move, release, click, dblclick; shot: when a window was named.
  std::optional<WindowRole> window;
  std::int32_t x = 0;
  std::int32_t y = 0;
  // disc: the track lengths and the disc length, in frames of 1/75 s.
  std::vector<std::uint32_t> trackFrames;
  std::optional<std::uint32_t> discFrames;
  KeyStroke key;
};

// A line that is blank or only a comment.
struct Blank {};

// A line that cannot be read; `why` says what is wrong with it.
struct ParseError {
  std::string why;
};

using ParsedLine = std::variant<Blank, Command, ParseError>;

// Parses one line (without its line break).
[[nodiscard]] ParsedLine ParseLine(std::string_view line);

// A disc time "M:SS.FF" in frames; std::nullopt when the text is not one
// (base::ParseTimeText has the rule).
[[nodiscard]] std::optional<std::uint32_t> ParseDiscTime(std::string_view text);
// Frames as "M:SS.FF".
[[nodiscard]] std::string DiscTimeText(std::uint32_t frames);

// The most tracks a `disc` line may give.
inline constexpr std::size_t kMaxScriptTracks = 999;

}  // namespace script
