// The fault tests make thousands of saves, each flushed to the disk. A kill
// or a failing write does not need the disk itself to show what it leaves, so
// their files live in memory where the machine has a memory file system, and
// a flush there costs nothing.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

class MemoryBackedTemporaryFiles : public testing::Environment {
 public:
  void SetUp() override {
    std::error_code error;
    if (std::filesystem::is_directory("/dev/shm", error)) ::setenv("TMPDIR", "/dev/shm", 1);
  }
};

const testing::Environment* const environment = testing::AddGlobalTestEnvironment(new MemoryBackedTemporaryFiles);

}  // namespace
