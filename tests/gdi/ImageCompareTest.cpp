// The tests' one comparison of pictures: what a mismatch says and leaves.

#include <gtest/gtest.h>

#include <filesystem>

#include <unistd.h>

#include "platform/gdi/Png.h"
#include "tests/support/ImageCompare.h"

namespace {

namespace fs = std::filesystem;

// Runs the picture comparisons against real PNG files in a folder named after the process, so
// parallel test processes don't share files. Each test creates the folder, compares small
// surfaces, reads back what was saved and finally removes the folder with its contents.
fs::path TempFolder() {
  const fs::path folder = fs::path(::testing::TempDir()) / ("image_compare_" + std::to_string(getpid()));
  fs::create_directories(folder);
  return folder;
}

TEST(ImageCompare, AMismatchNamesTheCaseAndPixelAndSavesBothPictures) {
  const fs::path folder = TempFolder();
  win::gdi::Surface expected(3, 2, 0x102030);
  win::gdi::Surface actual = expected;
  actual.Set(2, 1, 0xFF0000);
  actual.Set(1, 1, 0x00FF00);  // the first in row order
  EXPECT_TRUE(testsupport::SameImage(expected, expected, "same", folder.string()));
  // A match must leave no file behind.
  EXPECT_FALSE(fs::exists(folder / "same.actual.png"));

  const std::optional<std::string> failure = testsupport::CompareImages(actual, expected, "case", folder.string());
  ASSERT_TRUE(failure.has_value());
  // rfind from position 0 tests for a prefix, so the paths that follow may vary. The colour
  // 0x00FF00 appears as 0xff00 because the hex output isn't padded.
  EXPECT_EQ(failure->rfind("case: pixel (1, 1) is 0xff00, expected 0x102030; actual image ", 0), 0u) << *failure;
  EXPECT_EQ(win::gdi::ReadPng((folder / "case.actual.png").string())->pixels, actual.pixels);
  EXPECT_EQ(win::gdi::ReadPng((folder / "case.expected.png").string())->pixels, expected.pixels);
  EXPECT_EQ(testsupport::FirstDifference(win::gdi::Surface(3, 3), expected), "size 3x3, expected 3x2");
  fs::remove_all(folder);
}

TEST(ImageCompare, AScreenPartThatDiffersFromItsPngIsSavedBesideIt) {
  const fs::path folder = TempFolder();
  win::gdi::Surface screen(4, 4, 0x000000);
  screen.Set(1, 2, 0xFFFFFF);
  const std::string expectedPath = (folder / "part.png").string();
  ASSERT_TRUE(win::gdi::WritePng(win::gdi::Surface(2, 2, 0x000000), expectedPath));
  // The crop from (2, 2) misses the white pixel at (1, 2). The crop from (1, 1) holds it at (1 -
  // 1, 2 - 1) = (0, 1), the position expected in the message.
  EXPECT_TRUE(testsupport::MatchesPngFile(testsupport::Crop(screen, 2, 2, 2, 2), expectedPath));
  const ::testing::AssertionResult differs =
      testsupport::MatchesPngFile(testsupport::Crop(screen, 1, 1, 2, 2), expectedPath);
  EXPECT_FALSE(differs);
  EXPECT_NE(std::string(differs.message()).find("part: pixel (0, 1) is 0xffffff"), std::string::npos)
      << differs.message();
  // The saved name comes from the expected file: part.png gives part.actual.png in the same
  // folder.
  EXPECT_EQ(win::gdi::ReadPng((folder / "part.actual.png").string())->At(0, 1), 0xFFFFFFu);
  EXPECT_FALSE(testsupport::MatchesPngFile(screen, (folder / "missing.png").string()));
  EXPECT_TRUE(fs::exists(folder / "missing.actual.png")) << "the actual picture is kept when nothing is expected";
  fs::remove_all(folder);
}

}  // namespace
