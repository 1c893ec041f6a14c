#include "names/CoverPicture.h"

#include <cstdio>
#include <cstring>
#include <string_view>

#include "platform/jpeg/JpegFile.h"
#include "platform/png/PngFile.h"

namespace names {

namespace {

CoverDecode FromJpeg(const std::uint8_t* bytes, std::size_t size) {
  CoverDecode decoded;
  jpegfile::Limits limits;
  limits.maxSide = kMaxCoverSide;
  limits.maxPixels = kMaxCoverPixels;
  jpegfile::ReadResult read = jpegfile::ReadMemory(bytes, size, limits);
  if (!read.ok) {
    decoded.error = "the JPEG picture " + read.error;
    return decoded;
  }
  decoded.ok = true;
  decoded.pixels = {read.image.width, read.image.height, std::move(read.image.rgba)};
  return decoded;
}

CoverDecode FromPng(const std::uint8_t* bytes, std::size_t size) {
  CoverDecode decoded;
  pngfile::Limits limits;
  limits.maxSide = kMaxCoverSide;
  limits.maxPixels = kMaxCoverPixels;
  const pngfile::ReadResult read = pngfile::ReadMemory(bytes, size, limits);
  if (!read.ok) {
    decoded.error = "the PNG picture " + read.error;
    return decoded;
  }
  decoded.ok = true;
  decoded.pixels.width = read.image.width;
  decoded.pixels.height = read.image.height;
  decoded.pixels.rgba.reserve(read.image.argb.size() * 4);
  for (const std::uint32_t argb : read.image.argb) {
    decoded.pixels.rgba.push_back(static_cast<std::uint8_t>(argb >> 16));
    decoded.pixels.rgba.push_back(static_cast<std::uint8_t>(argb >> 8));
    decoded.pixels.rgba.push_back(static_cast<std::uint8_t>(argb));
    decoded.pixels.rgba.push_back(static_cast<std::uint8_t>(argb >> 24));
  }
  return decoded;
}

// The kinds of picture a cover may be: told by their first bytes.
struct PictureKind {
  const char* name;
  std::string_view magic;
  CoverDecode (*decode)(const std::uint8_t* bytes, std::size_t size);
};

constexpr PictureKind kKinds[] = {
    {"jpg", std::string_view("\xFF\xD8\xFF", 3), FromJpeg},
    {"png", std::string_view("\x89PNG\r\n\x1A\n", 8), FromPng},
};

const PictureKind* KindOf(const std::uint8_t* bytes, std::size_t size) noexcept {
  for (const PictureKind& kind : kKinds) {
    if (size >= kind.magic.size() && std::memcmp(bytes, kind.magic.data(), kind.magic.size()) == 0) return &kind;
  }
  return nullptr;
}

}  // namespace

const char* CoverKind(const std::uint8_t* bytes, std::size_t size) noexcept {
  const PictureKind* kind = KindOf(bytes, size);
  return kind != nullptr ? kind->name : "";
}

CoverDecode DecodeCover(const std::uint8_t* bytes, std::size_t size) {
  if (const PictureKind* kind = KindOf(bytes, size)) return kind->decode(bytes, size);
  CoverDecode refused;
  refused.error = "neither a JPEG nor a PNG picture";
  return refused;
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
