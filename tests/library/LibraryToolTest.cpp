// The library tool, run as its users run it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include <sys/wait.h>

#include "tests/library/LibraryFixtures.h"
#include "tests/support/TempDirectory.h"

namespace {

using namespace library_test;
using testsupport::ReadBytes;
using testsupport::TempDirectory;
using testsupport::WriteBytes;

// What one run of the tool left behind. The exit code starts at -1, a value that no normal exit
// gives.
struct ToolRun {
  int exitCode = -1;
  std::string out;
  std::string err;
};

// Library files go to `dir` and the redirected streams to `io`, so a listing of `dir` shows just
// the libraries and what the tool made beside them.
class LibraryToolTest : public testing::Test {
 protected:
  // Runs the tool with `arguments` (shell words) and `input` on its standard input.
  ToolRun Tool(const std::string& arguments, const std::string& input = "") {
    // Standard input is a file even when `input` is empty, so the tool meets an end of file
    // instead of waiting on a terminal.
    WriteBytes(io / "in", input);
    // The shell splits this line: `arguments` goes in bare so that it can hold several words, and
    // a test has to quote the paths in it.
    const std::string command = std::string("'") + VANTR_LIBRARY_TOOL + "' " + arguments + " <'" + (io / "in") +
                                "' >'" + (io / "out") + "' 2>'" + (io / "err") + "'";
    const int status = std::system(command.c_str());
    // system() returns a wait status, not an exit code, so WEXITSTATUS unpacks it; any end but a
    // normal exit is reported as -1.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadBytes(io / "out"), ReadBytes(io / "err")};
  }
  // Keeps a path with blanks one shell word. The path must hold no single quote, which would end
  // the word early.
  std::string Quoted(const std::string& path) { return "'" + path + "'"; }

  TempDirectory dir;
  TempDirectory io;
};

// The same record as in exampleLibraryBytes. Its disc length is not the sum of its tracks, which
// would be 10:50.29; the lookups of the put test rely on that difference.
const char* const exampleJson = R"([{"title": "abc", "trackCount": 2, "discLength": "10:20.30",
  "trackLengths": ["4:30.00", "6:20.29"], "trackNames": ["x", ""], "playOrder": [2, 1]}])";

TEST_F(LibraryToolTest, ImportWritesTheExampleAndExportGivesItBack) {
  const ToolRun imported = Tool("import " + Quoted(dir / "LIBRARY.CDS"), exampleJson);
  ASSERT_EQ(imported.exitCode, 0) << imported.err;
  EXPECT_EQ(ReadBytes(dir / "LIBRARY.CDS"), exampleLibraryBytes);
  const ToolRun exported = Tool("export " + Quoted(dir / "LIBRARY.CDS"));
  EXPECT_EQ(exported.exitCode, 0);
  // Compared as whole text, so spacing, member order and the final newline are fixed too.
  EXPECT_EQ(exported.out,
            "[\n  {\n    \"title\": \"abc\",\n    \"trackCount\": 2,\n    \"discLength\": \"10:20.30\",\n"
            "    \"trackLengths\": [\"4:30.00\", \"6:20.29\"],\n    \"trackNames\": [\"x\", \"\"],\n"
            "    \"playOrder\": [2, 1]\n  }\n]\n");
  const ToolRun listed = Tool("list " + Quoted(dir / "LIBRARY.CDS"));
  EXPECT_EQ(listed.out, "abc\t2\t10:20.30\n");
}

TEST_F(LibraryToolTest, EveryWindows1252ByteSurvivesExportAndImport) {
  std::string everyByte;
  // Starts at 1 because a zero byte would end the C string handed to Disc. The 255 characters also
  // fill a title to its limit.
  for (int c = 1; c < 256; ++c) everyByte += static_cast<char>(c);
  // The two names hold bytes 1 to 50 and 201 to 250, each at the full 50 characters.
  const DiscRecord disc = Disc(everyByte.c_str(), {Msf(74, 59, 74), Msf(0, 0, 1)}, Msf(75, 0, 0),
                               {everyByte.substr(0, 50).c_str(), everyByte.substr(200, 50).c_str()}, {2, 0});
  const std::string original = LibraryBytes({disc, ExampleDisc(), Disc("", {}, Msf(0, 2, 0))}, dir / "a");
  const ToolRun exported = Tool("export " + Quoted(dir / "a"));
  ASSERT_EQ(exported.exitCode, 0) << exported.err;
  EXPECT_NE(exported.out.find("\\u0001\\u0002"), std::string::npos);
  // Tab, line feed and carriage return get short escapes, but backspace and form feed get four hex
  // digits although JSON has short forms for them.
  EXPECT_NE(exported.out.find("\\u0007\\u0008\\t\\n\\u000B\\u000C\\r\\u000E"), std::string::npos)
      << "control characters are written as they always were";
  // Bytes 80, 81 and 82 in a row. Windows-1252 gives 81 no character, so it passes as U+0081 and
  // can be mapped back on import.
  EXPECT_NE(exported.out.find("\u20AC\u0081\u201A"), std::string::npos) << "Euro sign and the undefined 81";
  const ToolRun imported = Tool("import " + Quoted(dir / "b"), exported.out);
  ASSERT_EQ(imported.exitCode, 0) << imported.err;
  EXPECT_EQ(ReadBytes(dir / "b"), original);
}

TEST_F(LibraryToolTest, PutSavesLikeThePlayerAndFindLooksUpLikeIt) {
  ASSERT_EQ(Tool("import " + Quoted(dir / "LIBRARY.CDS"), exampleJson).exitCode, 0);
  const std::string before = ReadBytes(dir / "LIBRARY.CDS");
  // put takes the directory, where import takes the file itself. No disc length is given, so the
  // record gets the sum of its tracks, 2:00.00 + 1:30.40 = 3:30.40.
  const ToolRun put =
      Tool("put " + Quoted(dir.Dir()),
           R"({"title": "Zwei", "trackLengths": ["2:00.00", "1:30.40"], "trackNames": ["eins", "zwei"]})");
  ASSERT_EQ(put.exitCode, 0) << put.err;
  EXPECT_EQ(ReadBytes(dir / "LIBRARY.OLD"), before);
  struct Case {
    const char* arguments;
    int exitCode;
    const char* title;
  };
  // Without `length`, find uses the sum of the tracks too. That finds "Zwei", but for "abc" the
  // sum 10:50.29 misses the stored 10:20.30. One frame more or one track fewer is no match, which
  // gives exit code 1.
  const Case cases[] = {
      {"2:00.00 1:30.40", 0, "Zwei"},
      {"length 3:30.40 2:00.00 1:30.40", 0, "Zwei"},
      {"length 3:30.41 2:00.00 1:30.40", 1, nullptr},
      {"length 10:20.30 4:30.00 6:20.29", 0, "abc"},
      {"4:30.00 6:20.29", 1, nullptr},
      {"2:00.00", 1, nullptr},
  };
  for (const Case& c : cases) {
    const ToolRun found = Tool("find " + Quoted(dir.Dir()) + " " + c.arguments);
    EXPECT_EQ(found.exitCode, c.exitCode) << c.arguments << ": " << found.err;
    if (c.title != nullptr) {
      EXPECT_NE(found.out.find(std::string("\"title\": \"") + c.title + "\""), std::string::npos) << c.arguments;
    } else {
      EXPECT_EQ(found.out, "") << c.arguments;
    }
  }
}

TEST_F(LibraryToolTest, CheckNamesTheDamagedRecordAndWhereItIs) {
  WriteBytes(dir / "ok", exampleLibraryBytes);
  const ToolRun good = Tool("check " + Quoted(dir / "ok"));
  EXPECT_EQ(good.exitCode, 0);
  EXPECT_NE(good.out.find("version 2, 1 records"), std::string::npos) << good.out;
  std::string bad = exampleLibraryBytes + exampleLibraryBytes.substr(5);
  // Byte 22 of a record follows 4 bytes of count, 4 of disc length, 4 of title, 8 of track lengths
  // and 2 of play order. The value 60 is over the limit of 50.
  bad[30 + 22] = 60;  // the second record's first name length
  WriteBytes(dir / "bad", bad);
  const ToolRun damaged = Tool("check " + Quoted(dir / "bad"));
  EXPECT_EQ(damaged.exitCode, 1);
  EXPECT_NE(damaged.err.find("record 2 (from byte 30) is damaged at byte offset 52: track name of 60 characters"),
            std::string::npos)
      << damaged.err;
  // list prints the records before the damage and then fails with 2, where check gives 1, so its
  // output can be usable despite the nonzero code.
  const ToolRun listed = Tool("list " + Quoted(dir / "bad"));
  EXPECT_EQ(listed.exitCode, 2);
  EXPECT_EQ(listed.out, "abc\t2\t10:20.30\n");
}

TEST_F(LibraryToolTest, BadInputGetsOneLineAndANonzeroExit) {
  WriteBytes(dir / "keep", exampleLibraryBytes);
  struct Case {
    std::string arguments;
    std::string input;
    int exitCode;
    const char* message;
  };
  const Case cases[] = {
      {"", "", 2, "usage"},
      {"frobnicate x", "", 2, "usage"},
      {"list " + Quoted(dir / "none"), "", 2, "file not found (error 2)"},
      {"check " + Quoted(dir / "no/none"), "", 2, "path not found (error 3)"},
      {"import " + Quoted(dir / "keep"), "[{\"title\": \"x\",", 2, "not JSON: line 1"},
      {"import " + Quoted(dir / "keep"), "{}", 2, "not a JSON array"},
      {"import " + Quoted(dir / "keep"), R"([{"trackLengths": ["1:60.00"]}])", 2, "trackLengths entry 1 is not a time"},
      {"import " + Quoted(dir / "keep"), R"([{"trackLengths": [], "titel": ""}])", 2, "unknown member \"titel\""},
      {"import " + Quoted(dir / "keep"), R"([{"trackLengths": [], "title": "\u4E00"}])", 2, "U+4E00"},
      {"import " + Quoted(dir / "keep"), R"([{"trackLengths": ["1:00.00"], "playOrder": []}])", 2,
       "playOrder has 0 entries"},
      {"import " + Quoted(dir / "keep"), "[" + std::string(100, '[') + std::string(100, ']') + "]", 2,
       "nested too deeply"},
      {"put " + Quoted(dir.Dir()), R"({"trackLengths": ["1:00.00"], "trackCount": 2})", 2, "trackCount does not match"},
      {"find " + Quoted(dir.Dir()) + " 1:00", "", 2, "not a time"},
      {"find " + Quoted(dir.Dir()), "", 2, "give from 1 to 90 track lengths"},
  };
  for (const Case& c : cases) {
    const ToolRun run = Tool(c.arguments, c.input);
    EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << c.arguments << " said: " << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << c.arguments << " said: " << run.err;
  }
  // One file is the target of all the imports above, so a write by any of them would show here.
  // The listing also proves that the refused put created no library.
  EXPECT_EQ(ReadBytes(dir / "keep"), exampleLibraryBytes) << "a failed import replaced the file";
  EXPECT_EQ(dir.Listing(), "keep");
}

TEST_F(LibraryToolTest, AFailedPutEndsWithTheRunTimeError) {
  // The JSON is valid, so it is the save that fails: error 3, path not found, becomes the exit
  // code and stays distinct from the 2 for refused input.
  const ToolRun run = Tool("put " + Quoted(dir / "missing"), R"({"trackLengths": ["1:00.00"]})");
  EXPECT_EQ(run.exitCode, 3);
  EXPECT_NE(run.err.find("Runtime error 3 at "), std::string::npos) << run.err;
}

}  // namespace
