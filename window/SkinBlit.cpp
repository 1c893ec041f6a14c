/*
 * Copies part of a picture to a target by way of a temporary memory context, which lives for one
 * call.
 */
#include "window/SkinBlit.h"

#include "platform/gdi/Gdi.h"

void BlitPicture(win::HDC target, const SkinImage& image, std::int32_t x, std::int32_t y, std::int32_t width,
                 std::int32_t height, std::int32_t sourceX, std::int32_t sourceY) {
  win::HDC memory = win::CreateCompatibleDC(target);
  win::HPALETTE previousPalette = win::SelectPalette(memory, image.palette, win::FALSE);
  (void)win::UnrealizeObject(image.palette);
  (void)win::RealizePalette(memory);
  // The previous bitmap is kept to be put back before DeleteDC, since a bitmap can be selected
  // into only one context at a time.
  win::HGDIOBJ previousBitmap = win::SelectObject(memory, image.bitmap);
  (void)win::BitBlt(target, x, y, width, height, memory, sourceX, sourceY, win::SRCCOPY);
  (void)win::SelectObject(memory, previousBitmap);
  (void)win::SelectPalette(memory, previousPalette, win::FALSE);
  (void)win::DeleteDC(memory);
}
