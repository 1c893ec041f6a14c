#pragma once
// A front cover as pixels: the JPEG or PNG picture that the cover archive
// sends, told apart by its first bytes and decoded by the library of its kind.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace names {

struct CoverPixels {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::vector<std::uint8_t> rgba;  // four bytes a pixel (R, G, B, A), rows from the top
};

struct CoverDecode {
  bool ok = false;
  std::string error;  // why the bytes are no picture that can be shown, when !ok
  CoverPixels pixels;
};

// No side of a cover may be longer than this, nor may it have more pixels
// than these, so that a small file cannot ask for a huge picture; the
// archive's are 250 to 1200 pixels a side.
inline constexpr std::uint32_t kMaxCoverSide = 8192;
inline constexpr std::uint64_t kMaxCoverPixels = std::uint64_t{4096} * 4096;

// Decodes a JPEG or PNG picture; anything else, a damaged picture or one
// larger than those limits fails with a reason.
[[nodiscard]] CoverDecode DecodeCover(const std::uint8_t* bytes, std::size_t size);

// The picture's kind by its first bytes: "jpg", "png", or empty for neither.
[[nodiscard]] const char* CoverKind(const std::uint8_t* bytes, std::size_t size) noexcept;

}  // namespace names

namespace names {

// Reads and decodes the picture file at `path` (a cached cover); a file
// larger than `maxBytes` is refused.
[[nodiscard]] CoverDecode LoadCover(const std::string& path, std::size_t maxBytes);

}  // namespace names
