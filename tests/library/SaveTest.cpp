/*
 * Tests how a disc is saved: SaveLibrary writes the old records except those of the same disc,
 * puts the saved record last, and leaves the previous file as LIBRARY.OLD. The tests compare both
 * files byte for byte after saves over missing, old, damaged, read-only and linked libraries and
 * with writes that fail part way. They also list the directory, since a save must leave no working
 * file behind. The rest covers MoveByCopy and SaveDisc, which saves the global currentRecord in
 * the program directory and ends the process when that fails.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "library/DiscLibrary.h"
#include "platform/kernel/DosError.h"
#include "platform/kernel/MessageBoxHook.h"
#include "tests/library/LibraryFixtures.h"
#include "tests/support/TempDirectory.h"

namespace {

using namespace library_test;
using testsupport::ReadBytes;
using testsupport::TempDirectory;
using testsupport::WriteBytes;

const DiscRecord alpha = Disc("Alpha", {Msf(3, 0, 0), Msf(4, 0, 0)}, Msf(7, 2, 0), {"a1", "a2"}, {2, 1});
const DiscRecord beta = Disc("Beta", {Msf(5, 0, 0)}, Msf(5, 2, 0), {"b1"});
const DiscRecord gamma = Disc("Gamma", {Msf(1, 0, 0), Msf(1, 0, 1), Msf(1, 0, 2)}, Msf(3, 2, 3));
// The same disc as `alpha`, because texts and play order don't count in the comparison; saving it
// must therefore push out `alpha`.
const DiscRecord alphaEdited = Disc("Alpha, edited", {Msf(3, 0, 0), Msf(4, 0, 0)}, Msf(7, 2, 0), {"x", "y"});

class SaveTest : public testing::Test {
 protected:
  std::string Library() const { return ReadBytes(dir / "LIBRARY.CDS"); }
  std::string Backup() const { return ReadBytes(dir / "LIBRARY.OLD"); }
  // Builds the wanted bytes in `scratch`, so that its file never appears in a listing of `dir`.
  std::string Expected(const std::vector<DiscRecord>& records) const { return LibraryBytes(records, scratch / "x"); }
  SaveResult Save(const DiscRecord& record) { return SaveLibrary(dir.Dir(), record); }

  TempDirectory dir;
  TempDirectory scratch;
};

TEST_F(SaveTest, TheFirstSaveMakesTheLibraryAndNoBackup) {
  ASSERT_TRUE(Save(ExampleDisc()).status.Ok());
  EXPECT_EQ(Library(), exampleLibraryBytes);
  // There was no library to keep, so no backup appears.
  EXPECT_EQ(dir.Listing(), "LIBRARY.CDS");
  // A backup from long ago, even a read-only one, is left alone.
  ASSERT_EQ(win::DeleteFile(dir / "LIBRARY.CDS"), 0);
  WriteBytes(dir / "LIBRARY.OLD", "old");
  ::chmod((dir / "LIBRARY.OLD").c_str(), 0444);
  // The read-only backup is no obstacle here because nothing has to replace it; with a library
  // present, the same file makes the save fail.
  ASSERT_TRUE(Save(ExampleDisc()).status.Ok());
  EXPECT_EQ(Library(), exampleLibraryBytes);
  EXPECT_EQ(Backup(), "old");
}

TEST_F(SaveTest, TheSavedDiscGoesLastAndItsOldRecordsGo) {
  // `alpha` is stored twice, and both copies have to go.
  const std::string before = LibraryBytes({alpha, beta, alpha, gamma}, dir / "LIBRARY.CDS");
  const SaveResult result = Save(alphaEdited);
  ASSERT_TRUE(result.status.Ok());
  EXPECT_FALSE(result.damage);
  EXPECT_EQ(Library(), Expected({beta, gamma, alphaEdited}));
  EXPECT_EQ(Backup(), before);
  const std::string afterFirst = Library();
  // Saving a disc that is already stored moves it to the end. The backup goes back one save, so
  // the library from before the first save is gone now.
  ASSERT_TRUE(Save(beta).status.Ok());
  EXPECT_EQ(Library(), Expected({gamma, alphaEdited, beta}));
  EXPECT_EQ(Backup(), afterFirst);
  EXPECT_EQ(dir.Listing(), "LIBRARY.CDS LIBRARY.OLD");
}

TEST_F(SaveTest, ALargeLibraryIsRewrittenAsTheWriterLaysItOut) {
  std::vector<DiscRecord> discs;
  // Titles and names of changing length shift where the records begin. The discs have two tracks
  // and `beta` has one, so none of them is dropped as a duplicate.
  for (int i = 0; i < 400; ++i) {
    const std::string title = std::to_string(i) + std::string(static_cast<std::size_t>(i % 250), 't');
    discs.push_back(Disc(title.c_str(), {Msf(1, 2, 3), Msf(static_cast<unsigned>(i % 99), 4, 5)},
                         Msf(9, 9, static_cast<unsigned>(i % 75)),
                         {std::string(static_cast<std::size_t>(i % 51), 'n').c_str(), "second"}, {2, 1}));
  }
  const std::string before = LibraryBytes(discs, dir / "LIBRARY.CDS");
  ASSERT_TRUE(Save(beta).status.Ok());
  std::vector<DiscRecord> expected = discs;
  expected.push_back(beta);
  EXPECT_EQ(Library(), Expected(expected));
  EXPECT_EQ(Backup(), before);
}

TEST_F(SaveTest, ATitleWithANulInsideIsWrittenBackUpToTheNul) {
  // The length byte says 5 and the title is "ab", a zero and "cd". The explicit size of 14 is
  // needed, as the literal would otherwise end at its first zero byte.
  const std::string stored = std::string("\xFF\xFF\x00\x00\x02", 5) + std::string(
                                                                          "\x00\x00\x00\x00"
                                                                          "\x00\x02\x00\x00"
                                                                          "\x05"
                                                                          "ab\0cd",
                                                                          14);
  WriteBytes(dir / "LIBRARY.CDS", stored);
  ASSERT_TRUE(Save(beta).status.Ok());
  // All 5 characters are read, but the title is written as a C string, so its length byte becomes
  // 2 and "cd" survives in the backup alone.
  EXPECT_EQ(Library(), Expected({Disc("ab", {}, Msf(0, 2, 0)), beta}));
  EXPECT_EQ(Backup(), stored);
}

TEST_F(SaveTest, AVersionOneLibraryBecomesVersionTwoAndStaysAsTheBackup) {
  const std::string v1(
      "\x01\x00\x00\x00"
      "\x00\x02\x00\x00"
      "\x01v"
      "\x01\x00\x00\x00"
      "\x01n",
      16);
  WriteBytes(dir / "LIBRARY.CDS", v1);
  ASSERT_TRUE(Save(beta).status.Ok());
  // The 16 bytes of the old record grow by one zero order byte, and the file gains the 5-byte
  // header.
  EXPECT_EQ(Library(), Expected({Disc("v", {Msf(1, 0, 0)}, Msf(0, 2, 0), {"n"}), beta}));
  EXPECT_EQ(Backup(), v1);
}

TEST_F(SaveTest, ADamagedLibraryKeepsItsRecordsBeforeTheDamage) {
  const std::string full = LibraryBytes({alpha, beta, gamma}, dir / "LIBRARY.CDS");
  // `gamma` has three unnamed tracks, so the 3 bytes cut off are the zero length bytes of its
  // names.
  const std::string damaged = full.substr(0, full.size() - 3);
  struct Case {
    const char* what;
    std::string bytes;
    std::vector<DiscRecord> kept;
    int damagedRecord;
  };
  // `damagedRecord` is the record's number, 0 for damage at the start of the file, and -1 for
  // none.
  const Case cases[] = {
      {"truncated last record", damaged, {alpha, beta}, 3},
      {"empty file", "", {}, 0},
      {"header only", std::string("\xFF\xFF\x00\x00\x02", 5), {}, -1},
      {"unknown version", std::string("\xFF\xFF\x00\x00\x09", 5) + full.substr(5), {}, 0},
  };
  for (const Case& c : cases) {
    WriteBytes(dir / "LIBRARY.CDS", c.bytes);
    (void)win::DeleteFile(dir / "LIBRARY.OLD");
    const SaveResult result = Save(gamma);
    // Damage doesn't stop a save: the status is fine and the damage is reported beside it.
    ASSERT_TRUE(result.status.Ok()) << c.what << ": error " << result.status.error;
    std::vector<DiscRecord> expected = c.kept;
    expected.push_back(gamma);
    EXPECT_EQ(Library(), Expected(expected)) << c.what;
    // What could not be read is dropped from the new library, so the backup must hold the damaged
    // file unchanged.
    EXPECT_EQ(Backup(), c.bytes) << c.what;
    EXPECT_EQ(result.damage ? result.damage->recordNumber : -1, c.damagedRecord) << c.what;
  }
}

TEST_F(SaveTest, AReadOnlyLibraryOrBackupIsNotReplaced) {
  // Renaming over a file needs write permission on its directory, not on the file, so the save
  // itself has to refuse. The mode is set back at the end of each round to let the next one write
  // the file again.
  for (const char* locked : {"LIBRARY.CDS", "LIBRARY.OLD"}) {
    const std::string library = LibraryBytes({alpha}, dir / "LIBRARY.CDS");
    const std::string backup = LibraryBytes({beta}, dir / "LIBRARY.OLD");
    ::chmod((dir / locked).c_str(), 0444);
    EXPECT_EQ(Save(gamma).status.error, win::ERROR_ACCESS_DENIED) << locked;
    EXPECT_EQ(Library(), library) << locked;
    EXPECT_EQ(Backup(), backup) << locked;
    EXPECT_EQ(dir.Listing(), "LIBRARY.CDS LIBRARY.OLD") << locked;
    ::chmod((dir / locked).c_str(), 0644);
  }
}

// Two names of one file, as a save cut short between its renames leaves them:
// the backup is the old library already, and stays it.
TEST_F(SaveTest, ABackupThatIsALinkOfTheLibraryStaysTheOldLibrary) {
  const std::string before = LibraryBytes({alpha, beta}, dir / "LIBRARY.CDS");
  ASSERT_EQ(::link((dir / "LIBRARY.CDS").c_str(), (dir / "LIBRARY.OLD").c_str()), 0);
  // Both names lead to the same data here, so a save that wrote into the library in place would
  // change the backup with it.
  ASSERT_TRUE(Save(gamma).status.Ok());
  EXPECT_EQ(Library(), Expected({alpha, beta, gamma}));
  EXPECT_EQ(Backup(), before);
  EXPECT_EQ(dir.Listing(), "LIBRARY.CDS LIBRARY.OLD");
  // The next save's backup is the library this one wrote, not a name of it
  // that the save after would change.
  ASSERT_TRUE(Save(alphaEdited).status.Ok());
  EXPECT_EQ(Backup(), Expected({alpha, beta, gamma}));
  EXPECT_EQ(Library(), Expected({beta, gamma, alphaEdited}));
  EXPECT_EQ(dir.Listing(), "LIBRARY.CDS LIBRARY.OLD");
}

// A disk that fills up after any number of bytes: the save either fails and
// leaves both files as they were, or succeeds; no other file is left behind.
// The new library is all it writes: the old one becomes the backup by a link.
TEST_F(SaveTest, AWriteFailingAtAnyByteLeavesTheOldOrTheNewLibrary) {
  const std::string oldLibrary = LibraryBytes({alpha, beta}, dir / "LIBRARY.CDS");
  const std::string oldBackup = LibraryBytes({beta}, dir / "LIBRARY.OLD");
  const std::string newLibrary = Expected({beta, alphaEdited});
  const std::int64_t total = static_cast<std::int64_t>(newLibrary.size());
  // The new library has 62 bytes: 5 of header, 21 for `beta` and 36 for the edited disc. Limits
  // from 0 to 62 make 63 saves, and just the last one can succeed.
  for (std::int64_t limit = 0; limit <= total; ++limit) {
    WriteBytes(dir / "LIBRARY.CDS", oldLibrary);
    WriteBytes(dir / "LIBRARY.OLD", oldBackup);
    win::SetWriteLimitForTesting(limit);
    const SaveResult result = Save(alphaEdited);
    // -1 lifts the limit again, so that it applies to the save alone.
    win::SetWriteLimitForTesting(-1);
    if (limit < total) {
      EXPECT_EQ(result.status.error, win::ERROR_DISK_WRITE) << "limit " << limit;
      EXPECT_EQ(Library(), oldLibrary) << "limit " << limit;
      EXPECT_EQ(Backup(), oldBackup) << "limit " << limit;
    } else {
      EXPECT_TRUE(result.status.Ok()) << "limit " << limit;
      EXPECT_EQ(Library(), newLibrary);
      // At this limit not one byte is left over, so a backup made by copying would have failed.
      EXPECT_EQ(Backup(), oldLibrary);
    }
    EXPECT_EQ(dir.Listing(), "LIBRARY.CDS LIBRARY.OLD") << "limit " << limit;
  }
}

TEST_F(SaveTest, MoveByCopyDeletesTheSourceOnlyWhenTheCopyIsWhole) {
  const std::string bytes(25000, 'm');
  WriteBytes(dir / "a", bytes);
  win::SetWriteLimitForTesting(20000);
  const MoveResult shortCopy = MoveByCopy(dir / "a", dir / "b");
  win::SetWriteLimitForTesting(-1);
  // A short copy is no error in `status`; a caller has to look at `complete` to learn that the
  // source is still there.
  EXPECT_TRUE(shortCopy.status.Ok());
  EXPECT_FALSE(shortCopy.complete);
  EXPECT_EQ(ReadBytes(dir / "a"), bytes);
  // Works although the first try left part of a file at the target, which gets overwritten.
  const MoveResult whole = MoveByCopy(dir / "a", dir / "b");
  EXPECT_TRUE(whole.complete);
  EXPECT_EQ(ReadBytes(dir / "b"), bytes);
  EXPECT_EQ(dir.Listing(), "b");
  WriteBytes(dir / "empty", "");
  // Nothing to copy counts as a whole copy.
  EXPECT_TRUE(MoveByCopy(dir / "empty", dir / "c").complete);
  EXPECT_EQ(MoveByCopy(dir / "none", dir / "d").status.error, win::ERROR_FILE_NOT_FOUND);
}

// GoogleTest runs suites whose names end in DeathTest before the others.
TEST(SaveDiscDeathTest, AFailedSaveEndsWithTheRunTimeErrorAndChangesNothing) {
  TempDirectory dir;
  const std::string library = LibraryBytes({alpha}, dir / "LIBRARY.CDS");
  ::chmod((dir / "LIBRARY.CDS").c_str(), 0444);
  // The statement runs in a child process, because SaveDisc ends the process it fails in. Error 5,
  // access denied, is both the exit code and part of the message.
  EXPECT_EXIT(
      {
        SetProgramDirectory(dir.Dir());
        currentRecord = beta;
        SaveDisc();
      },
      testing::ExitedWithCode(5), "Runtime error 5 at [0-9A-F]{4}:[0-9A-F]{4}\\.");
  EXPECT_EQ(ReadBytes(dir / "LIBRARY.CDS"), library);
  EXPECT_EQ(dir.Listing(), "LIBRARY.CDS");
  // The settings made in the first child never reached this process, so the directory is set anew.
  // Error 3 is a path that isn't found.
  EXPECT_EXIT(
      {
        SetProgramDirectory(dir / "missing");
        SaveDisc();
      },
      testing::ExitedWithCode(3), "Runtime error 3 at ");
}

TEST(SaveDisc, SavesTheCurrentRecordForTheNextLookup) {
  TempDirectory dir;
  SetProgramDirectory(dir.Dir());
  currentRecord = alpha;
  SaveDisc();
  // Leaves just the table of contents, so title, names and order have to come from the saved file.
  currentRecord = Disc("", {Msf(3, 0, 0), Msf(4, 0, 0)}, Msf(7, 2, 0));
  LookupDisc();
  EXPECT_TRUE(currentRecord == alpha);
  // Puts the real program directory back for the tests that follow in this process.
  SetProgramDirectory("");
}

}  // namespace
