#pragma once
// A font as the mapper realised it: one face at one pixel size, with its
// metrics and the glyphs of the 256 Windows-1252 codes, rendered on first use.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "platform/gdi/FontFace.h"
#include "platform/gdi/Gdi.h"

namespace win::gdi {

// A glyph placed in its character cell: (left, top) is the offset of the
// coverage image from the cell's top-left corner.
struct CellGlyph {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::int32_t advance = 0;
  std::vector<std::uint8_t> coverage;
};

// Outline text below this many pixels per em is rendered in black and white
// with the font's full hinting, which keeps stems one pixel wide and small
// text sharp; larger text is smoothed with grey levels.
inline constexpr std::int64_t kMonochromeBelowPixelsPerEm = 18;

[[nodiscard]] constexpr bool RenderMonochrome(std::int64_t pixelsPerEm26Dot6) noexcept {
  return pixelsPerEm26Dot6 < kMonochromeBelowPixelsPerEm * 64;
}

class RealFont {
 public:
  // A raster face at its only size.
  RealFont(std::shared_ptr<FontFace> face, const RasterHeader& header);
  // A scalable face at a size in 1/64 pixel per em, with the cell's ascent and
  // descent in whole pixels.
  RealFont(std::shared_ptr<FontFace> face, const OutlineHeader& header, std::int64_t pixelsPerEm26Dot6,
           std::int32_t ascent, std::int32_t descent, std::int32_t weight);

  [[nodiscard]] const TEXTMETRIC& Metrics() const noexcept { return metrics_; }
  [[nodiscard]] bool IsRaster() const noexcept { return raster_; }
  [[nodiscard]] const FontFace* Face() const noexcept { return face_.get(); }
  // The glyph of one text byte; an empty glyph when the face cannot render it.
  [[nodiscard]] const CellGlyph& Glyph(std::uint8_t code) const;

 private:
  std::shared_ptr<FontFace> face_;
  bool raster_ = false;
  std::int64_t pixelsPerEm26Dot6_ = 0;
  TEXTMETRIC metrics_{};
  mutable std::array<std::optional<CellGlyph>, 256> glyphs_{};
};

}  // namespace win::gdi
