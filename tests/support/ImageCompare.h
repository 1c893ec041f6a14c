#pragma once
// The pixel comparison of the tests. Every mismatch saves the actual picture
// as PNG beside the expected one and says which case failed, at which pixel,
// and where the pictures are.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/gdi/Surface.h"

namespace testsupport {

// The first difference of two pictures, e.g. "pixel (3, 1) is 0xff0000,
// expected 0x0" or "size 4x2, expected 4x3"; none when they are equal.
[[nodiscard]] std::optional<std::string> FirstDifference(const win::gdi::Surface& actual,
                                                         const win::gdi::Surface& expected);

// The part of `surface` at (x, y), `width` by `height`; pixels outside it are 0.
[[nodiscard]] win::gdi::Surface Crop(const win::gdi::Surface& surface, std::int32_t x, std::int32_t y,
                                     std::int32_t width, std::int32_t height);

// Compares two pictures. On a mismatch writes "<directory>/<name>.actual.png"
// and "<name>.expected.png" and answers a message that begins with `name`
// and names both files. The directory is the working one when empty.
[[nodiscard]] std::optional<std::string> CompareImages(const win::gdi::Surface& actual,
                                                       const win::gdi::Surface& expected, const std::string& name,
                                                       const std::string& directory = "");

// Writes `actual` as "<directory>/<name>.actual.png" for a failed check that
// is not a comparison; answers the path, or empty when it cannot be written.
[[nodiscard]] std::string SaveActual(const win::gdi::Surface& actual, const std::string& name,
                                     const std::string& directory = "");

// CompareImages as a test assertion.
[[nodiscard]] ::testing::AssertionResult SameImage(const win::gdi::Surface& actual, const win::gdi::Surface& expected,
                                                   const std::string& name, const std::string& directory = "");

// Compares `actual` with the picture in the PNG file `expectedPath`
// ("dir/NAME.png"); on a mismatch, or when the file cannot be read, writes
// the actual picture beside it as "dir/NAME.actual.png".
[[nodiscard]] ::testing::AssertionResult MatchesPngFile(const win::gdi::Surface& actual,
                                                        const std::string& expectedPath);

}  // namespace testsupport
