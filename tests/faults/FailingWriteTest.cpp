// A save whose writes fail at every byte offset in turn: the write that comes
// up short, a disk that is full (ENOSPC) and a file that may grow no further
// (EFBIG, from the file size limit); and a save whose flush to the disk fails. Every failed save reports the error and
// leaves the library, its backup and the settings file as they were, byte for
// byte, with nothing of the save left beside them; the save that has room
// enough gives the whole new files.

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <span>
#include <string>

#include "library/DiscLibrary.h"
#include "platform/kernel/DosError.h"
#include "platform/kernel/File.h"
#include "platform/kernel/Profile.h"
#include "platform/kernel/ProfileText.h"
#include "tests/faults/FaultDiscs.h"
#include "tests/faults/FaultSupport.h"
#include "tests/support/TempDirectory.h"

namespace {

// The full disk: while a budget is set, writes place that many bytes in all
// and then fail with ENOSPC, the way the system answers when the disk fills
// up in the middle of a write.
std::int64_t spaceLeft = -1;

ssize_t WriteWithinSpace(int descriptor, const void* data, std::size_t count, off_t offset) {
  if (spaceLeft >= 0) {
    if (spaceLeft == 0) {
      errno = ENOSPC;
      return -1;
    }
    count = std::min<std::size_t>(count, static_cast<std::size_t>(spaceLeft));
    spaceLeft -= static_cast<std::int64_t>(count);
  }
  return ::syscall(SYS_pwrite64, descriptor, data, count, offset);
}

// The disk that fails to take what was written: while set, the flush to the
// disk numbered failingSync (from 0) fails with EIO. syncs counts them.
int failingSync = -1;
int syncs = 0;

// The file system without hard links: while set, every link fails (EPERM),
// as on FAT, and the save falls back to copying the backup.
bool linksRefused = false;

}  // namespace

// Every hard link of the program comes here first.
extern "C" int linkat(int fromDirectory, const char* from, int toDirectory, const char* to, int flags) {
  if (linksRefused) {
    errno = EPERM;
    return -1;
  }
  return static_cast<int>(::syscall(SYS_linkat, fromDirectory, from, toDirectory, to, flags));
}

// Every flush to the disk of the program comes here first.
extern "C" int fsync(int descriptor) {
  if (syncs++ == failingSync) {
    errno = EIO;
    return -1;
  }
  return static_cast<int>(::syscall(SYS_fsync, descriptor));
}

// Every positioned write of the program comes here first.
extern "C" ssize_t pwrite(int descriptor, const void* data, std::size_t count, off_t offset) {
  return WriteWithinSpace(descriptor, data, count, offset);
}
extern "C" ssize_t pwrite64(int descriptor, const void* data, std::size_t count, off_t offset) {
  return WriteWithinSpace(descriptor, data, count, offset);
}

namespace {

using testsupport::ReadBytes;
using testsupport::TempDirectory;
using testsupport::WriteBytes;

enum class Fault { ShortWrite, DiskFull, FileSizeLimit };

struct FaultCase {
  const char* name;
  Fault fault;
};
constexpr FaultCase faultCases[] = {
    {"a short write", Fault::ShortWrite},
    {"a full disk (ENOSPC)", Fault::DiskFull},
    {"the file size limit (EFBIG)", Fault::FileSizeLimit},
};

// Sets the fault up for the span of one save: from `bytes` on, writes fail.
// For the size limit, `bytes` is the size no file may pass; for the others it
// counts the bytes of every file together.
class FaultScope {
 public:
  FaultScope(Fault fault, std::int64_t bytes) : fault_(fault) {
    switch (fault) {
      case Fault::ShortWrite:
        win::SetWriteLimitForTesting(bytes);
        break;
      case Fault::DiskFull:
        spaceLeft = bytes;
        break;
      case Fault::FileSizeLimit: {
        ::getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit limit = previous_;
        limit.rlim_cur = static_cast<rlim_t>(bytes);
        ::setrlimit(RLIMIT_FSIZE, &limit);
        break;
      }
    }
  }
  FaultScope(const FaultScope&) = delete;
  FaultScope& operator=(const FaultScope&) = delete;
  ~FaultScope() {
    win::SetWriteLimitForTesting(-1);
    spaceLeft = -1;
    if (fault_ == Fault::FileSizeLimit) ::setrlimit(RLIMIT_FSIZE, &previous_);
  }

 private:
  Fault fault_;
  rlimit previous_{};
};

// The bytes at which a fault must make the save fail: for the size limit the
// largest file written, for the others all bytes written.
std::int64_t BytesOfTheSave(Fault fault, const std::vector<std::string>& written) {
  std::int64_t total = 0;
  std::int64_t largest = 0;
  for (const std::string& bytes : written) {
    total += static_cast<std::int64_t>(bytes.size());
    largest = std::max(largest, static_cast<std::int64_t>(bytes.size()));
  }
  return fault == Fault::FileSizeLimit ? largest : total;
}

class FailingWrite : public testing::Test {
 protected:
  // A file that passes the limit raises SIGXFSZ, which would end the test;
  // ignored, the write fails with EFBIG instead.
  void SetUp() override { previousHandler_ = std::signal(SIGXFSZ, SIG_IGN); }
  void TearDown() override { std::signal(SIGXFSZ, previousHandler_); }

 private:
  void (*previousHandler_)(int) = SIG_DFL;
};

// Library files made by saving: the library after discs 0 to count-1, the
// backup beside it, and the library after `record` is saved into it.
struct LibraryFiles {
  std::string library;
  std::string backup;
  std::string saved;
};

LibraryFiles MakeLibraryFiles(int count, const DiscRecord& record) {
  TempDirectory scratch;
  for (int n = 0; n < count; ++n) EXPECT_TRUE(SaveLibrary(scratch.Dir(), faults::NumberedDisc(n)).status.Ok());
  LibraryFiles files{ReadBytes(scratch / libraryFileName), ReadBytes(scratch / backupFileName), {}};
  EXPECT_TRUE(SaveLibrary(scratch.Dir(), record).status.Ok());
  files.saved = ReadBytes(scratch / libraryFileName);
  return files;
}

// The two ways a save makes its backup: a second name for the old library,
// which writes nothing, and where the file system has no hard links a copy.
struct BackupWay {
  const char* name;
  bool linksRefused;
};
constexpr BackupWay backupWays[] = {{"backup by link", false}, {"backup by copy", true}};

class LinksRefusedScope {
 public:
  explicit LinksRefusedScope(bool refused) { linksRefused = refused; }
  LinksRefusedScope(const LinksRefusedScope&) = delete;
  LinksRefusedScope& operator=(const LinksRefusedScope&) = delete;
  ~LinksRefusedScope() { linksRefused = false; }
};

TEST_F(FailingWrite, ASaveThatFailsAnywhereLeavesTheLibraryAndItsBackupAsTheyWere) {
  // Disc 1 saved again with a new title: its old record goes, the new one
  // comes last, so the new library is not the old one with bytes added.
  DiscRecord edited = faults::NumberedDisc(1);
  std::snprintf(edited.title.data(), edited.title.size(), "disc 1, edited");
  const LibraryFiles files = MakeLibraryFiles(4, edited);
  // Byte-equal files read as the tool reads these: whole.
  {
    TempDirectory probe;
    WriteBytes(probe / "old", files.library);
    WriteBytes(probe / "new", files.saved);
    ASSERT_TRUE(faults::ExitedWith(faults::Run({VANTR_LIBRARY_TOOL, "check", probe / "old"}), 0));
    ASSERT_TRUE(faults::ExitedWith(faults::Run({VANTR_LIBRARY_TOOL, "check", probe / "new"}), 0));
  }

  for (const BackupWay& way : backupWays) {
    const LinksRefusedScope links(way.linksRefused);
    for (const FaultCase& c : faultCases) {
      // The new library, and the copy of the old one as the backup when it
      // cannot be linked.
      const std::int64_t room = way.linksRefused ? BytesOfTheSave(c.fault, {files.saved, files.library})
                                                 : BytesOfTheSave(c.fault, {files.saved});
      for (std::int64_t bytes = 0; bytes <= room; ++bytes) {
        TempDirectory dir;
        WriteBytes(dir / libraryFileName, files.library);
        WriteBytes(dir / backupFileName, files.backup);
        SaveResult result;
        {
          const FaultScope scope(c.fault, bytes);
          result = SaveLibrary(dir.Dir(), edited);
        }
        const std::string at = std::string(way.name) + ", " + c.name + " at byte " + std::to_string(bytes);
        if (bytes < room) {
          ASSERT_EQ(result.status.error, win::ERROR_DISK_WRITE) << at;
          ASSERT_EQ(ReadBytes(dir / libraryFileName), files.library) << at;
          ASSERT_EQ(ReadBytes(dir / backupFileName), files.backup) << at;
        } else {
          ASSERT_TRUE(result.status.Ok()) << at << ": error " << result.status.error;
          ASSERT_EQ(ReadBytes(dir / libraryFileName), files.saved) << at;
          ASSERT_EQ(ReadBytes(dir / backupFileName), files.library) << at;
        }
        ASSERT_EQ(dir.Listing(), "LIBRARY.CDS LIBRARY.OLD") << at;
      }
    }
  }
}

// The flushes of a save are those of the new library, of the backup when it
// is a copy, and of the directory after the rename. A failure of either
// file's flush fails the save and changes nothing; that of the directory
// comes when the new library is in place already, and some file systems
// cannot flush a directory at all, so the save stands.
TEST_F(FailingWrite, AFailedFlushToTheDiskFailsTheSaveBeforeTheRename) {
  DiscRecord edited = faults::NumberedDisc(2);
  std::snprintf(edited.title.data(), edited.title.size(), "disc 2, edited");
  const LibraryFiles files = MakeLibraryFiles(3, edited);
  struct Case {
    const char* flush;
    bool saved;
  };
  const Case linked[] = {{"the new library's", false}, {"the directory's", true}};
  const Case copied[] = {{"the new library's", false}, {"the backup's", false}, {"the directory's", true}};
  for (const BackupWay& way : backupWays) {
    const LinksRefusedScope links(way.linksRefused);
    const std::span<const Case> cases =
        way.linksRefused ? std::span<const Case>(copied) : std::span<const Case>(linked);
    for (int which = 0; which < static_cast<int>(cases.size()); ++which) {
      TempDirectory dir;
      WriteBytes(dir / libraryFileName, files.library);
      WriteBytes(dir / backupFileName, files.backup);
      syncs = 0;
      failingSync = which;
      const SaveResult result = SaveLibrary(dir.Dir(), edited);
      failingSync = -1;
      const Case& c = cases[static_cast<std::size_t>(which)];
      const std::string at = std::string(way.name) + ", " + c.flush;
      // A failed flush is the end of the save.
      EXPECT_EQ(syncs, c.saved ? static_cast<int>(cases.size()) : which + 1) << at;
      if (c.saved) {
        EXPECT_TRUE(result.status.Ok()) << at;
        EXPECT_EQ(ReadBytes(dir / libraryFileName), files.saved) << at;
        EXPECT_EQ(ReadBytes(dir / backupFileName), files.library) << at;
      } else {
        EXPECT_EQ(result.status.error, win::ERROR_DEVICE_WRITE_FAULT) << at;
        EXPECT_EQ(ReadBytes(dir / libraryFileName), files.library) << at;
        EXPECT_EQ(ReadBytes(dir / backupFileName), files.backup) << at;
      }
      EXPECT_EQ(dir.Listing(), "LIBRARY.CDS LIBRARY.OLD") << at;
    }
  }
}

TEST_F(FailingWrite, ASettingsWriteThatFailsAnywhereLeavesTheFileAsItWas) {
  const std::string old =
      "; the user's own notes\n"
      "[General]\n"
      "Welcomed=1\n"
      "Gamma = 30\n"
      "\n"
      "[Elsewhere]\n"
      "Gamma=12\n";
  const std::string updated = win::SetProfileValue(old, "General", "Gamma", "45");
  ASSERT_NE(updated, old);
  for (const FaultCase& c : faultCases) {
    const std::int64_t room = BytesOfTheSave(c.fault, {updated});
    for (std::int64_t bytes = 0; bytes <= room; ++bytes) {
      TempDirectory dir;
      const std::string file = dir / "vantr.ini";
      WriteBytes(file, old);
      win::BOOL written = win::FALSE;
      {
        const FaultScope scope(c.fault, bytes);
        written = win::WritePrivateProfileString("General", "Gamma", "45", file.c_str());
      }
      const std::string at = std::string(c.name) + " at byte " + std::to_string(bytes);
      ASSERT_EQ(written, bytes < room ? win::FALSE : win::TRUE) << at;
      ASSERT_EQ(ReadBytes(file), bytes < room ? old : updated) << at;
      ASSERT_EQ(dir.Listing(), "vantr.ini") << at;
    }
  }
  // The flush of the new file fails the write; that of the directory, after
  // the rename, does not.
  for (const int which : {0, 1}) {
    TempDirectory dir;
    const std::string file = dir / "vantr.ini";
    WriteBytes(file, old);
    syncs = 0;
    failingSync = which;
    const win::BOOL written = win::WritePrivateProfileString("General", "Gamma", "45", file.c_str());
    failingSync = -1;
    EXPECT_EQ(written, which == 0 ? win::FALSE : win::TRUE) << "flush " << which;
    EXPECT_EQ(ReadBytes(file), which == 0 ? old : updated) << "flush " << which;
    EXPECT_EQ(dir.Listing(), "vantr.ini") << "flush " << which;
  }
}

}  // namespace
