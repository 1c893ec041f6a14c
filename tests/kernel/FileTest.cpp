/*
 * Exercises File and the free functions for deleting and renaming against real files in a
 * temporary directory. Results are checked twice where it matters: through the error number or
 * Transfer that a call returns, and through the bytes found on disk afterwards. Writes may wait in
 * a buffer, so the tests close a file before they read it back by other means. The write limit is
 * shared state outside any File object, and a test that sets it has to lift it again.
 */
#include "platform/kernel/File.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

#include "platform/kernel/DosError.h"
#include "tests/support/TempDirectory.h"

namespace {

using testsupport::ReadBytes;
using testsupport::TempDirectory;
using testsupport::WriteBytes;
using win::File;

TEST(File, ReadsDeliverTheExactCountOrAShortReadAtTheEnd) {
  TempDirectory dir;
  WriteBytes(dir / "f", "0123456789");
  win::FileOpenResult opened = File::Open(dir / "f", File::Access::ReadOnly);
  ASSERT_TRUE(opened.file);
  File& file = *opened.file;
  struct Step {
    std::size_t count;
    std::size_t moved;
    int error;
    const char* bytes;
  };
  // The steps share one position in a file of 10 bytes. After two reads of 4, a third finds 2
  // bytes and reports both the 2 moved and error 100. At the end a read moves nothing and gives
  // 100 again, while a read of 0 bytes succeeds.
  const Step steps[] = {{4, 4, 0, "0123"}, {0, 0, 0, ""}, {4, 4, 0, "4567"}, {4, 2, 100, "89"}, {1, 0, 100, ""}};
  for (const Step& step : steps) {
    char buffer[8] = {};
    const win::Transfer read = file.Read(buffer, step.count);
    EXPECT_EQ(read.moved, step.moved) << "reading " << step.count << " after " << file.Position();
    EXPECT_EQ(read.error, step.error) << "reading " << step.count;
    EXPECT_EQ(std::string(buffer, read.moved), step.bytes);
  }
  EXPECT_TRUE(file.AtEnd());
  // Seeking back to 9 leaves one byte to read, so the end state must follow the position and not
  // stick after a failed read.
  ASSERT_EQ(file.Seek(9), 0);
  EXPECT_FALSE(file.AtEnd());
  EXPECT_EQ(file.Close(), 0);
}

TEST(File, OpenAndCreateFailWithTheirDosNumbers) {
  TempDirectory dir;
  WriteBytes(dir / "locked", "x");
  ::chmod((dir / "locked").c_str(), 0444);
  struct Case {
    const char* what;
    win::FileOpenResult result;
    int error;
  };
  // The calls run in the order listed, while the table is built. The refused create has therefore
  // already happened when the contents are compared below.
  Case cases[] = {
      {"missing file", File::Open(dir / "none", File::Access::ReadOnly), win::ERROR_FILE_NOT_FOUND},
      {"missing directory", File::Open(dir / "no/file", File::Access::ReadWrite), win::ERROR_PATH_NOT_FOUND},
      {"create in missing directory", File::Create(dir / "no/file"), win::ERROR_PATH_NOT_FOUND},
      {"a directory", File::Open(dir.Dir(), File::Access::ReadOnly), win::ERROR_ACCESS_DENIED},
      {"read-only for writing", File::Open(dir / "locked", File::Access::ReadWrite), win::ERROR_ACCESS_DENIED},
      {"create over read-only", File::Create(dir / "locked"), win::ERROR_ACCESS_DENIED},
      {"read-only for reading", File::Open(dir / "locked", File::Access::ReadOnly), 0},
  };
  for (Case& c : cases) {
    EXPECT_EQ(c.result.error, c.error) << c.what;
    EXPECT_EQ(c.result.file.has_value(), c.error == 0) << c.what;
  }
  // A refused create must not empty the file first.
  EXPECT_EQ(ReadBytes(dir / "locked"), "x");
}

TEST(File, BufferedFieldsReadBackWhatWasWrittenAcrossBufferEdges) {
  TempDirectory dir;
  std::vector<char> pattern(200000);
  // i * 7 alone would repeat every 256 bytes. The i / 251 term shifts the pattern as it goes on,
  // so that data read from an offset wrong by 256 is noticed.
  for (std::size_t i = 0; i < pattern.size(); ++i) pattern[i] = static_cast<char>(i * 7 + i / 251);
  {
    win::FileOpenResult created = File::Create(dir / "f");
    ASSERT_TRUE(created.file);
    // The chunk size runs 1, 2, up to 13 and then starts again at 1, so chunk ends fall at
    // changing places relative to any buffer edge. `at` advances by the old step before the next
    // one is worked out.
    for (std::size_t at = 0, step = 1; at < pattern.size(); at += step, step = step % 13 + 1) {
      const std::size_t count = std::min(step, pattern.size() - at);
      ASSERT_EQ(created.file->Write(pattern.data() + at, count).error, 0);
    }
    // The size is asked before Close, so it must count every byte accepted so far.
    EXPECT_EQ(created.file->Size(), pattern.size());
    ASSERT_EQ(created.file->Close(), 0);
  }
  win::FileOpenResult opened = File::Open(dir / "f", File::Access::ReadWrite);
  ASSERT_TRUE(opened.file);
  std::vector<char> back(pattern.size());
  // Reads use other chunk sizes than the writes did: 5, 8, 11, 14, 17, 3 and so on, between 3 and
  // 19.
  for (std::size_t at = 0, step = 5; at < back.size(); at += step, step = step % 17 + 3) {
    const std::size_t count = std::min(step, back.size() - at);
    ASSERT_EQ(opened.file->Read(back.data() + at, count).moved, count) << "at " << at;
  }
  EXPECT_EQ(back, pattern);
  // A write in the middle, after reading ahead, lands at the position.
  ASSERT_EQ(opened.file->Seek(70000), 0);
  // The first read covers 70000 to 70003, the write 70004 to 70007, and the second read must go on
  // at 70008 with the old pattern.
  char four[4];
  ASSERT_EQ(opened.file->Read(four, 4).error, 0);
  ASSERT_EQ(opened.file->Write("WXYZ", 4).error, 0);
  ASSERT_EQ(opened.file->Read(four, 4).error, 0);
  EXPECT_EQ(std::string(four, 4), std::string(pattern.data() + 70008, 4));
  ASSERT_EQ(opened.file->Close(), 0);
  const std::string bytes = ReadBytes(dir / "f");
  EXPECT_EQ(bytes.size(), pattern.size());
  EXPECT_EQ(bytes.substr(70004, 4), "WXYZ");
}

TEST(File, AFullDiskIsAShortWriteThatKeepsWhatFitted) {
  TempDirectory dir;
  win::FileOpenResult created = File::Create(dir / "f");
  ASSERT_TRUE(created.file);
  win::SetWriteLimitForTesting(3);
  const win::Transfer written = created.file->Write("abcdef", 6);
  const int closed = created.file->Close();
  // -1 lifts the limit. It has to be lifted before the checks, or later tests in the same process
  // would fail to write.
  win::SetWriteLimitForTesting(-1);
  // The buffer takes the bytes; the disk refuses them when they are handed on.
  EXPECT_EQ(written.error == win::ERROR_DISK_WRITE || closed == win::ERROR_DISK_WRITE, true);
  EXPECT_EQ(ReadBytes(dir / "f"), "abc");
}

TEST(File, DeleteAndRenameReportMissingFiles) {
  TempDirectory dir;
  EXPECT_EQ(win::DeleteFile(dir / "none"), win::ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(win::RenameFile(dir / "none", dir / "other"), win::ERROR_FILE_NOT_FOUND);
  WriteBytes(dir / "a", "1");
  WriteBytes(dir / "b", "2");
  // The target exists, and the rename replaces it without an error.
  EXPECT_EQ(win::RenameFile(dir / "a", dir / "b"), 0);
  EXPECT_EQ(ReadBytes(dir / "b"), "1");
  EXPECT_EQ(win::DeleteFile(dir / "b"), 0);
  EXPECT_EQ(dir.Listing(), "");
}

TEST(File, TemporaryFilesGetNamesOfTheirOwn) {
  TempDirectory dir;
  win::FileOpenResult first = File::CreateTemporary(dir.Dir(), "LIB");
  win::FileOpenResult second = File::CreateTemporary(dir.Dir(), "LIB");
  ASSERT_TRUE(first.file && second.file);
  EXPECT_NE(first.file->Path(), second.file->Path());
  // rfind with start 0 can match at the very beginning alone, so this tests for a prefix.
  EXPECT_EQ(first.file->Path().rfind(dir / "LIB", 0), 0u);
}

}  // namespace
