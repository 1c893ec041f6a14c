/*
 * Gives raster and outline faces one form: text metrics plus glyphs placed relative to the top of
 * a character cell. Constructors fill the metrics, and Glyph renders each code on first use and
 * caches it. Outline fonts already call Glyph while being constructed, to measure their letters.
 */
#include "platform/gdi/RealFont.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Cp1252.h"

namespace win::gdi {
namespace {

CellGlyph PlaceInCell(std::optional<GlyphImage> image, std::int32_t ascent) {
  CellGlyph glyph;
  if (!image) {
    return glyph;
  }
  glyph.left = image->left;
  // Turns a height above the baseline into a distance from the cell's top: ascent 12 and image top
  // 9 give 3.
  glyph.top = ascent - image->top;
  glyph.width = image->width;
  glyph.height = image->height;
  // A negative advance becomes 0, so a glyph never moves the text position backwards.
  glyph.advance = std::max(0, image->advance);
  glyph.coverage = std::move(image->coverage);
  return glyph;
}

}  // namespace

RealFont::RealFont(std::shared_ptr<FontFace> face, const RasterHeader& header) : face_(std::move(face)), raster_(true) {
  // Descent is taken as the rest of the height, so ascent and descent always add up to it.
  metrics_.tmHeight = header.pixelHeight;
  metrics_.tmAscent = header.ascent;
  metrics_.tmDescent = header.pixelHeight - header.ascent;
  metrics_.tmInternalLeading = header.internalLeading;
  metrics_.tmExternalLeading = header.externalLeading;
  metrics_.tmAveCharWidth = header.averageWidth;
  metrics_.tmMaxCharWidth = header.maximumWidth;
  metrics_.tmWeight = header.weight;
  metrics_.tmPitchAndFamily = header.pitchAndFamily;
  metrics_.tmCharSet = header.charSet;
}

RealFont::RealFont(std::shared_ptr<FontFace> face, const OutlineHeader& header, std::int64_t pixelsPerEm26Dot6,
                   std::int32_t ascent, std::int32_t descent, std::int32_t weight)
    : face_(std::move(face)), raster_(false), pixelsPerEm26Dot6_(pixelsPerEm26Dot6) {
  metrics_.tmHeight = ascent + descent;
  metrics_.tmAscent = ascent;
  metrics_.tmDescent = descent;
  // The size is in 64ths of a pixel and is rounded to nearest: 864 is 13.5 pixels and gives 14.
  const auto pixelsPerEm = static_cast<std::int32_t>((pixelsPerEm26Dot6 + 32) / 64);
  metrics_.tmInternalLeading = std::max(0, metrics_.tmHeight - pixelsPerEm);
  metrics_.tmExternalLeading = 0;
  metrics_.tmWeight = weight;
  // Bit 0 set means a variable pitch, as Windows reports it; the family is
  // "modern" for fixed-pitch faces and "swiss" for the others.
  metrics_.tmPitchAndFamily = header.fixedPitch ? 0x30 : 0x21;
  metrics_.tmCharSet = ANSI_CHARSET;

  // The average width is that of the letters, which is what dialog units are
  // measured from; the widest glyph of the capitals bounds the maximum.
  std::int32_t letters = 0;
  std::int32_t widest = 0;
  for (char letter = 'a'; letter <= 'z'; ++letter) {
    // Glyph caches cells placed with `tmAscent` and the size, so both must be set before this
    // first call.
    letters += Glyph(static_cast<std::uint8_t>(letter)).advance;
  }
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    const std::int32_t advance = Glyph(static_cast<std::uint8_t>(letter)).advance;
    letters += advance;
    widest = std::max(widest, advance);
  }
  // Adding half of 52 rounds the mean: a total of 338 is 6.5 per letter and gives 7.
  metrics_.tmAveCharWidth = (letters + 26) / 52;
  metrics_.tmMaxCharWidth = widest;
}

const CellGlyph& RealFont::Glyph(std::uint8_t code) const {
  std::optional<CellGlyph>& slot = glyphs_[code];
  // The slot is filled even when the face returns no image, so a missing glyph is kept as an empty
  // cell with no advance and not rendered again.
  if (!slot) {
    if (raster_) {
      // Raster faces take the byte itself as the glyph code; outline faces need it converted to
      // Unicode first.
      slot = PlaceInCell(face_->Render(code, 0, true), metrics_.tmAscent);
    } else {
      const char32_t character = base::UnicodeFromCp1252(code, base::Cp1252Mode::Strict);
      slot = PlaceInCell(face_->Render(character, pixelsPerEm26Dot6_, RenderMonochrome(pixelsPerEm26Dot6_)),
                         metrics_.tmAscent);
    }
  }
  return *slot;
}

}  // namespace win::gdi
