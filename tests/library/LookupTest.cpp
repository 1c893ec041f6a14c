/*
 * Runs the player's disc lookup on library files in a temporary directory and checks which record
 * ends up as the current one and which damage notice is shown. A table of contents goes into the
 * global currentRecord, LookupDisc replaces it on a match, and ShowDamageNotice then reports
 * damage through a message box function that records instead of displaying. The program directory,
 * the program state and the box function are shared by the whole process, so the fixture sets them
 * before each test and puts the directory and the box function back afterwards. The last two tests
 * check the file and directory helpers without the fixture.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>

#include "library/DiscLibrary.h"
#include "platform/kernel/MessageBoxHook.h"
#include "state/ProgramState.h"
#include "tests/library/LibraryFixtures.h"
#include "tests/support/TempDirectory.h"

namespace {

using namespace library_test;
using testsupport::TempDirectory;
using testsupport::WriteBytes;

struct ShownBox {
  std::string text;
  std::string caption;
  win::UINT style = 0;
};
// Global because RecordBox is a plain function with no way to reach the fixture. SetUp empties it.
std::vector<ShownBox> shownBoxes;

// Answers OK at once, so a notice never holds up the test run.
int RecordBox(win::HWND, const char* text, const char* caption, win::UINT style) {
  shownBoxes.push_back({text, caption, style});
  return win::IDOK;
}

// The player's lookup on a library in a directory of its own.
class LookupTest : public testing::Test {
 protected:
  void SetUp() override {
    SetProgramDirectory(dir.Dir());
    ResetProgramState();
    shownBoxes.clear();
    previousBox = win::SetMessageBoxFunction(RecordBox);
  }
  // The empty string brings back the program's real directory, so later tests don't point at a
  // deleted one.
  void TearDown() override {
    win::SetMessageBoxFunction(previousBox);
    SetProgramDirectory("");
  }
  // Looks up the disc whose table of contents `toc` gives, then shows the
  // damage notice that the lookup noted, as the player does after its poll.
  DiscRecord Lookup(const DiscRecord& toc) {
    // LookupDisc takes its question from currentRecord and leaves the answer there; without a
    // match the record stays as it was.
    currentRecord = toc;
    LookupDisc();
    ShowDamageNotice();
    return currentRecord;
  }

  TempDirectory dir;
  win::MessageBoxFunction previousBox = nullptr;
};

const DiscRecord first = Disc("First", {Msf(3, 0, 0), Msf(4, 0, 0)}, Msf(7, 2, 0), {"a", "b"}, {2, 1});
// Same table of contents as `first`, so it can tell whether the earlier of two matches wins.
const DiscRecord firstAgain = Disc("First again", {Msf(3, 0, 0), Msf(4, 0, 0)}, Msf(7, 2, 0));
const DiscRecord second = Disc("Second", {Msf(5, 0, 0)}, Msf(5, 2, 0), {"only"});
// One frame longer than `second`, hence no match. Its play order shows whether a failed lookup
// leaves the record alone.
const DiscRecord unknown = Disc("", {Msf(5, 0, 1)}, Msf(5, 2, 1), {}, {1});

TEST_F(LookupTest, TheFirstRecordOfTheDiscReplacesTheCurrentOne) {
  (void)LibraryBytes({second, first, firstAgain}, dir / "LIBRARY.CDS");
  // The order {1, 2} passed in comes back as {2, 1}: a match replaces the whole record, not just
  // the texts.
  EXPECT_TRUE(Lookup(Disc("", {Msf(3, 0, 0), Msf(4, 0, 0)}, Msf(7, 2, 0), {}, {1, 2})) == first);
  EXPECT_TRUE(Lookup(Disc("", {Msf(5, 0, 0)}, Msf(5, 2, 0))) == second);
  EXPECT_TRUE(Lookup(unknown) == unknown);
  EXPECT_TRUE(shownBoxes.empty());
}

TEST_F(LookupTest, AReadOnlyLibraryIsReadAndAMissingOneIsEmpty) {
  EXPECT_TRUE(Lookup(unknown) == unknown);
  (void)LibraryBytes({second}, dir / "LIBRARY.CDS");
  ::chmod((dir / "LIBRARY.CDS").c_str(), 0444);
  // FileExists says no to a read-only file, so the lookup can't take that answer to mean that
  // there is no library.
  EXPECT_TRUE(Lookup(Disc("", {Msf(5, 0, 0)}, Msf(5, 2, 0))) == second);
  EXPECT_TRUE(shownBoxes.empty());
}

TEST_F(LookupTest, ADamagedLibraryGivesTheRecordsBeforeTheDamageAndOneNotice) {
  std::string bytes = LibraryBytes({second, first}, dir / "LIBRARY.CDS");
  // The lost byte is the last character of the last name, so record 2 is damaged and record 1 is
  // whole.
  WriteBytes(dir / "LIBRARY.CDS", bytes.substr(0, bytes.size() - 1));
  EXPECT_TRUE(Lookup(Disc("", {Msf(5, 0, 0)}, Msf(5, 2, 0))) == second);
  EXPECT_TRUE(shownBoxes.empty()) << "the damage lies after the match";
  EXPECT_TRUE(Lookup(first) == first) << "the damaged record is not taken";
  EXPECT_TRUE(Lookup(unknown) == unknown);
  // Both of the last two lookups ran into the damage, yet the notice comes once.
  ASSERT_EQ(shownBoxes.size(), 1u);
  EXPECT_EQ(shownBoxes[0].caption, "Vantor CD");
  EXPECT_EQ(shownBoxes[0].style, win::MB_OK | win::MB_ICONEXCLAMATION);
  EXPECT_NE(shownBoxes[0].text.find(dir / "LIBRARY.CDS"), std::string::npos) << shownBoxes[0].text;
  EXPECT_NE(shownBoxes[0].text.find("record 2"), std::string::npos) << shownBoxes[0].text;
}

TEST_F(LookupTest, AnEmptyLibraryIsDamagedButAHeaderAloneIsNot) {
  WriteBytes(dir / "LIBRARY.CDS", "");
  currentRecord = unknown;
  LookupDisc();
  EXPECT_TRUE(shownBoxes.empty()) << "the lookup itself opens no box";
  ResetProgramState();
  EXPECT_TRUE(Lookup(unknown) == unknown);
  ASSERT_EQ(shownBoxes.size(), 1u);
  EXPECT_NE(shownBoxes[0].text.find("at its start"), std::string::npos) << shownBoxes[0].text;
  // Without this reset, the silence below could come from the notice having been shown already.
  ResetProgramState();
  shownBoxes.clear();
  WriteBytes(dir / "LIBRARY.CDS", std::string("\xFF\xFF\x00\x00\x02", 5));
  EXPECT_TRUE(Lookup(unknown) == unknown);
  EXPECT_TRUE(shownBoxes.empty());
}

// A library larger than the file's read buffer: records straddle its edges.
std::vector<DiscRecord> ManyDiscs(int count) {
  std::vector<DiscRecord> discs;
  for (int i = 0; i < count; ++i) {
    const std::string title = "Disc " + std::to_string(i) + std::string(static_cast<std::size_t>(i % 200), '.');
    // Minutes and seconds together repeat after 420 discs, the least common multiple of 70 and 60,
    // so up to that count no disc hides a later one.
    DiscRecord disc = Disc(title.c_str(), {}, Msf(static_cast<unsigned>(i % 70), static_cast<unsigned>(i % 60), 1));
    disc.trackCount = 1 + i % maxTracks;
    for (int k = 0; k < disc.trackCount; ++k) {
      disc.trackLengths[k] =
          Msf(static_cast<unsigned>(k), static_cast<unsigned>(i % 60), static_cast<unsigned>(i % 75));
      // Adds 0 to 39 tildes to vary the record sizes. With i below 300 a name has at most 6 + 39 =
      // 45 characters, within the limit of 50.
      std::snprintf(disc.trackNames[k].data(), maxNameLength + 1, "%d-%d%.*s", i, k, (i + k) % 40,
                    std::string(40, '~').c_str());
      disc.playOrder[k] = static_cast<std::uint8_t>(disc.trackCount - k);
    }
    discs.push_back(disc);
  }
  return discs;
}

TEST_F(LookupTest, EveryRecordOfALargeLibraryIsFound) {
  const std::vector<DiscRecord> discs = ManyDiscs(300);
  const std::string bytes = LibraryBytes(discs, dir / "LIBRARY.CDS");
  ASSERT_GT(bytes.size(), 3u * 64 * 1024);
  for (std::size_t i = 0; i < discs.size(); ++i) {
    // Keeps just the table of contents, so title, names and order can come back only from the
    // file.
    DiscRecord toc = discs[i];
    toc.title = {};
    toc.trackNames = {};
    toc.playOrder = {};
    ASSERT_TRUE(Lookup(toc) == discs[i]) << "disc " << i;
  }
  EXPECT_TRUE(shownBoxes.empty());
  WriteBytes(dir / "LIBRARY.CDS", bytes.substr(0, bytes.size() - 1));
  // Needs a disc that no record matches, or the lookup would stop before the damage. A length of
  // 5:02.01 would take an i that is odd (5 modulo 70) and even (2 modulo 60).
  EXPECT_TRUE(Lookup(unknown) == unknown);
  ASSERT_EQ(shownBoxes.size(), 1u);
  EXPECT_NE(shownBoxes[0].text.find("from record 300 on"), std::string::npos) << shownBoxes[0].text;
}

TEST(FileExists, MeansTheFileCanBeOpenedForWriting) {
  TempDirectory dir;
  WriteBytes(dir / "writable", "w");
  WriteBytes(dir / "locked", "r");
  ::chmod((dir / "locked").c_str(), 0444);
  EXPECT_TRUE(FileExists(dir / "writable"));
  EXPECT_FALSE(FileExists(dir / "locked"));
  EXPECT_FALSE(FileExists(dir / "missing"));
  // A directory exists but can't be opened for writing, so it counts as missing.
  EXPECT_FALSE(FileExists(dir.Dir()));
}

TEST(ProgramDirectory, IsTheWholeDirectoryOfTheProgram) {
  const std::string directory = ProgramDirectory();
  // Has to stop the test here, since back() on an empty string is undefined.
  ASSERT_FALSE(directory.empty());
  EXPECT_EQ(directory.back(), '/');
  EXPECT_TRUE(std::filesystem::exists(directory + "library_tests"));
  // A path of 91 characters that need not exist: it must come back uncut, with the final slash
  // added.
  const std::string deep = "/tmp/" + std::string(80, 'd') + "/inner";
  SetProgramDirectory(deep);
  EXPECT_EQ(ProgramDirectory(), deep + "/");
  SetProgramDirectory("");
  EXPECT_EQ(ProgramDirectory(), directory);
}

}  // namespace
