#include "names/CoverPicture.h"

#include <cstdio>
#include <cstring>

#include "platform/jpeg/JpegFile.h"
#include "platform/png/PngFile.h"

namespace names {

const char* CoverKind(const std::uint8_t* bytes, std::size_t size) noexcept {
  static constexpr std::uint8_t kJpeg[] = {0xFF, 0xD8, 0xFF};
  static constexpr std::uint8_t kPng[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (size >= sizeof kJpeg && std::memcmp(bytes, kJpeg, sizeof kJpeg) == 0) return "jpg";
  if (size >= sizeof kPng && std::memcmp(bytes, kPng, sizeof kPng) == 0) return "png";
  return "";
}

CoverDecode DecodeCover(const std::uint8_t* bytes, std::size_t size) {
  CoverDecode decoded;
  const std::string kind = CoverKind(bytes, size);
  if (kind == "jpg") {
    jpegfile::Limits limits;
    limits.maxSide = kMaxCoverSide;
    limits.maxPixels = kMaxCoverPixels;
    jpegfile::ReadResult read = jpegfile::ReadMemory(bytes, size, limits);
    if (!read.ok) {
      decoded.error = "the JPEG picture " + read.error;
      return decoded;
    }
    decoded.pixels = {read.image.width, read.image.height, std::move(read.image.rgba)};
  } else if (kind == "png") {
    pngfile::Limits limits;
    limits.maxSide = kMaxCoverSide;
    limits.maxPixels = kMaxCoverPixels;
    const pngfile::ReadResult read = pngfile::ReadMemory(bytes, size, limits);
    if (!read.ok) {
      decoded.error = "the PNG picture " + read.error;
      return decoded;
    }
    decoded.pixels.width = read.image.width;
    decoded.pixels.height = read.image.height;
    decoded.pixels.rgba.reserve(read.image.argb.size() * 4);
    for (const std::uint32_t argb : read.image.argb) {
      decoded.pixels.rgba.push_back(static_cast<std::uint8_t>(argb >> 16));
      decoded.pixels.rgba.push_back(static_cast<std::uint8_t>(argb >> 8));
      decoded.pixels.rgba.push_back(static_cast<std::uint8_t>(argb));
      decoded.pixels.rgba.push_back(static_cast<std::uint8_t>(argb >> 24));
    }
  } else {
    decoded.error = "neither a JPEG nor a PNG picture";
    return decoded;
  }
  decoded.ok = true;
  return decoded;
}

}  // namespace names

namespace names {

CoverDecode LoadCover(const std::string& path, std::size_t maxBytes) {
  CoverDecode failed;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) {
    failed.error = "the cover cannot be opened";
    return failed;
  }
  std::vector<std::uint8_t> bytes(maxBytes + 1);
  const std::size_t size = std::fread(bytes.data(), 1, bytes.size(), file);
  std::fclose(file);
  if (size > maxBytes) {
    failed.error = "the cover file is too large";
    return failed;
  }
  return DecodeCover(bytes.data(), size);
}

}  // namespace names
