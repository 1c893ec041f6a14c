/*
 * Builds surfaces from character pictures and reports the first difference between two surfaces as
 * a test result. SameImage collects its message in a string stream whose write position stays 0
 * until a difference is found, and that position both ends the search and decides the outcome. PNG
 * files are written only on a mismatch.
 */
#include "ImageCompare.h"

#include <filesystem>
#include <sstream>

#include "platform/gdi/Png.h"

namespace gditest {

win::gdi::Surface Picture(const std::vector<std::string>& rows, const Legend& legend) {
  const auto height = static_cast<std::int32_t>(rows.size());
  // The first row sets the width. A shorter later row, or a character the legend lacks, makes at()
  // throw std::out_of_range.
  const auto width = static_cast<std::int32_t>(rows.empty() ? 0 : rows.front().size());
  win::gdi::Surface surface(width, height);
  for (std::int32_t y = 0; y < height; ++y) {
    for (std::int32_t x = 0; x < width; ++x) {
      surface.Set(x, y, legend.at(rows[static_cast<std::size_t>(y)].at(static_cast<std::size_t>(x))));
    }
  }
  return surface;
}

::testing::AssertionResult SameImage(const win::gdi::Surface& actual, const win::gdi::Surface& expected,
                                     const std::string& name) {
  std::ostringstream difference;
  if (actual.width != expected.width || actual.height != expected.height) {
    difference << "size " << actual.width << "x" << actual.height << ", expected " << expected.width << "x"
               << expected.height;
  } else {
    // The break below leaves only the inner loop; the tellp() test here stops the remaining rows,
    // so just one pixel is reported.
    for (std::int32_t y = 0; y < actual.height && difference.tellp() == 0; ++y) {
      for (std::int32_t x = 0; x < actual.width; ++x) {
        if (actual.At(x, y) != expected.At(x, y)) {
          difference << "pixel (" << x << ", " << y << ") is 0x" << std::hex << actual.At(x, y)
                     << ", expected 0x" << expected.At(x, y) << std::dec;
          break;
        }
      }
    }
  }
  if (difference.tellp() == 0) {
    return ::testing::AssertionSuccess();
  }
  const std::filesystem::path actualPath = std::filesystem::current_path() / (name + ".actual.png");
  const std::filesystem::path expectedPath = std::filesystem::current_path() / (name + ".expected.png");
  // If the first file can't be written, the second isn't tried, and the message then names no
  // paths.
  const bool saved =
      win::gdi::WritePng(actual, actualPath.string()) && win::gdi::WritePng(expected, expectedPath.string());
  return ::testing::AssertionFailure() << name << ": " << difference.str() << "; "
                                       << (saved ? "actual image " + actualPath.string() + ", expected " +
                                                       expectedPath.string()
                                                 : std::string("the images could not be saved"));
}

}  // namespace gditest
