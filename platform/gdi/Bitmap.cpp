// Device-dependent bitmaps (32-bit surfaces) and the copy between contexts.

#include <algorithm>
#include <cstring>

#include "platform/gdi/Clip.h"
#include "platform/gdi/Dib.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/Objects.h"

namespace win {
namespace {

// The colour table of an 8-bit DIB as RGB entries: given directly, or as
// indices into the palette selected into `dc`.
std::vector<RGBQUAD> ColourTable(const BITMAPINFO& info, UINT usage, const gdi::DeviceContext* dc) {
  const BITMAPINFOHEADER& header = info.bmiHeader;
  if (header.biBitCount != 8) {
    return {};
  }
  // A count of zero stands for the full 256 entries. Larger counts are cut to 256, since an 8-bit
  // pixel cannot index further.
  const std::size_t count = header.biClrUsed == 0 ? 256 : std::min<std::size_t>(header.biClrUsed, 256);
  std::vector<RGBQUAD> table(count);
  if (usage == DIB_RGB_COLORS) {
    // The table runs past the declared one-element array, as the caller laid it out.
    const RGBQUAD* colours = info.bmiColors;
    std::copy(colours, colours + count, table.begin());
    return table;
  }
  const gdi::PaletteObject* palette = dc == nullptr ? nullptr : gdi::FindPalette(dc->palette);
  const auto* indices = reinterpret_cast<const std::uint8_t*>(info.bmiColors);
  for (std::size_t i = 0; i < count; ++i) {
    // The table holds 16-bit palette indices here, low byte first: bytes 0x05, 0x01 give index
    // 261. With no palette, or an index past its end, the entry keeps its initial zeros, which is
    // black.
    const std::size_t index = indices[2 * i] | (static_cast<std::size_t>(indices[2 * i + 1]) << 8);
    if (palette != nullptr && index < palette->entries.size()) {
      const PALETTEENTRY& entry = palette->entries[index];
      table[i] = RGBQUAD{entry.peBlue, entry.peGreen, entry.peRed, 0};
    }
  }
  return table;
}

// Copies `area` (target surface coordinates) from `source`, displaced by `delta`.
void CopyArea(gdi::Surface& target, const gdi::Surface& source, const RECT& area, POINT delta) {
  // Nothing is checked here: callers must have cut `area` so that it lies inside the target and,
  // once moved by `delta`, inside the source.
  const auto width = static_cast<std::size_t>(area.right - area.left);
  for (std::int32_t y = area.top; y < area.bottom; ++y) {
    const std::uint32_t* from = &source.pixels[static_cast<std::size_t>(y + delta.y) * source.width +
                                               static_cast<std::size_t>(area.left + delta.x)];
    std::uint32_t* to = &target.pixels[static_cast<std::size_t>(y) * target.width + area.left];
    std::memmove(to, from, width * sizeof(std::uint32_t));
  }
}

}  // namespace

HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height) {
  // A null context is accepted, a stale one is not. The product is taken in 64 bits so that a
  // large size cannot wrap round and pass the limit.
  if ((dc != nullptr && gdi::FindDc(dc) == nullptr) || width <= 0 || height <= 0 ||
      static_cast<std::int64_t>(width) * height > gdi::kMaxBitmapPixels) {
    return nullptr;
  }
  return gdi::AddBitmap(std::make_unique<gdi::BitmapObject>(gdi::Surface(width, height, 0)));
}

HBITMAP CreateDIBitmap(HDC handle, const BITMAPINFOHEADER* header, DWORD init, const void* bits, const BITMAPINFO* info,
                       UINT usage) {
  const gdi::DeviceContext* dc = gdi::FindDc(handle);
  if (header == nullptr || (handle != nullptr && dc == nullptr)) {
    return nullptr;
  }
  // CBM_INIT without pixel data is not an error; it gives a blank bitmap like a call without the
  // flag.
  const bool initialise = (init & CBM_INIT) != 0 && bits != nullptr;
  if (initialise && (info == nullptr || (usage != DIB_RGB_COLORS && usage != DIB_PAL_COLORS))) {
    return nullptr;
  }
  // When pixels are given, their own header in `info` sets size and depth, and `header` merely has
  // to be non-null.
  const BITMAPINFOHEADER& format = initialise ? info->bmiHeader : *header;
  std::optional<gdi::Surface> surface;
  if (initialise) {
    const std::vector<RGBQUAD> table = ColourTable(*info, usage, dc);
    const std::optional<std::size_t> rowBytes = gdi::DibRowBytes(format.biWidth, format.biBitCount);
    // Widened before the sign is changed, because the most negative 32-bit height has no positive
    // 32-bit counterpart.
    const std::int64_t rows = format.biHeight < 0 ? -static_cast<std::int64_t>(format.biHeight) : format.biHeight;
    // A row size that cannot be computed leaves zero bytes to read. DecodeDib makes the same
    // computation and returns none, so the call ends with a null handle.
    std::size_t available = rowBytes ? *rowBytes * static_cast<std::size_t>(rows) : 0;
    // A stated image size smaller than the rows bounds what is read: the
    // caller's pixels may end there (rows not padded to four bytes).
    if (format.biSizeImage != 0) {
      available = std::min<std::size_t>(available, format.biSizeImage);
    }
    surface = gdi::DecodeDib(format, table.data(), table.size(), static_cast<const std::uint8_t*>(bits), available);
  } else {
    // Without pixels only the size matters: the bitmap has the screen's format.
    const std::int64_t height = format.biHeight < 0 ? -static_cast<std::int64_t>(format.biHeight) : format.biHeight;
    if (format.biWidth > 0 && height > 0 && format.biWidth * height <= gdi::kMaxBitmapPixels) {
      surface = gdi::Surface(format.biWidth, static_cast<std::int32_t>(height), 0);
    }
  }
  if (!surface) {
    return nullptr;
  }
  return gdi::AddBitmap(std::make_unique<gdi::BitmapObject>(std::move(*surface)));
}

BOOL BitBlt(HDC targetHandle, int x, int y, int width, int height, HDC sourceHandle, int sourceX, int sourceY,
            DWORD rop) {
  gdi::DeviceContext* target = gdi::FindDc(targetHandle);
  const gdi::DeviceContext* source = gdi::FindDc(sourceHandle);
  // Plain copying is the one raster operation supported; others fail before any pixel is touched.
  if (rop != SRCCOPY || target == nullptr || source == nullptr || target->surface == nullptr ||
      source->surface == nullptr) {
    return FALSE;
  }
  if (width <= 0 || height <= 0) {
    return TRUE;
  }
  // From here on rectangles are in surface coordinates. The sums are made in 64 bits and clamped
  // afterwards, so extreme arguments cannot overflow.
  const std::int64_t left = std::int64_t{x} + target->origin.x;
  const std::int64_t top = std::int64_t{y} + target->origin.y;
  const RECT destination{gdi::ClampCoordinate(left), gdi::ClampCoordinate(top), gdi::ClampCoordinate(left + width),
                         gdi::ClampCoordinate(top + height)};
  // What to add to a target pixel to reach its source pixel. It is computed from the unclipped
  // corner, so cutting the area later does not shift the picture.
  const POINT delta{gdi::ClampCoordinate(std::int64_t{sourceX} + source->origin.x - left),
                    gdi::ClampCoordinate(std::int64_t{sourceY} + source->origin.y - top)};
  const gdi::Surface& from = *source->surface;
  // The source's extent seen from the target. With zero origins, a 100-pixel-wide source, x = 20
  // and sourceX = 5, `delta.x` is -15 and the source spans [15, 115), so the copy can cover at
  // most columns 20 to 114.
  const RECT sourceBounds = gdi::Offset(RECT{0, 0, from.width, from.height}, POINT{-delta.x, -delta.y});
  const RECT area = gdi::Intersect(destination, sourceBounds);
  if (gdi::IsEmpty(area)) {
    return TRUE;
  }
  // A copy within one surface reads the source before any of it is overwritten.
  gdi::Surface snapshot;
  const gdi::Surface* read = &from;
  POINT readDelta = delta;
  // memmove protects one row, but rows are copied from the top down, so a downward move within a
  // surface would read rows it had already replaced. Only the area needed is saved.
  if (&from == target->surface) {
    snapshot = gdi::Surface(area.right - area.left, area.bottom - area.top);
    CopyArea(snapshot, from, RECT{0, 0, snapshot.width, snapshot.height},
             POINT{area.left + delta.x, area.top + delta.y});
    read = &snapshot;
    // The snapshot starts at (0, 0), so the pixel at the area's corner must now read its first
    // pixel.
    readDelta = POINT{-area.left, -area.top};
  }
  // The source limits are already in `area`; the clip list adds the target's limits, which
  // CopyArea relies on.
  for (const RECT& piece : gdi::IntersectAll(target->clip, area)) {
    CopyArea(*target->surface, *read, piece, readDelta);
  }
  return TRUE;
}

// The pointer is borrowed from the bitmap object and must not be kept beyond its life. An unknown
// handle gives null.
const gdi::Surface* BitmapSurface(HBITMAP bitmap) {
  const gdi::BitmapObject* object = gdi::FindBitmap(bitmap);
  return object == nullptr ? nullptr : &object->surface;
}

}  // namespace win
