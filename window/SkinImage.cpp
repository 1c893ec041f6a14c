#include "window/SkinImage.h"

#include <cstring>
#include <string>
#include <vector>

#include "library/DiscLibrary.h"
#include "pcxdecode/pictload.h"
#include "platform/gdi/Gdi.h"
#include "platform/kernel/GlobalMemory.h"
#include "platform/kernel/MessageBoxHook.h"

namespace {

// Room for a BITMAPINFO with its whole colour table behind the structure's
// own first entry.
struct BitmapInfo256 {
  win::BITMAPINFO info;
  win::RGBQUAD rest[kPaletteEntries - 1];

  [[nodiscard]] win::RGBQUAD& Colour(int index) noexcept { return index == 0 ? info.bmiColors[0] : rest[index - 1]; }
};

// The decoder's file name: a length byte and at most 255 characters.
std::vector<std::uint8_t> LengthPrefixed(const std::string& path) {
  const std::size_t length = path.size() < 255 ? path.size() : 255;
  std::vector<std::uint8_t> name(length + 1);
  name[0] = static_cast<std::uint8_t>(length);
  std::memcpy(name.data() + 1, path.data(), length);
  return name;
}

void FillBitmapInfo(BitmapInfo256& description, const SkinImage& image) noexcept {
  win::BITMAPINFOHEADER& header = description.info.bmiHeader;
  header.biSize = sizeof(win::BITMAPINFOHEADER);
  header.biWidth = image.width;
  header.biHeight = image.height;
  header.biPlanes = 1;
  header.biBitCount = 8;
  header.biCompression = win::BI_RGB;
  // The size of the bits as the format lays them out: width x height for the
  // widths that are a multiple of 4, and the padded rows for the others.
  header.biSizeImage = DibRowBytes(image.width) * image.height;
  header.biXPelsPerMeter = 0;
  header.biYPelsPerMeter = 0;
  header.biClrUsed = kPaletteEntries;
  header.biClrImportant = kPaletteEntries;
  for (int i = 0; i < kPaletteEntries; ++i) {
    const win::PALETTEENTRY& entry = image.logPalette->Entry(i);
    win::RGBQUAD& colour = description.Colour(i);
    colour.rgbBlue = entry.peBlue;
    colour.rgbGreen = entry.peGreen;
    colour.rgbRed = entry.peRed;
    colour.rgbReserved = 0;
  }
}

// The bitmap call on the locked pixels, laid out as the format reads them.
win::HBITMAP BitmapFromPixels(win::HDC screen, const BitmapInfo256& description, const std::uint8_t* pixels,
                              std::uint32_t available, std::uint16_t width, std::uint16_t height) {
  const std::uint32_t packedSize = static_cast<std::uint32_t>(width) * height;
  if (pixels == nullptr || available < packedSize) {
    return nullptr;
  }
  const win::BITMAPINFO* info = &description.info;
  if (DibRowBytes(width) == width) {
    return win::CreateDIBitmap(screen, &info->bmiHeader, win::CBM_INIT, pixels, info, win::DIB_RGB_COLORS);
  }
  std::vector<std::uint8_t> padded(static_cast<std::size_t>(DibRowBytes(width)) * height);
  PadRows(pixels, width, height, padded.data());
  return win::CreateDIBitmap(screen, &info->bmiHeader, win::CBM_INIT, padded.data(), info, win::DIB_RGB_COLORS);
}

}  // namespace

std::int16_t DecodePicture(SkinImage& image, const char* fileName) {
  // Compacting first makes room for the whole pixel block at once.
  (void)GlobalCompact(0xFFFFFFFFu);
  const std::vector<std::uint8_t> path = LengthPrefixed(ProgramDirectory() + fileName);
  const std::int16_t result =
      RETURNPCX(path.data(), image.rgbPalette.data(), &image.pixelBlock, &image.width, &image.height);
  if (image.pixelBlock == nullptr) {
    win::ShowMessageBox(nullptr, kNoPictureText, kNoPictureCaption, win::MB_ICONEXCLAMATION | win::MB_OK);
  }
  return result;
}

void AllocateLogPalette(SkinImage& image) { image.logPalette = std::make_unique<LogPalette256>(); }

void MakePaletteAndBitmap(SkinImage& image, std::int16_t decodeResult, double gamma) {
  if (image.pixelBlock == nullptr || decodeResult != 0) {
    // A block that came with a failure is no picture; it is given back so
    // that nothing is lost.
    if (image.pixelBlock != nullptr) {
      (void)GlobalFree(image.pixelBlock);
      image.pixelBlock = nullptr;
    }
    return;
  }
  if (!image.logPalette) {
    AllocateLogPalette(image);
  }
  FillLogPalette(*image.logPalette, image.rgbPalette, gamma);
  image.palette = win::CreatePalette(&image.logPalette->header);
  MakeBitmap(image);
}

void MakeBitmap(SkinImage& image) {
  auto description = std::make_unique<BitmapInfo256>();
  std::memset(static_cast<void*>(description.get()), 0, sizeof(BitmapInfo256));
  FillBitmapInfo(*description, image);

  win::HDC screen = win::CreateDC("Display", nullptr, nullptr, nullptr);
  win::HPALETTE previous = win::SelectPalette(screen, image.palette, win::FALSE);
  (void)win::UnrealizeObject(image.palette);
  (void)win::RealizePalette(screen);

  const auto* pixels = static_cast<const std::uint8_t*>(GlobalLock(image.pixelBlock));
  image.bitmap =
      BitmapFromPixels(screen, *description, pixels, GlobalSize(image.pixelBlock), image.width, image.height);
  (void)GlobalUnlock(image.pixelBlock);
  (void)GlobalFree(image.pixelBlock);

  (void)win::SelectPalette(screen, previous, win::FALSE);
  description.reset();
  (void)win::DeleteDC(screen);
}

void ReleaseLogPalette(SkinImage& image) noexcept { image.logPalette.reset(); }

void DeleteSkinObjects(const SkinImage& image) noexcept {
  (void)win::DeleteObject(image.palette);
  (void)win::DeleteObject(image.bitmap);
}

void PadRows(const std::uint8_t* packed, std::uint16_t width, std::uint16_t height, std::uint8_t* target) noexcept {
  const std::uint32_t stride = DibRowBytes(width);
  for (std::uint32_t row = 0; row < height; ++row) {
    std::memcpy(target + static_cast<std::size_t>(row) * stride, packed + static_cast<std::size_t>(row) * width, width);
    std::memset(target + static_cast<std::size_t>(row) * stride + width, 0, stride - width);
  }
}
