#pragma once

// The font compiler turns glyph sources kept as BDF text into a Windows raster
// font resource file: an NE executable that holds a FONTDIR resource and one
// FONT resource (an FNT version 2 or 3 font) per face and size.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace fontc {

// One glyph as a cell of the font: `width` × the font's pixel height, one byte
// a pixel, row by row from the top, 1 where the pixel is lit.
struct Glyph {
    std::uint32_t code = 0;
    int width = 0;
    std::vector<std::uint8_t> pixels;
};

// A parsed BDF font, placed in character cells of `pixelHeight` rows whose
// baseline lies `ascent` rows below the top.
struct BdfFont {
    std::string family;
    int pixelHeight = 0;
    int ascent = 0;
    int weight = 400;
    bool italic = false;
    std::string copyright;
    std::vector<Glyph> glyphs;  // sorted by code, no two with the same code
};

struct BdfParseResult {
    bool ok = false;
    std::string error;  // names the line and the fault when !ok
    BdfFont font;
};

// Reads BDF 2.1 text. Glyphs with codes outside 0..255 or a negative ENCODING
// are skipped, since a raster font of this kind holds one byte codes only.
// Every fault of the text (a missing keyword, a bad number, a bitmap row too
// short, a cell taller than 255 rows) gives ok = false and a message.
[[nodiscard]] BdfParseResult ParseBdf(std::string_view text);

// Whether every glyph of the font has the same width (fixed pitch).
[[nodiscard]] bool IsFixedPitch(const BdfFont& font) noexcept;

struct FntResult {
    bool ok = false;
    std::string error;
    std::vector<std::uint8_t> bytes;
};

// Builds one FNT font resource from the glyphs. Characters between the first
// and the last code that the font lacks are drawn as its default character,
// which is the first glyph of the font unless the font has a space. Version 2
// is written while the font fits in 64 KiB, version 3 otherwise. A font whose
// glyphs are not in rising code order, or whose pixels do not match their
// width and the cell height, gives ok = false.
[[nodiscard]] FntResult BuildFnt(const BdfFont& font);

struct FonResult {
    bool ok = false;
    std::string error;
    std::vector<std::uint8_t> bytes;
};

// Builds the NE font resource file holding every font given, in that order.
// `moduleName` is the module's resident name (upper case, at most 8 letters
// is customary); the description names the faces and heights.
[[nodiscard]] FonResult BuildFon(std::span<const BdfFont> fonts, std::string_view moduleName);

}  // namespace fontc
