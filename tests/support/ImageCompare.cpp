/*
 * Finds the first pixel at which two surfaces differ and turns it into a test message, saving the
 * pictures so the failure can be looked at. FirstDifference does the comparing for both
 * assertions. SameImage reaches it through CompareImages, which saves both pictures, while
 * MatchesPngFile reads the expected picture from disk and saves just the actual one. Nothing is
 * written when the pictures match.
 */
#include "tests/support/ImageCompare.h"

#include <filesystem>
#include <sstream>

#include "platform/gdi/Png.h"

namespace testsupport {

namespace fs = std::filesystem;

std::optional<std::string> FirstDifference(const win::gdi::Surface& actual, const win::gdi::Surface& expected) {
  std::ostringstream difference;
  // The sizes must agree before the loop, which uses the bounds of actual to index expected as
  // well.
  if (actual.width != expected.width || actual.height != expected.height) {
    difference << "size " << actual.width << "x" << actual.height << ", expected " << expected.width << "x"
               << expected.height;
    return difference.str();
  }
  for (std::int32_t y = 0; y < actual.height; ++y) {
    for (std::int32_t x = 0; x < actual.width; ++x) {
      if (actual.At(x, y) != expected.At(x, y)) {
        // std::hex stays set on the stream, so the coordinates go in before it and remain decimal.
        difference << "pixel (" << x << ", " << y << ") is 0x" << std::hex << actual.At(x, y) << ", expected 0x"
                   << expected.At(x, y);
        return difference.str();
      }
    }
  }
  return std::nullopt;
}

win::gdi::Surface Crop(const win::gdi::Surface& surface, std::int32_t x, std::int32_t y, std::int32_t width,
                       std::int32_t height) {
  win::gdi::Surface part(width, height);
  for (std::int32_t py = 0; py < height; ++py) {
    for (std::int32_t px = 0; px < width; ++px) {
      const std::int32_t sx = x + px, sy = y + py;
      // A source pixel outside the surface is skipped and keeps the value the new Surface started
      // with; with x = -2 the first two columns are such pixels.
      if (sx >= 0 && sy >= 0 && sx < surface.width && sy < surface.height) part.Set(px, py, surface.At(sx, sy));
    }
  }
  return part;
}

std::string SaveActual(const win::gdi::Surface& actual, const std::string& name, const std::string& directory) {
  const fs::path folder = directory.empty() ? fs::current_path() : fs::path(directory);
  const std::string path = (folder / (name + ".actual.png")).string();
  // The empty string is the failure signal that CompareImages tests for.
  return win::gdi::WritePng(actual, path) ? path : std::string();
}

std::optional<std::string> CompareImages(const win::gdi::Surface& actual, const win::gdi::Surface& expected,
                                         const std::string& name, const std::string& directory) {
  const std::optional<std::string> difference = FirstDifference(actual, expected);
  if (!difference) return std::nullopt;
  const std::string actualPath = SaveActual(actual, name, directory);
  const fs::path folder = directory.empty() ? fs::current_path() : fs::path(directory);
  const std::string expectedPath = (folder / (name + ".expected.png")).string();
  // Both files must be written for the message to name them; if the actual one failed, the
  // expected one is not tried.
  const bool saved = !actualPath.empty() && win::gdi::WritePng(expected, expectedPath);
  return name + ": " + *difference + "; " +
         (saved ? "actual image " + actualPath + ", expected " + expectedPath : "the images could not be saved");
}

::testing::AssertionResult SameImage(const win::gdi::Surface& actual, const win::gdi::Surface& expected,
                                     const std::string& name, const std::string& directory) {
  const std::optional<std::string> failure = CompareImages(actual, expected, name, directory);
  if (!failure) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << *failure;
}

::testing::AssertionResult MatchesPngFile(const win::gdi::Surface& actual, const std::string& expectedPath) {
  const std::optional<win::gdi::Surface> expected = win::gdi::ReadPng(expectedPath);
  // An unreadable file becomes a difference of its own, so expected is dereferenced only when it
  // holds a picture, and the actual one is still saved below.
  const std::optional<std::string> difference =
      expected ? FirstDifference(actual, *expected) : std::optional<std::string>("the expected image cannot be read");
  if (!difference) return ::testing::AssertionSuccess();
  fs::path actualPath(expectedPath);
  // Replaces the last extension only: a.b.png becomes a.b.actual.png.
  actualPath.replace_extension(".actual.png");
  const bool saved = win::gdi::WritePng(actual, actualPath.string());
  return ::testing::AssertionFailure() << fs::path(expectedPath).stem().string() << ": " << *difference << "; "
                                       << (saved ? "actual image " + actualPath.string() : "it could not be saved")
                                       << ", expected " << expectedPath;
}

}  // namespace testsupport
