/*
 * Checks how one script line becomes a Command, a Blank or a ParseError, and how disc times
 * convert between text and frame counts. Parsed unwraps the result where a command is expected,
 * while the tests for blank and malformed lines look at the variant from ParseLine itself. The
 * larger tests walk tables and print the line at fault, so one bad row can be found without a
 * debugger. No state passes from one line to the next, so rows can be added or moved freely.
 */
#include <gtest/gtest.h>

#include "apps/vantr-script/ScriptLine.h"

using script::Blank;
using script::Command;
using script::ParseError;
using script::ParseLine;
using script::Verb;
using script::WindowRole;

namespace {

// Records a failure that does not stop the test, since gtest's fatal assertions cannot be used in
// a function that returns a value. The caller then goes on with a default Command, so its own
// expectations may fail as well; the first message is the one to read.
Command Parsed(const std::string& line) {
  const auto parsed = ParseLine(line);
  if (const auto* error = std::get_if<ParseError>(&parsed)) {
    ADD_FAILURE() << line << ": " << error->why;
    return {};
  }
  if (std::holds_alternative<Blank>(parsed)) {
    ADD_FAILURE() << line << ": read as blank";
    return {};
  }
  return std::get<Command>(parsed);
}

}  // namespace

TEST(ScriptLine, BlankAndCommentLinesAreSkipped) {
  // A lone carriage return counts as blank, so empty lines from a file with CRLF line ends pass
  // too.
  for (const char* line : {"", "   ", "\t", "# a comment", "   # indented comment", "\r"}) {
    EXPECT_TRUE(std::holds_alternative<Blank>(ParseLine(line))) << '"' << line << '"';
  }
}

// Only the verb is compared here; the arguments have tests of their own. The commands with an
// optional argument, tick and shot, appear both with and without it.
TEST(ScriptLine, ReadsEveryCommandOfTheContract) {
  struct Case {
    const char* line;
    Verb verb;
  };
  const Case cases[] = {
      {"dir /tmp/x", Verb::Dir},
      {"assets", Verb::Assets},
      {"nodrive", Verb::NoDrive},
      {"desktop 800 600", Verb::Desktop},
      {"seed 7", Verb::Seed},
      {"disc 3:00.00", Verb::Disc},
      {"cdtext \"T\" \"P\"", Verb::CdText},
      {"remove", Verb::Remove},
      {"fail 2", Verb::Fail},
      {"start", Verb::Start},
      {"second", Verb::Second},
      {"tick", Verb::Tick},
      {"tick 5", Verb::Tick},
      {"press face 1 2", Verb::Press},
      {"move title 1 2", Verb::Move},
      {"release dialog 1 2", Verb::Release},
      {"click face 1 2", Verb::Click},
      {"dblclick face 1 2", Verb::DblClick},
      {"control 1", Verb::Control},
      {"pick 101 0", Verb::Pick},
      {"pickdbl 101 3", Verb::PickDbl},
      {"type \"x\"", Verb::Type},
      {"key Enter", Verb::Key},
      {"wait-bus", Verb::WaitBus},
      {"keydown Space", Verb::KeyDown},
      {"keyup S", Verb::KeyUp},
      {"close", Verb::Close},
      {"state", Verb::State},
      {"shot a.png", Verb::Shot},
      {"shot a.png face", Verb::Shot},
      {"write vantr.ini \"[General]\"", Verb::Write},
      {"delete cd_img.dat", Verb::Delete},
      {"copy ../skin.pcx cd_img.dat", Verb::Copy},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Parsed(c.line).verb, c.verb) << c.line;
  }
}

TEST(ScriptLine, ReadsArguments) {
  // Coordinates may be negative, as a point can lie outside the window, and a comment may follow
  // the arguments on the same line.
  const Command press = Parsed("press face -40 7   # outside on the left");
  EXPECT_EQ(press.window, WindowRole::Face);
  EXPECT_EQ(press.x, -40);
  EXPECT_EQ(press.y, 7);

  // Without an argument the count is one, not zero.
  EXPECT_EQ(Parsed("tick").number, 1);
  EXPECT_EQ(Parsed("tick 12").number, 12);
  const Command desktop = Parsed("desktop 1024 768");
  EXPECT_EQ(desktop.number, 1024);
  EXPECT_EQ(desktop.second, 768);
  // The largest 32-bit unsigned value must come through unchanged, so the number cannot be held in
  // a signed 32-bit field. One more is refused in the table of malformed lines.
  EXPECT_EQ(Parsed("seed 4294967295").number, 4294967295LL);

  const Command pick = Parsed("pickdbl 102 4");
  EXPECT_EQ(pick.number, 102);
  EXPECT_EQ(pick.second, 4);

  const Command shot = Parsed("shot \"my shot.png\" title");
  // The quotes are removed and the blank inside them is kept as part of the one argument.
  EXPECT_EQ(shot.text, "my shot.png");
  EXPECT_EQ(shot.window, WindowRole::Title);
  // A window that was not named stays empty and does not fall back to a default role.
  EXPECT_FALSE(Parsed("shot s.png").window.has_value());

  const Command copy = Parsed("copy \"my pictures/skin.pcx\" cd_img.dat");
  EXPECT_EQ(copy.text, "my pictures/skin.pcx");
  // With two names, text holds the first and lines the second.
  EXPECT_EQ(copy.lines, (std::vector<std::string>{"cd_img.dat"}));

  const Command write = Parsed("write vantr.ini \"[General]\" \"Gamma=0.5\"");
  EXPECT_EQ(write.text, "vantr.ini");
  // Here text is the file name and each further quoted argument is one entry of lines, in the
  // order given.
  EXPECT_EQ(write.lines, (std::vector<std::string>{"[General]", "Gamma=0.5"}));
}

TEST(ScriptLine, TypeTextKeepsEscapesAndBecomesWindows1252) {
  // Inside quotes the number sign starts no comment, and an escaped quote or backslash loses its
  // escaping backslash.
  EXPECT_EQ(Parsed(R"(type "say \"hi\" \\ # not a comment")").text, "say \"hi\" \\ # not a comment");
  // The euro sign is 0x80 and e acute 0xE9 in Windows-1252.
  EXPECT_EQ(Parsed("type \"\xE2\x82\xAC caf\xC3\xA9\"").text, "\x80 caf\xE9");
  // Empty text is valid, unlike a missing argument.
  EXPECT_EQ(Parsed("type \"\"").text, "");
}

TEST(ScriptLine, ReadsDiscLengthsAndRepeats) {
  // CD-Text stays UTF-8, as a drive reads it: no Windows-1252 limit.
  EXPECT_EQ(Parsed("cdtext \"夜の歌\" \"Ana\" \"\" \"Two\"").lines,
            (std::vector<std::string>{"夜の歌", "Ana", "", "Two"}));

  // There are 75 frames to a second: 3:00.00 is 180 * 75 = 13500, 0:10.74 is 750 + 74 = 824, and
  // 12:05.74 is 725 * 75 + 74 = 54449.
  const Command plain = Parsed("disc 3:00.00 0:10.74 12:05.74");
  EXPECT_EQ(plain.trackFrames, (std::vector<std::uint32_t>{13500, 824, 54449}));
  EXPECT_FALSE(plain.discFrames.has_value());

  // The time after the word length is that of the whole disc, 2700 * 75 = 202500 frames, and is
  // not added to the tracks. The prefix 2x repeats its track, giving 18000 twice. The tracks sum
  // to only 38251 frames, so the two need not agree.
  const Command repeated = Parsed("disc length 45:00.00 2x4:00.00 0:30.01");
  ASSERT_TRUE(repeated.discFrames.has_value());
  EXPECT_EQ(*repeated.discFrames, 202500u);
  EXPECT_EQ(repeated.trackFrames, (std::vector<std::uint32_t>{18000, 18000, 2251}));

  // One more than a byte can count, so a track count cut to eight bits would show up as zero.
  EXPECT_EQ(Parsed("disc 256x0:01.00").trackFrames.size(), 256u);
  // Minutes with a leading zero read as the same time, as everywhere else.
  EXPECT_EQ(Parsed("disc 03:00.00").trackFrames, (std::vector<std::uint32_t>{13500}));
}

TEST(ScriptLine, ReadsKeys) {
  struct Case {
    const char* name;
    std::uint32_t virtualKey;
    bool shift;
    bool alt;
    // Has a default so that only the rows with Ctrl need to give it.
    bool control = false;
  };
  // Letters give the code of their capital whatever their case, and without the shift flag; shift
  // is set only when the name says so. The function keys have consecutive codes, so F2 is 0x71 and
  // F12 is ten higher, 0x7B.
  const Case cases[] = {
      {"Enter", 0x0D, false, false},
      {"Escape", 0x1B, false, false},
      {"Tab", 0x09, false, false},
      {"Shift+Tab", 0x09, true, false},
      {"Up", 0x26, false, false},
      {"Down", 0x28, false, false},
      {"Left", 0x25, false, false},
      {"Right", 0x27, false, false},
      {"Home", 0x24, false, false},
      {"End", 0x23, false, false},
      {"Backspace", 0x08, false, false},
      {"Delete", 0x2E, false, false},
      {"Alt+P", 'P', false, true},
      {"Alt+o", 'O', false, true},
      {"Space", 0x20, false, false},
      {"S", 'S', false, false},
      {"e", 'E', false, false},
      {"7", '7', false, false},
      {"F2", 0x71, false, false},
      {"F12", 0x7B, false, false},
      {"Ctrl+Q", 'Q', false, false, true},
      {"Ctrl+q", 'Q', false, false, true},
      {"MediaPlay", 0xB3, false, false},
      {"MediaStop", 0xB2, false, false},
      {"MediaNext", 0xB0, false, false},
      {"MediaPrevious", 0xB1, false, false},
  };
  for (const Case& c : cases) {
    const Command key = Parsed(std::string("key ") + c.name);
    // Compares the whole keystroke, so a modifier that was set by mistake fails the row too.
    EXPECT_EQ(key.key, (script::KeyStroke{c.virtualKey, c.shift, c.alt, c.control})) << c.name;
  }
}

TEST(ScriptLine, RefusesMalformedLinesWithAReason) {
  struct Case {
    const char* line;
    const char* reason;  // a part of the message
  };
  // Many rows sit just past a limit: second 60, frame 75, F13, or a seed of 4294967296. Two counts
  // of 500 are each accepted, but their sum of 1000 tracks is over the limit of 999. The two rows
  // that cannot be encoded differ: the first is valid UTF-8 for a character that Windows-1252
  // lacks, the second is an overlong form that is not valid UTF-8 at all.
  const Case cases[] = {
      {"jump 3", "unknown command \"jump\""},
      {"\"state\"", "unknown command"},
      {"press window 1 2", "unknown window \"window\""},
      {"press face 1", "expected: WIN X Y"},
      {"press face one 2", "X must be a whole number"},
      {"click face 1 2 3", "expected"},
      {"tick -1", "N must be a whole number from 0"},
      {"tick 1.5", "N must be a whole number"},
      {"seed 4294967296", "N must be a whole number"},
      {"desktop 0 480", "W must be"},
      {"disc", "at least one track"},
      {"cdtext \"Only a title\"", "expected: cdtext"},
      {"cdtext \"T\" Performer", "double quotes"},
      {"disc length 40:00.00", "at least one track"},
      {"disc 3:0.00", "is not a track length"},
      {"disc 3:60.00", "is not a track length"},
      {"disc 3:00.75", "is not a track length"},
      {"disc 0:00.00", "above 0:00.00"},
      {"disc 0x3:00.00", "COUNT must be"},
      {"disc 1000x0:01.00", "COUNT must be"},
      {"disc 500x0:01.00 500x0:01.00", "at most 999 tracks"},
      {"disc length 3:00 1:00.00", "is not a disc length"},
      {"type hello", "double quotes"},
      {"type \"open", "not closed"},
      {"type \"a\\n\"", "only \\\" and \\\\"},
      {"type \"a\"b", "a blank must follow"},
      {"type \"\xE2\x98\x83\"", "cannot encode"},
      {"type \"\xC0\x80\"", "cannot encode"},
      {"key F13", "unknown key \"F13\""},
      {"key F0", "unknown key"},
      {"key Ctrl+1", "unknown key"},
      {"key Alt+1", "unknown key"},
      {"shot", "expected: shot FILE [WIN]"},
      {"state now", "expected: no arguments"},
      {"write ../x \"a\"", "not a bare file name"},
      {"write vantr.ini Gamma=1", "double quotes"},
      {"delete", "expected: delete NAME"},
      {"copy skin.pcx", "expected: copy PATH NAME"},
      {"copy skin.pcx sub/cd_img.dat", "not a bare file name"},
  };
  for (const Case& c : cases) {
    const auto parsed = ParseLine(c.line);
    const auto* error = std::get_if<ParseError>(&parsed);
    // Asserted, because the next line dereferences the pointer, which is null when the line was
    // accepted.
    ASSERT_NE(error, nullptr) << c.line << " was accepted";
    // Looks for a part of the message only, so the text around it may change without breaking the
    // row.
    EXPECT_NE(error->why.find(c.reason), std::string::npos) << c.line << ": " << error->why;
  }
}

TEST(ScriptLine, DiscTimesReadAndWriteTheSameText) {
  // Each text is in the form that DiscTimeText writes. A time such as 03:00.00 does not belong
  // here: it is read as 3:00.00, and one frame count cannot give back both spellings.
  for (const char* text : {"0:00.00", "9:30.00", "12:05.74", "0:59.74", "255:59.74"}) {
    const auto frames = script::ParseDiscTime(text);
    ASSERT_TRUE(frames.has_value()) << text;
    EXPECT_EQ(script::DiscTimeText(*frames), text);
  }
  // Minutes end at 255, the value the last round trip above still accepts; they may be neither
  // negative nor left out.
  EXPECT_FALSE(script::ParseDiscTime("256:00.00").has_value());
  EXPECT_FALSE(script::ParseDiscTime("-1:00.00").has_value());
  EXPECT_FALSE(script::ParseDiscTime(":00.00").has_value());
}
