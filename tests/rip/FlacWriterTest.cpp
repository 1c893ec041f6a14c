#include "rip/FlacWriter.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

#include "platform/dynload/SharedLibrary.h"

namespace {

namespace fs = std::filesystem;

fs::path Scratch(const char* name) {
  const fs::path folder = fs::temp_directory_path() / ("rip-flac-" + std::to_string(getpid()));
  fs::create_directories(folder);
  return folder / name;
}

// libFLAC is mapped by the first copy, not before; the file appears under its
// own name only once it is whole.
TEST(FlacWriter, LoadsLibFlacOnFirstUseAndRenamesWhenWhole) {
  EXPECT_FALSE(dynload::IsMapped("libFLAC.so"));
  const fs::path path = Scratch("whole.flac");
  std::string why;
  std::unique_ptr<rip::FlacWriter> writer =
      rip::FlacWriter::Create(path.string(), 588, {{{"TITLE", "x"}}, {}, {}}, why);
  ASSERT_TRUE(writer) << why;
  EXPECT_TRUE(dynload::IsMapped("libFLAC.so"));
  const std::vector<std::uint32_t> samples(588, 0x7fff8000U);
  ASSERT_TRUE(writer->Write(samples));
  EXPECT_FALSE(fs::exists(path));
  EXPECT_TRUE(fs::exists(path.string() + ".part"));
  ASSERT_TRUE(writer->Finish(why)) << why;
  EXPECT_TRUE(fs::exists(path));
  EXPECT_FALSE(fs::exists(path.string() + ".part"));
  fs::remove_all(path.parent_path());
}

TEST(FlacWriter, AnAbandonedFileLeavesNothing) {
  const fs::path path = Scratch("abandoned.flac");
  std::string why;
  {
    std::unique_ptr<rip::FlacWriter> writer = rip::FlacWriter::Create(path.string(), 5880, {}, why);
    ASSERT_TRUE(writer) << why;
    ASSERT_TRUE(writer->Write(std::vector<std::uint32_t>(588, 1)));
  }
  EXPECT_FALSE(fs::exists(path));
  EXPECT_FALSE(fs::exists(path.string() + ".part"));
  // A cue sheet off the CD's sector grid is refused with its reason.
  rip::FlacMetadata metadata;
  metadata.cueSheet = rip::FlacCueSheet{"", {{100, 1, "", false, {{0, 1}}}}};
  EXPECT_FALSE(rip::FlacWriter::Create(path.string(), 5880, metadata, why));
  EXPECT_NE(why.find("cue sheet"), std::string::npos) << why;
  fs::remove_all(path.parent_path());
}

}  // namespace
