#pragma once
// A decoded picture inside a window object: the skin of the player window and
// the title picture of the title window. It is loaded in the window's
// constructor, becomes a gamma-scaled palette and a device-dependent bitmap
// there, and keeps only those two (and its size) for the window's life.

#include <cstdint>
#include <memory>

#include "platform/Types.h"
#include "window/Gamma.h"

struct SkinImage {
  HGLOBAL pixelBlock = nullptr;  // from RETURNPCX; freed once the bitmap exists, not cleared then
  StoredPalette rgbPalette{};    // as stored in the file
  std::uint16_t width = 0;
  std::uint16_t height = 0;
  win::HPALETTE palette = nullptr;  // nullptr when none was made
  win::HBITMAP bitmap = nullptr;    // nullptr when none was made
  // The logical-palette description while the palette and the bitmap are
  // made; released before the window's constructor ends.
  std::unique_ptr<LogPalette256> logPalette;
};

// The text and caption of the box shown when a picture does not load.
inline constexpr const char kNoPictureText[] = "Could not load image data";
inline constexpr const char kNoPictureCaption[] = "Error";

// Compacts global memory, decodes the picture `fileName` of the program
// directory into `image` and returns the decoder's result. When no pixel block
// came, the box "Could not load image data" / "Error" is shown without owner.
[[nodiscard]] std::int16_t DecodePicture(SkinImage& image, const char* fileName);

// Allocates the logical-palette description of `image`.
void AllocateLogPalette(SkinImage& image);

// When the decoder gave a complete picture (`decodeResult` 0 with a pixel
// block): fills the logical palette from the stored one scaled by gamma,
// creates `palette` and makes `bitmap`, which frees the pixel block.
// Otherwise palette and bitmap stay 0.
void MakePaletteAndBitmap(SkinImage& image, std::int16_t decodeResult, double gamma);

// Makes `bitmap` from the pixel block with the realized palette, then frees the
// block. Rows whose width is not a multiple of 4 are laid out again with the
// fill the bitmap format expects; a block too small for width x height gives
// no bitmap.
void MakeBitmap(SkinImage& image);

// Releases the logical-palette description.
void ReleaseLogPalette(SkinImage& image) noexcept;

// Deletes `palette` and `bitmap` (DeleteObject). The handles keep their values,
// as the fields of a window that is going.
void DeleteSkinObjects(const SkinImage& image) noexcept;

// The bytes of each row as the bitmap format reads it: width rounded up to a
// multiple of 4.
[[nodiscard]] constexpr std::uint32_t DibRowBytes(std::uint16_t width) noexcept {
  return (static_cast<std::uint32_t>(width) + 3u) & ~3u;
}

// Copies `height` rows of `width` bytes, packed one after the other as the
// decoder leaves them, into `target` with rows of DibRowBytes(width) bytes
// (the fill set to 0). `target` holds DibRowBytes(width) x height bytes.
void PadRows(const std::uint8_t* packed, std::uint16_t width, std::uint16_t height, std::uint8_t* target) noexcept;
