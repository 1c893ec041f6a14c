#pragma once
// Reading and writing PNG files. A paletted file is read with its indices and
// its palette exactly as stored; every file is also read as 0xAARRGGBB pixels.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace pngfile {

struct Image {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::vector<std::uint32_t> argb;  // width × height, rows from the top
  // Paletted files only: one index a pixel and the palette (0x00RRGGBB) with
  // as many entries as the file has. An index past its end reads as black.
  bool paletted = false;
  std::vector<std::uint8_t> indices;
  std::vector<std::uint32_t> palette;
  int bitDepth = 0;  // of the file's samples (16 is read as 8)
};

// What a file may hold before its pixels are read; larger ones are refused.
struct Limits {
  std::uint32_t maxSide = 0xFFFF;
  std::uint64_t maxPixels = std::uint64_t{0xFFFF} * 0xFFFF;
};

struct ReadResult {
  bool ok = false;
  std::string error;  // why the file was refused, without its name, when !ok
  Image image;
};

// Reads the PNG at `path`. Fails with a reason when the file cannot be
// opened, is damaged or is larger than `limits`.
[[nodiscard]] ReadResult Read(const std::string& path, const Limits& limits);
// The same for a file's `size` bytes in memory.
[[nodiscard]] ReadResult ReadMemory(const void* bytes, std::size_t size, const Limits& limits);

enum class Channels { Rgb, Rgba };

// Writes 0xAARRGGBB pixels (rows from the top) as an 8-bit RGB or RGBA PNG;
// false when the size is empty or does not match, or the file cannot be
// written completely.
[[nodiscard]] bool Write(const std::string& path, std::uint32_t width, std::uint32_t height,
                         const std::vector<std::uint32_t>& argb, Channels channels);

}  // namespace pngfile
