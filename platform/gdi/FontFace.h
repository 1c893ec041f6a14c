#pragma once
// One face of a font file, opened through FreeType. FreeType's types stay in
// FontFace.cpp; this header shows only what the text code needs.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace win::gdi {

// A rendered glyph: coverage 0 (background) to 255 (ink), rows top-down,
// placed relative to the pen on the baseline (left to the right, top upwards).
struct GlyphImage {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::int32_t advance = 0;
  std::vector<std::uint8_t> coverage;
};

// What a Windows raster font states about itself in its header.
struct RasterHeader {
  std::string family;
  std::int32_t pixelHeight = 0;
  std::int32_t ascent = 0;
  std::int32_t internalLeading = 0;
  std::int32_t externalLeading = 0;
  std::int32_t averageWidth = 0;
  std::int32_t maximumWidth = 0;
  std::int32_t weight = 0;
  bool italic = false;
  std::uint8_t charSet = 0;
  std::uint8_t pitchAndFamily = 0;
};

// The design metrics of a scalable face, in font units.
struct OutlineHeader {
  std::string family;
  std::int32_t unitsPerEm = 0;
  std::int32_t ascender = 0;
  std::int32_t descender = 0;  // positive: below the baseline
  bool fixedPitch = false;
};

class FontFace {
 public:
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  // Opens face `index` of a font held in memory; nullptr when FreeType cannot
  // read it. `data` is kept alive by the face.
  static std::unique_ptr<FontFace> FromMemory(std::shared_ptr<const std::vector<std::uint8_t>> data, int index);
  // Opens face `index` of a font file; nullptr when it cannot be read.
  static std::unique_ptr<FontFace> FromFile(const std::string& path, int index);

  [[nodiscard]] int FaceCount() const noexcept;
  // The header of a Windows raster font; none for any other kind of face.
  [[nodiscard]] std::optional<RasterHeader> Raster() const;
  // The metrics of a scalable face; none for a bitmap-only face.
  [[nodiscard]] std::optional<OutlineHeader> Outline() const;

  // Renders `code`: a raw code point for a raster face, a Unicode code point
  // for a scalable one, drawn at `pixelsPerEm26Dot6` (1/64 pixel; ignored for
  // raster faces). A code the face lacks renders its default glyph. None when
  // FreeType fails on the glyph.
  [[nodiscard]] std::optional<GlyphImage> Render(std::uint32_t code, std::int64_t pixelsPerEm26Dot6, bool monochrome);

  // FreeType's state of the face; defined in FontFace.cpp only.
  struct State;

 private:
  explicit FontFace(std::unique_ptr<State> state) noexcept;
  std::unique_ptr<State> state_;
};

}  // namespace win::gdi
