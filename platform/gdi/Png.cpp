#include "platform/gdi/Png.h"

#include <png.h>

#include <cstring>
#include <vector>

#include "platform/gdi/Dib.h"

namespace win::gdi {
namespace {

// libpng's simplified interface reports errors through its own structure and
// never jumps across our frames; this releases it on every path.
struct ImageGuard {
  png_image image;
  ImageGuard() noexcept {
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
  }
  ~ImageGuard() { png_image_free(&image); }
  ImageGuard(const ImageGuard&) = delete;
  ImageGuard& operator=(const ImageGuard&) = delete;
};

}  // namespace

bool WritePng(const Surface& surface, const std::string& path) {
  if (surface.width <= 0 || surface.height <= 0 ||
      surface.pixels.size() != static_cast<std::size_t>(surface.width) * static_cast<std::size_t>(surface.height)) {
    return false;
  }
  std::vector<png_byte> rgb(surface.pixels.size() * 3);
  for (std::size_t i = 0; i < surface.pixels.size(); ++i) {
    const std::uint32_t pixel = surface.pixels[i];
    rgb[3 * i] = static_cast<png_byte>(pixel >> 16);
    rgb[3 * i + 1] = static_cast<png_byte>(pixel >> 8);
    rgb[3 * i + 2] = static_cast<png_byte>(pixel);
  }
  ImageGuard guard;
  guard.image.width = static_cast<png_uint_32>(surface.width);
  guard.image.height = static_cast<png_uint_32>(surface.height);
  guard.image.format = PNG_FORMAT_RGB;
  return png_image_write_to_file(&guard.image, path.c_str(), 0, rgb.data(), 0, nullptr) != 0;
}

std::optional<Surface> ReadPng(const std::string& path) {
  ImageGuard guard;
  if (png_image_begin_read_from_file(&guard.image, path.c_str()) == 0) {
    return std::nullopt;
  }
  const std::int64_t pixels = static_cast<std::int64_t>(guard.image.width) * guard.image.height;
  if (guard.image.width == 0 || guard.image.height == 0 || pixels > kMaxBitmapPixels) {
    return std::nullopt;
  }
  guard.image.format = PNG_FORMAT_RGB;
  std::vector<png_byte> rgb(static_cast<std::size_t>(pixels) * 3);
  if (png_image_finish_read(&guard.image, nullptr, rgb.data(), 0, nullptr) == 0) {
    return std::nullopt;
  }
  Surface surface(static_cast<std::int32_t>(guard.image.width), static_cast<std::int32_t>(guard.image.height));
  for (std::size_t i = 0; i < surface.pixels.size(); ++i) {
    surface.pixels[i] = (static_cast<std::uint32_t>(rgb[3 * i]) << 16) |
                        (static_cast<std::uint32_t>(rgb[3 * i + 1]) << 8) | rgb[3 * i + 2];
  }
  return surface;
}

}  // namespace win::gdi
