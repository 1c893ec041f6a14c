/*
 * Opens one face of a font through FreeType and turns its glyphs into coverage images. Both
 * factories fill a State and pass it through Prepare, which refuses a face that is neither a
 * Windows raster font nor scalable, so a FontFace that exists has an open, usable face. Raster and
 * Outline then report the header that fits the kind of face, and Render sizes, loads and copies
 * one glyph. Render changes the size and the glyph slot held by the face, so calls on one face
 * must not overlap.
 */
#include "platform/gdi/FontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_FONT_FORMATS_H
#include FT_WINFONTS_H

#include <cstring>

namespace win::gdi {
namespace {

// The one FreeType library of the process, made on first use and never
// released, so that faces kept in static caches can still be closed at exit.
// Everything here runs on the program's single thread.
class Library {
 public:
  Library() noexcept {
    if (FT_Init_FreeType(&library_) != 0) {
      library_ = nullptr;
    }
  }
  ~Library() {
    if (library_ != nullptr) {
      FT_Done_FreeType(library_);
    }
  }
  Library(const Library&) = delete;
  Library& operator=(const Library&) = delete;
  [[nodiscard]] FT_Library Get() const noexcept { return library_; }

 private:
  FT_Library library_ = nullptr;
};

FT_Library TheLibrary() noexcept {
  static Library* library = new Library;
  return library->Get();
}

bool IsWindowsRaster(FT_Face face) noexcept {
  const char* format = FT_Get_Font_Format(face);
  return format != nullptr && std::strcmp(format, "Windows FNT") == 0;
}

// No glyph of a font this platform serves is larger than this either way; a
// damaged raster font that claims more renders nothing for that glyph.
constexpr unsigned kMaxGlyphPixels = 2048;

// Copies a rendered FreeType bitmap into coverage values, one byte a pixel.
std::optional<GlyphImage> CopyBitmap(const FT_Bitmap& bitmap) {
  // A negative pitch means rows stored bottom-up, which the forward walk below cannot read. The
  // two limits also keep the buffer to at most 2048 * 2048 bytes.
  if (bitmap.pitch < 0 || bitmap.width > kMaxGlyphPixels || bitmap.rows > kMaxGlyphPixels) {
    return std::nullopt;
  }
  GlyphImage image;
  image.width = static_cast<std::int32_t>(bitmap.width);
  image.height = static_cast<std::int32_t>(bitmap.rows);
  image.coverage.assign(static_cast<std::size_t>(bitmap.width) * bitmap.rows, 0);
  // The source pitch may include padding, while the target rows are packed at exactly the width.
  const auto pitch = static_cast<std::size_t>(bitmap.pitch);
  for (unsigned row = 0; row < bitmap.rows; ++row) {
    const unsigned char* source = bitmap.buffer + row * pitch;
    std::uint8_t* target = image.coverage.data() + static_cast<std::size_t>(row) * bitmap.width;
    for (unsigned column = 0; column < bitmap.width; ++column) {
      if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO) {
        // One bit a pixel, highest bit first: column 10 is in byte 1 under the mask 0x20.
        target[column] = (source[column / 8] & (0x80 >> (column % 8))) != 0 ? 255 : 0;
      } else if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
        // Scales the top grey level to 255: with 5 levels, 2 becomes 2 * 255 / 4 = 127. The
        // divisor stays at least 1.
        const unsigned levels = bitmap.num_grays > 1 ? bitmap.num_grays - 1 : 1;
        target[column] = static_cast<std::uint8_t>(source[column] * 255u / levels);
      } else {
        // An empty bitmap, such as that of a space, never gets here, so its pixel mode does not
        // matter and the glyph keeps its advance.
        return std::nullopt;
      }
    }
  }
  return image;
}

}  // namespace

struct FontFace::State {
  std::shared_ptr<const std::vector<std::uint8_t>> data;  // kept alive for FreeType
  FT_Face face = nullptr;
  bool raster = false;
  // The size last set on a scalable face, in 1/64 pixel; -1 until Render sets one.
  std::int64_t currentSize = -1;

  // The body runs before the members are destroyed, so FreeType closes the face while the bytes it
  // reads from still exist.
  ~State() {
    if (face != nullptr) {
      FT_Done_Face(face);
    }
  }
};

FontFace::FontFace(std::unique_ptr<State> state) noexcept : state_(std::move(state)) {}
// Defined here because destroying state_ needs the complete State.
FontFace::~FontFace() = default;

namespace {

// Takes the state over and gives it back when the face can be used. On nullptr the state is
// destroyed here, which closes the face.
std::unique_ptr<FontFace::State> Prepare(std::unique_ptr<FontFace::State> state) {
  FT_Face face = state->face;
  state->raster = IsWindowsRaster(face);
  if (state->raster) {
    // A raster face gets its one strike selected here, once; Render relies on that and does no
    // sizing for it.
    if (face->num_fixed_sizes < 1 || FT_Select_Size(face, 0) != 0) {
      return nullptr;
    }
  } else if (!FT_IS_SCALABLE(face)) {
    return nullptr;
  }
  // FreeType selects a Unicode charmap itself when it finds one. Otherwise the first charmap is
  // used, so that character lookup has a table to search.
  if (face->charmap == nullptr && face->num_charmaps > 0) {
    FT_Set_Charmap(face, face->charmaps[0]);
  }
  return state;
}

}  // namespace

std::unique_ptr<FontFace> FontFace::FromMemory(std::shared_ptr<const std::vector<std::uint8_t>> data, int index) {
  FT_Library library = TheLibrary();
  if (library == nullptr || data == nullptr || data->empty()) {
    return nullptr;
  }
  auto state = std::make_unique<State>();
  state->data = std::move(data);
  // FreeType reads from this buffer in place for as long as the face is open, which is why the
  // state holds the data.
  if (FT_New_Memory_Face(library, state->data->data(), static_cast<FT_Long>(state->data->size()), index,
                         &state->face) != 0) {
    state->face = nullptr;
    return nullptr;
  }
  state = Prepare(std::move(state));
  if (state == nullptr) {
    return nullptr;
  }
  return std::unique_ptr<FontFace>(new FontFace(std::move(state)));
}

std::unique_ptr<FontFace> FontFace::FromFile(const std::string& path, int index) {
  FT_Library library = TheLibrary();
  if (library == nullptr) {
    return nullptr;
  }
  auto state = std::make_unique<State>();
  if (FT_New_Face(library, path.c_str(), index, &state->face) != 0) {
    state->face = nullptr;
    return nullptr;
  }
  state = Prepare(std::move(state));
  if (state == nullptr) {
    return nullptr;
  }
  return std::unique_ptr<FontFace>(new FontFace(std::move(state)));
}

int FontFace::FaceCount() const noexcept { return static_cast<int>(state_->face->num_faces); }

std::optional<RasterHeader> FontFace::Raster() const {
  FT_WinFNT_HeaderRec header{};
  if (!state_->raster || FT_Get_WinFNT_Header(state_->face, &header) != 0) {
    return std::nullopt;
  }
  RasterHeader result;
  result.family = state_->face->family_name != nullptr ? state_->face->family_name : "";
  result.pixelHeight = header.pixel_height;
  result.ascent = header.ascent;
  result.internalLeading = header.internal_leading;
  result.externalLeading = header.external_leading;
  result.averageWidth = header.avg_width;
  result.maximumWidth = header.max_width;
  result.weight = header.weight;
  result.italic = header.italic != 0;
  result.charSet = header.charset;
  result.pitchAndFamily = header.pitch_and_family;
  return result;
}

std::optional<OutlineHeader> FontFace::Outline() const {
  FT_Face face = state_->face;
  // Refusing a zero em size lets callers divide by unitsPerEm.
  if (state_->raster || !FT_IS_SCALABLE(face) || face->units_per_EM == 0) {
    return std::nullopt;
  }
  OutlineHeader result;
  result.family = face->family_name != nullptr ? face->family_name : "";
  result.unitsPerEm = face->units_per_EM;
  result.ascender = face->ascender;
  // FreeType gives a negative value below the baseline: -300 becomes 300.
  result.descender = -face->descender;
  result.fixedPitch = FT_IS_FIXED_WIDTH(face);
  return result;
}

std::optional<GlyphImage> FontFace::Render(std::uint32_t code, std::int64_t pixelsPerEm26Dot6, bool monochrome) {
  FT_Face face = state_->face;
  if (!state_->raster && state_->currentSize != pixelsPerEm26Dot6) {
    // At 72 dpi a point is a pixel, so 20 pixels are passed as 1280. The width of 0 means the same
    // as the height.
    if (FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(pixelsPerEm26Dot6), 72, 72) != 0) {
      return std::nullopt;
    }
    state_->currentSize = pixelsPerEm26Dot6;
  }
  // A missing code gives index 0, which is loaded like any other glyph instead of failing.
  const FT_UInt index = FT_Get_Char_Index(face, code);
  FT_Int32 flags = FT_LOAD_RENDER;
  if (!state_->raster) {
    // The mono target makes FreeType render one bit a pixel, which CopyBitmap widens to 0 or 255.
    flags |= monochrome ? FT_LOAD_TARGET_MONO : FT_LOAD_TARGET_NORMAL;
  }
  if (FT_Load_Glyph(face, index, flags) != 0) {
    return std::nullopt;
  }
  FT_GlyphSlot slot = face->glyph;
  if (slot->format != FT_GLYPH_FORMAT_BITMAP && FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) {
    return std::nullopt;
  }
  // The slot belongs to the face and is overwritten by the next load, so the pixels are copied
  // out.
  std::optional<GlyphImage> image = CopyBitmap(slot->bitmap);
  if (!image) {
    return std::nullopt;
  }
  image->left = slot->bitmap_left;
  image->top = slot->bitmap_top;
  // Rounds 1/64 pixels to the nearest whole pixel: 500 becomes 532 >> 6 = 8.
  image->advance = static_cast<std::int32_t>((slot->advance.x + 32) >> 6);
  return image;
}

}  // namespace win::gdi
