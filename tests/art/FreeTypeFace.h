#pragma once

// A small FreeType reader for the tests: opens one face of a font file held in
// memory and renders a character as a cell of lit and dark pixels.

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace arttest {

struct RenderedGlyph {
    int width = 0, height = 0;
    std::vector<std::uint8_t> pixels;  // 1 where lit, row by row from the top
    [[nodiscard]] int LitCount() const {
        int count = 0;
        for (const auto p : pixels) count += p;
        return count;
    }
    [[nodiscard]] bool At(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)] != 0; }
};

class FreeTypeFace {
public:
    // Opens face `index` of the bytes, which must outlive the object.
    FreeTypeFace(const std::vector<std::uint8_t>& bytes, long index) {
        if (FT_Init_FreeType(&library_) != 0) return;
        if (FT_New_Memory_Face(library_, bytes.data(), static_cast<FT_Long>(bytes.size()), index, &face_) != 0) {
            face_ = nullptr;
            return;
        }
        // Raster fonts of the ANSI set come with one charmap that FreeType does
        // not select by itself; its codes are the one-byte character codes.
        if (face_->num_charmaps > 0) FT_Set_Charmap(face_, face_->charmaps[0]);
        if (face_->num_fixed_sizes > 0) FT_Select_Size(face_, 0);
    }
    ~FreeTypeFace() {
        if (face_ != nullptr) FT_Done_Face(face_);
        if (library_ != nullptr) FT_Done_FreeType(library_);
    }
    FreeTypeFace(const FreeTypeFace&) = delete;
    FreeTypeFace& operator=(const FreeTypeFace&) = delete;

    [[nodiscard]] bool Opened() const { return face_ != nullptr; }
    [[nodiscard]] long FaceCount() const { return face_->num_faces; }
    [[nodiscard]] std::string Family() const { return face_->family_name ? face_->family_name : ""; }
    [[nodiscard]] bool FixedWidth() const { return FT_IS_FIXED_WIDTH(face_); }
    [[nodiscard]] int SizeCount() const { return face_->num_fixed_sizes; }
    [[nodiscard]] int PixelHeight() const { return static_cast<int>(face_->available_sizes[0].y_ppem / 64); }
    [[nodiscard]] int CellHeight() const { return face_->available_sizes[0].height; }

    // The character's cell (advance × cell height, baseline at `ascent`), or
    // nothing when the font lacks it.
    [[nodiscard]] std::optional<RenderedGlyph> Render(unsigned char code, int ascent) const {
        const FT_UInt index = FT_Get_Char_Index(face_, code);
        if (index == 0 || FT_Load_Glyph(face_, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0) return std::nullopt;
        const FT_GlyphSlot slot = face_->glyph;
        RenderedGlyph glyph;
        glyph.width = static_cast<int>(slot->advance.x / 64);
        glyph.height = CellHeight();
        glyph.pixels.assign(static_cast<std::size_t>(glyph.width * glyph.height), 0);
        const FT_Bitmap& bitmap = slot->bitmap;
        for (unsigned row = 0; row < bitmap.rows; ++row) {
            for (unsigned column = 0; column < bitmap.width; ++column) {
                const std::uint8_t byte = bitmap.buffer[row * static_cast<unsigned>(bitmap.pitch) + column / 8];
                if (((byte >> (7 - column % 8)) & 1) == 0) continue;
                const int x = slot->bitmap_left + static_cast<int>(column);
                const int y = ascent - slot->bitmap_top + static_cast<int>(row);
                if (x >= 0 && x < glyph.width && y >= 0 && y < glyph.height)
                    glyph.pixels[static_cast<std::size_t>(y * glyph.width + x)] = 1;
            }
        }
        return glyph;
    }

private:
    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
};

}  // namespace arttest
