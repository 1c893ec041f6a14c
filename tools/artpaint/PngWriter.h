#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace art {

// Writes 0xAARRGGBB pixels (rows from the top) as an RGBA PNG file; false when
// the file cannot be written.
[[nodiscard]] bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint32_t>& argb);

}  // namespace art
