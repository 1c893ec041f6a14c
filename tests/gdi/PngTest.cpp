// PNG files of surfaces.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "platform/gdi/Png.h"

namespace {

std::string TempPath(const std::string& name) {
  // Tests run as parallel processes: each names its files by its process.
  return (std::filesystem::path(::testing::TempDir()) / (std::to_string(getpid()) + "_" + name)).string();
}

TEST(Png, RoundTripKeepsEveryPixel) {
  win::gdi::Surface surface(3, 2);
  surface.pixels = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF, 0x123456, 0xFFFFFF};
  const std::string path = TempPath("gdi_round_trip.png");
  ASSERT_TRUE(win::gdi::WritePng(surface, path));
  const std::optional<win::gdi::Surface> read = win::gdi::ReadPng(path);
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->width, 3);
  EXPECT_EQ(read->height, 2);
  EXPECT_EQ(read->pixels, surface.pixels);
  std::filesystem::remove(path);
}

TEST(Png, BadFilesGiveNoPicture) {
  const std::string damaged = TempPath("gdi_damaged.png");
  win::gdi::Surface surface(4, 4, 0x808080);
  ASSERT_TRUE(win::gdi::WritePng(surface, damaged));
  std::filesystem::resize_file(damaged, std::filesystem::file_size(damaged) / 2);
  const std::string text = TempPath("gdi_text.png");
  std::ofstream(text) << "not a picture";
  for (const std::string& path : {damaged, text, TempPath("gdi_missing.png")}) {
    EXPECT_FALSE(win::gdi::ReadPng(path).has_value()) << path;
  }
  EXPECT_FALSE(win::gdi::WritePng(win::gdi::Surface{}, TempPath("gdi_empty.png")));
  EXPECT_FALSE(win::gdi::WritePng(surface, TempPath("no_such_dir/x.png")));
  std::filesystem::remove(damaged);
  std::filesystem::remove(text);
}

}  // namespace
