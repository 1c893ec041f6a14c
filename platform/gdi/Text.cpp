// Fonts and text: CreateFont through the mapper, font resources, and drawing
// and measuring Windows-1252 text.

#include <algorithm>
#include <numeric>

#include "platform/gdi/Clip.h"
#include "platform/gdi/Fonts.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/Paint.h"

namespace win {
namespace {

// What drawing and measuring need from the font of a device context. The pointer is borrowed from
// the font object or the fallback that owns it, so it is meant for use within one call.
struct SelectedFont {
  const gdi::RealFont* font = nullptr;
  bool underline = false;
  bool strikeOut = false;
};

// Falls back to the default font when the context's handle names no font or one with nothing
// realised. The pointer can still be null, and each caller tests it.
SelectedFont FontOf(const gdi::DeviceContext& dc) {
  if (gdi::FontObject* object = gdi::FindFont(dc.font); object != nullptr && object->Realised() != nullptr) {
    return SelectedFont{object->Realised(), object->underline, object->strikeOut};
  }
  // Made on the first call that needs it and then held until the program ends, which keeps the raw
  // pointer handed out below valid.
  static const std::shared_ptr<const gdi::RealFont> fallback = gdi::DefaultRealFont();
  return SelectedFont{fallback.get()};
}

// The distance from each character's cell to the next: the given spacing, or
// the glyph's own advance.
std::vector<std::int32_t> Advances(const gdi::RealFont& font, const std::uint8_t* text, std::size_t count,
                                   const int* spacing) {
  std::vector<std::int32_t> advances(count);
  for (std::size_t i = 0; i < count; ++i) {
    // With spacing given, `count` entries of it are read and no glyph is looked up.
    advances[i] = spacing != nullptr ? spacing[i] : font.Glyph(text[i]).advance;
  }
  return advances;
}

// Blends one glyph in the ink colour over what the surface already holds, within the clip. Because
// each pixel is read back first, clip rectangles that overlapped would blend their shared pixels
// twice.
void DrawGlyph(gdi::Surface& surface, const std::vector<RECT>& clip, const gdi::CellGlyph& glyph, std::int32_t cellX,
               std::int32_t cellY, std::uint32_t ink) {
  const std::int32_t left = cellX + glyph.left;
  const std::int32_t top = cellY + glyph.top;
  const RECT box{left, top, left + glyph.width, top + glyph.height};
  for (const RECT& piece : gdi::IntersectAll(clip, box)) {
    for (std::int32_t y = piece.top; y < piece.bottom; ++y) {
      // Rows and columns count from the glyph's own corner, not from the piece's: with the glyph
      // at x 10 and a piece starting at x 12, the first amount read is coverage[2].
      const std::uint8_t* coverage = &glyph.coverage[static_cast<std::size_t>(y - top) * glyph.width];
      for (std::int32_t x = piece.left; x < piece.right; ++x) {
        const std::uint8_t amount = coverage[x - left];
        if (amount != 0) {
          surface.Set(x, y, gdi::Blend(surface.At(x, y), ink, amount));
        }
      }
    }
  }
}

// Draws `count` bytes with the cell of the first at (x, y), surface coordinates.
void PaintText(gdi::DeviceContext& dc, const std::vector<RECT>& clip, std::int32_t x, std::int32_t y,
               const std::uint8_t* text, std::size_t count, const int* spacing) {
  const SelectedFont selected = FontOf(dc);
  if (selected.font == nullptr || dc.surface == nullptr) {
    return;
  }
  const gdi::RealFont& font = *selected.font;
  const TEXTMETRIC& metrics = font.Metrics();
  const std::vector<std::int32_t> advances = Advances(font, text, count, spacing);
  const std::int64_t total = std::accumulate(advances.begin(), advances.end(), std::int64_t{0});
  const std::int32_t right = gdi::ClampCoordinate(x + total);
  // Negative spacing can put the end of the run left of its start, so the edges are put in order:
  // x 50 with a total of -20 gives cells from 30 to 50.
  const RECT cells{std::min(x, right), y, std::max(x, right), gdi::ClampCoordinate(std::int64_t{y} + metrics.tmHeight)};
  // The background of the whole run goes down before the first glyph, so a glyph that overhangs
  // its cell is not cut by the background of its neighbour.
  if (dc.backgroundMode == OPAQUE) {
    gdi::FillArea(*dc.surface, clip, cells, gdi::PixelFromColour(dc.backgroundColour));
  }
  const std::uint32_t ink = gdi::PixelFromColour(dc.textColour);
  std::int64_t penX = x;
  for (std::size_t i = 0; i < count; ++i) {
    // The bounds keep the cast to 32 bits exact and leave room for adding the glyph's offsets. A
    // skipped glyph still moves the pen, so later ones keep their places.
    if (penX > -(std::int64_t{1} << 30) && penX < (std::int64_t{1} << 30)) {
      DrawGlyph(*dc.surface, clip, font.Glyph(text[i]), static_cast<std::int32_t>(penX), y, ink);
    }
    penX += advances[i];
  }
  const std::int32_t baseline = y + metrics.tmAscent;
  // With y 100 and an ascent of 16 the baseline is 116, and the underline fills row 117 alone,
  // since a RECT excludes its bottom edge.
  if (selected.underline) {
    gdi::FillArea(*dc.surface, clip, RECT{cells.left, baseline + 1, cells.right, baseline + 2}, ink);
  }
  if (selected.strikeOut) {
    const std::int32_t line = baseline - std::max(1, (metrics.tmAscent - metrics.tmInternalLeading) / 3);
    gdi::FillArea(*dc.surface, clip, RECT{cells.left, line, cells.right, line + 1}, ink);
  }
}

}  // namespace

int AddFontResource(const char* path) { return path == nullptr ? 0 : gdi::RegisterFontFile(path); }

BOOL RemoveFontResource(const char* path) { return path != nullptr && gdi::UnregisterFontFile(path) ? TRUE : FALSE; }

// The unnamed parameters have no effect. Underline and strike-out are not part of the request to
// the mapper; they stay on the font object, and PaintText draws them as bars.
HFONT CreateFont(int height, int, int, int, int weight, BYTE italic, BYTE underline, BYTE strikeOut, BYTE, BYTE, BYTE,
                 BYTE, BYTE pitchAndFamily, const char* faceName) {
  gdi::FontRequest request;
  request.height = height;
  request.weight = std::clamp(weight, 0, 1000);
  request.italic = italic != 0;
  request.pitchAndFamily = pitchAndFamily;
  request.faceName = faceName == nullptr ? "" : faceName;
  std::shared_ptr<const gdi::RealFont> font = gdi::RealiseFont(request);
  if (font == nullptr) {
    return nullptr;
  }
  auto object = std::make_unique<gdi::FontObject>(std::move(font));
  object->underline = underline != 0;
  object->strikeOut = strikeOut != 0;
  return gdi::AddFont(std::move(object));
}

// A count of zero, or a context without a surface, still answers TRUE with nothing drawn.
BOOL TextOut(HDC handle, int x, int y, const char* text, int count) {
  gdi::DeviceContext* dc = gdi::FindDc(handle);
  if (dc == nullptr || count < 0 || (text == nullptr && count > 0)) {
    return FALSE;
  }
  PaintText(*dc, gdi::EffectiveClip(*dc), gdi::ClampCoordinate(std::int64_t{x} + dc->origin.x),
            gdi::ClampCoordinate(std::int64_t{y} + dc->origin.y), reinterpret_cast<const std::uint8_t*>(text),
            static_cast<std::size_t>(count), nullptr);
  return TRUE;
}

BOOL ExtTextOut(HDC handle, int x, int y, UINT options, const RECT* rect, const char* text, UINT count,
                const int* spacing) {
  gdi::DeviceContext* dc = gdi::FindDc(handle);
  if (dc == nullptr || (text == nullptr && count > 0) || count > 0x7FFFFFFF) {
    return FALSE;
  }
  std::vector<RECT> clip = gdi::EffectiveClip(*dc);
  if (rect != nullptr) {
    const RECT area = gdi::Offset(*rect, dc->origin);
    // This fill does not depend on the background mode and happens even when `count` is zero, so a
    // call without text can serve to paint a rectangle.
    if ((options & ETO_OPAQUE) != 0 && dc->surface != nullptr) {
      gdi::FillArea(*dc->surface, clip, area, gdi::PixelFromColour(dc->backgroundColour));
    }
    if ((options & ETO_CLIPPED) != 0) {
      clip = gdi::IntersectAll(clip, area);
    }
  }
  if (count > 0) {
    PaintText(*dc, clip, gdi::ClampCoordinate(std::int64_t{x} + dc->origin.x),
              gdi::ClampCoordinate(std::int64_t{y} + dc->origin.y), reinterpret_cast<const std::uint8_t*>(text), count,
              spacing);
  }
  return TRUE;
}

DWORD GetTextExtent(HDC handle, const char* text, int count) {
  const gdi::DeviceContext* dc = gdi::FindDc(handle);
  if (dc == nullptr || count < 0 || (text == nullptr && count > 0)) {
    return 0;
  }
  const SelectedFont selected = FontOf(*dc);
  if (selected.font == nullptr) {
    return 0;
  }
  const std::vector<std::int32_t> advances =
      Advances(*selected.font, reinterpret_cast<const std::uint8_t*>(text), static_cast<std::size_t>(count), nullptr);
  const std::int64_t width = std::accumulate(advances.begin(), advances.end(), std::int64_t{0});
  // Width goes in the low word and height in the high word. A width of 70000 is held at 65535,
  // where a bare cast would wrap it to 4464.
  return MAKELONG(static_cast<WORD>(std::min<std::int64_t>(width, 0xFFFF)),
                  static_cast<WORD>(selected.font->Metrics().tmHeight));
}

BOOL GetTextMetrics(HDC handle, TEXTMETRIC* metrics) {
  const gdi::DeviceContext* dc = gdi::FindDc(handle);
  if (dc == nullptr || metrics == nullptr) {
    return FALSE;
  }
  const SelectedFont selected = FontOf(*dc);
  if (selected.font == nullptr) {
    return FALSE;
  }
  *metrics = selected.font->Metrics();
  return TRUE;
}

}  // namespace win
