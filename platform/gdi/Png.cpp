/*
 * Passes surface pixels to the PNG writer and copies decoded images back into surfaces.
 */
#include "platform/gdi/Png.h"

#include "platform/gdi/Dib.h"
#include "platform/png/PngFile.h"

namespace win::gdi {

bool WritePng(const Surface& surface, const std::string& path) {
  if (surface.width <= 0 || surface.height <= 0) return false;
  return pngfile::Write(path, static_cast<std::uint32_t>(surface.width), static_cast<std::uint32_t>(surface.height),
                        surface.pixels, pngfile::Channels::Rgb);
}

std::optional<Surface> ReadPng(const std::string& path) {
  pngfile::Limits limits;
  // The largest signed 32-bit value, so sides within the limit stay positive in the casts below.
  limits.maxSide = 0x7FFFFFFF;
  limits.maxPixels = static_cast<std::uint64_t>(kMaxBitmapPixels);
  const pngfile::ReadResult read = pngfile::Read(path, limits);
  if (!read.ok) return std::nullopt;
  Surface surface(static_cast<std::int32_t>(read.image.width), static_cast<std::int32_t>(read.image.height));
  // Masks off alpha without blending: 0x80FF0000 becomes 0x00FF0000.
  for (std::size_t i = 0; i < surface.pixels.size(); ++i) surface.pixels[i] = read.image.argb[i] & 0xFFFFFF;
  return surface;
}

}  // namespace win::gdi
