/*
 * Runs a table of errno values through DosErrorFromHost and compares the number returned for each
 * operation and path.
 */
#include "platform/kernel/DosError.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace {

using win::FileOperation;

TEST(DosError, HostErrorsMapToTheRunTimeLibrarysNumbers) {
  struct Case {
    int hostError;
    FileOperation operation;
    const char* path;
    int expected;
  };
  // The errno alone does not decide the result. ENOENT gives 2 if the parent directory exists, as
  // /tmp does, and 3 if it does not. EIO gives 161 for a read and 160 for a write. The directory
  // /no-such-dir-here must therefore be absent on the test machine.
  const Case cases[] = {
      {ENOENT, FileOperation::Open, "/tmp/none", 2},
      {ENOENT, FileOperation::Open, "/no-such-dir-here/none", 3},
      {ENOTDIR, FileOperation::Open, "/etc/passwd/x", 3},
      {EACCES, FileOperation::Open, "/x", 5},
      {EPERM, FileOperation::Delete, "/x", 5},
      {EISDIR, FileOperation::Open, "/tmp", 5},
      {EMFILE, FileOperation::Open, "/x", 4},
      {ENOSPC, FileOperation::Write, "/x", 101},
      {EFBIG, FileOperation::Write, "/x", 101},
      {EROFS, FileOperation::Create, "/x", 150},
      {EIO, FileOperation::Read, "/x", 161},
      {EIO, FileOperation::Write, "/x", 160},
      {EXDEV, FileOperation::Rename, "/x", 17},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(win::DosErrorFromHost(c.hostError, c.operation, c.path), c.expected)
        << "errno " << c.hostError << " on " << c.path;
  }
}

}  // namespace
