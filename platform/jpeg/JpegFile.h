#pragma once
// Reading JPEG pictures through libjpeg-turbo, loaded when the first picture
// is read; this file and its .cpp are the only ones that know the library.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace jpegfile {

struct Image {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::vector<std::uint8_t> rgba;  // four bytes a pixel (R, G, B, 255), rows from the top
};

// What a picture may declare before its pixels are read; larger ones are refused.
struct Limits {
  std::uint32_t maxSide = 8192;
  std::uint64_t maxPixels = std::uint64_t{8192} * 8192;
};

struct ReadResult {
  bool ok = false;
  std::string error;  // why the picture was refused, when !ok
  Image image;
};

// Decodes the JPEG picture in `bytes`. Fails with a reason when the library
// cannot be loaded, the picture is damaged or larger than `limits`.
[[nodiscard]] ReadResult ReadMemory(const std::uint8_t* bytes, std::size_t size, const Limits& limits);

}  // namespace jpegfile
