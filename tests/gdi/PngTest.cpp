// PNG files of surfaces.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "platform/gdi/Png.h"
#include "platform/png/PngFile.h"

namespace {

// Writes PNG files into the temporary directory and reads them back, both as surfaces and through
// the lower-level pngfile functions. The surface tests look at pixels and at files that must be
// refused, while the pngfile tests look at palette indices, alpha and size limits. Two byte arrays
// serve as ready-made paletted files that are copied to disk unchanged.
std::string TempPath(const std::string& name) {
  // Tests run as parallel processes: each names its files by its process.
  return (std::filesystem::path(::testing::TempDir()) / (std::to_string(getpid()) + "_" + name)).string();
}

TEST(Png, RoundTripKeepsEveryPixel) {
  win::gdi::Surface surface(3, 2);
  // Pixels run row by row, so the first three values are the top row; the count must equal 3 x 2.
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
  // The remaining half still begins like a PNG, so the reader has to notice the missing data and
  // can't rely on the signature alone.
  std::filesystem::resize_file(damaged, std::filesystem::file_size(damaged) / 2);
  const std::string text = TempPath("gdi_text.png");
  // The temporary stream closes at the end of the statement, so the text is on disk before ReadPng
  // opens the file.
  std::ofstream(text) << "not a picture";
  for (const std::string& path : {damaged, text, TempPath("gdi_missing.png")}) {
    EXPECT_FALSE(win::gdi::ReadPng(path).has_value()) << path;
  }
  EXPECT_FALSE(win::gdi::WritePng(win::gdi::Surface{}, TempPath("gdi_empty.png")));
  // The surface itself is valid here; the write must fail because the parent folder doesn't exist.
  EXPECT_FALSE(win::gdi::WritePng(surface, TempPath("no_such_dir/x.png")));
  std::filesystem::remove(damaged);
  std::filesystem::remove(text);
}

// A 3 x 2 paletted picture, indices {2, 0, 1} over {3, 2, 0}, whose palette
// holds one colour twice (entries 0 and 2): once at 8 bits an index, once at 2.
constexpr std::uint8_t kEightBit[] = {
    0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44, 0x52, 0x00,
    0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x02, 0x08, 0x03, 0x00, 0x00, 0x00, 0xAA, 0xAA, 0x96, 0x28, 0x00,
    0x00, 0x00, 0x0C, 0x50, 0x4C, 0x54, 0x45, 0x10, 0x20, 0x30, 0xFF, 0x00, 0x00, 0x10, 0x20, 0x30, 0x00,
    0x00, 0xFF, 0x81, 0xEF, 0xE1, 0x7D, 0x00, 0x00, 0x00, 0x10, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9C, 0x63,
    0x60, 0x62, 0x60, 0x64, 0x60, 0x66, 0x62, 0x00, 0x00, 0x00, 0x28, 0x00, 0x09, 0x42, 0xE6, 0xAA, 0x85,
    0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};
constexpr std::uint8_t kTwoBit[] = {
    0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00, 0x00,
    0x03, 0x00, 0x00, 0x00, 0x02, 0x02, 0x03, 0x00, 0x00, 0x00, 0xE0, 0x1A, 0x8E, 0x89, 0x00, 0x00, 0x00, 0x0C, 0x50,
    0x4C, 0x54, 0x45, 0x10, 0x20, 0x30, 0xFF, 0x00, 0x00, 0x10, 0x20, 0x30, 0x00, 0x00, 0xFF, 0x81, 0xEF, 0xE1, 0x7D,
    0x00, 0x00, 0x00, 0x0C, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9C, 0x63, 0x68, 0x61, 0x78, 0x00, 0x00, 0x02, 0x70, 0x01,
    0x65, 0x7F, 0x61, 0xD4, 0x7D, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};

TEST(PngFile, PalettedFilesKeepTheirIndicesAndPalette) {
  const struct {
    const char* name;
    const std::uint8_t* bytes;
    // The size is taken with sizeof in the table, where the array type is still known; the bytes
    // pointer alone no longer carries it.
    std::size_t size;
  } cases[] = {{"eight_bit", kEightBit, sizeof kEightBit}, {"two_bit", kTwoBit, sizeof kTwoBit}};
  for (const auto& c : cases) {
    const std::string path = TempPath(std::string("paletted_") + c.name + ".png");
    // Binary mode keeps the bytes unchanged, and the temporary stream is closed before the file is
    // read.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(c.bytes), static_cast<std::streamsize>(c.size));
    const pngfile::ReadResult read = pngfile::Read(path, pngfile::Limits{});
    // The result is already in memory, so the file is removed before any assertion can leave the
    // test.
    std::filesystem::remove(path);
    ASSERT_TRUE(read.ok) << c.name << ": " << read.error;
    EXPECT_TRUE(read.image.paletted) << c.name;
    // At 2 bits an index, a row of three uses 6 bits of its byte. The 2 padding bits must not come
    // back as a fourth index.
    EXPECT_EQ(read.image.indices, (std::vector<std::uint8_t>{2, 0, 1, 3, 2, 0})) << c.name;
    // Entries 0 and 2 must stay separate although their colours are equal. Merging them would
    // change the indices, while the argb values would look the same.
    EXPECT_EQ(read.image.palette, (std::vector<std::uint32_t>{0x102030, 0xFF0000, 0x102030, 0x0000FF})) << c.name;
    // The palette gives no alpha, so every pixel is opaque: index 2 becomes 0xFF102030 and index 1
    // becomes 0xFFFF0000.
    EXPECT_EQ(read.image.argb,
              (std::vector<std::uint32_t>{0xFF102030, 0xFF102030, 0xFFFF0000, 0xFF0000FF, 0xFF102030, 0xFF102030}))
        << c.name;
  }
}

TEST(PngFile, RgbaRoundTripKeepsAlphaAndLimitsRefuseLargeFiles) {
  // The colours aren't scaled by alpha: 0x80FF0000 has full red at about half opacity, and a
  // reader or writer that premultiplied it would change the value.
  const std::vector<std::uint32_t> argb = {0x00000000, 0x80FF0000, 0xFF00FF00, 0x7F0000FF};
  const std::string path = TempPath("rgba_round_trip.png");
  ASSERT_TRUE(pngfile::Write(path, 2, 2, argb, pngfile::Channels::Rgba));
  const pngfile::ReadResult read = pngfile::Read(path, pngfile::Limits{});
  ASSERT_TRUE(read.ok) << read.error;
  EXPECT_FALSE(read.image.paletted);
  EXPECT_EQ(read.image.argb, argb);
  // The first limit applies to each side and the second to the pixel count. The 2 x 2 picture
  // breaks the side limit of 1 although 4 pixels are allowed; with {2, 3} the sides fit, but 4
  // pixels exceed 3.
  EXPECT_EQ(pngfile::Read(path, pngfile::Limits{1, 4}).error, "is wider or taller than 1 pixels");
  EXPECT_EQ(pngfile::Read(path, pngfile::Limits{2, 3}).error, "has more than 3 pixels");
  EXPECT_FALSE(pngfile::Write(path, 2, 2, {0}, pngfile::Channels::Rgb)) << "a size that does not match the pixels";
  std::filesystem::remove(path);
}

}  // namespace
