#pragma once
// PNG files of surfaces, for screenshots and the pictures of pixel tests.

#include <optional>
#include <string>

#include "platform/gdi/Surface.h"

namespace win::gdi {

// Writes `surface` as an 8-bit RGB PNG; false when the file cannot be written
// or the surface is empty.
[[nodiscard]] bool WritePng(const Surface& surface, const std::string& path);

// Reads any PNG as opaque 0x00RRGGBB pixels (transparency is dropped); none
// when the file is missing, damaged or larger than a bitmap may be.
[[nodiscard]] std::optional<Surface> ReadPng(const std::string& path);

}  // namespace win::gdi
