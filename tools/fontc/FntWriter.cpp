#include "tools/fontc/ByteWriter.h"
#include "tools/fontc/FontCompiler.h"

#include <algorithm>

namespace fontc {
namespace {

constexpr std::uint32_t version2 = 0x0200;
constexpr std::uint32_t version3 = 0x0300;
constexpr std::size_t headerSize2 = 118;
constexpr std::size_t headerSize3 = 148;
constexpr int resolutionDpi = 96;
constexpr std::uint32_t familyModern = 0x30;  // the family of fixed-pitch faces
constexpr std::uint32_t variablePitchBit = 0x01;
constexpr std::uint32_t flagFixed = 0x0001, flagProportional = 0x0002, flagOneColour = 0x0010;

// The glyph's bitmap as FNT stores it: byte columns of eight pixels, each
// column all rows from the top, the leftmost pixel in the high bit.
[[nodiscard]] std::vector<std::uint8_t> ColumnBitmap(const Glyph& glyph, int height) {
    const int columns = (glyph.width + 7) / 8;
    std::vector<std::uint8_t> out(static_cast<std::size_t>(columns * height), 0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < glyph.width; ++x) {
            if (glyph.pixels[static_cast<std::size_t>(y * glyph.width + x)] == 0) continue;
            out[static_cast<std::size_t>((x / 8) * height + y)] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
        }
    }
    return out;
}

// The nominal size in points at 96 dpi, rounded up: readers that derive the
// pixel size from the points then arrive at the pixel height or cap at it.
[[nodiscard]] std::uint32_t NominalPoints(int pixelHeight) noexcept {
    return static_cast<std::uint32_t>((pixelHeight * 72 + resolutionDpi - 1) / resolutionDpi);
}

struct Layout {
    std::uint32_t firstChar = 0, lastChar = 0, defaultChar = 0, breakChar = 0;
    int averageWidth = 0, maxWidth = 0;
    bool fixed = false;
};

[[nodiscard]] Layout MakeLayout(const BdfFont& font) {
    Layout layout;
    layout.firstChar = font.glyphs.front().code;
    layout.lastChar = font.glyphs.back().code;
    const auto space =
        std::find_if(font.glyphs.begin(), font.glyphs.end(), [](const Glyph& g) { return g.code == ' '; });
    layout.defaultChar = (space != font.glyphs.end() ? ' ' : layout.firstChar) - layout.firstChar;
    layout.breakChar = layout.defaultChar;
    layout.fixed = IsFixedPitch(font);
    for (const Glyph& glyph : font.glyphs) layout.maxWidth = std::max(layout.maxWidth, glyph.width);
    const auto x = std::find_if(font.glyphs.begin(), font.glyphs.end(), [](const Glyph& g) { return g.code == 'x'; });
    layout.averageWidth = layout.fixed || x == font.glyphs.end() ? font.glyphs.front().width : x->width;
    return layout;
}

void WriteHeader(ByteWriter& out, const BdfFont& font, const Layout& layout, std::uint32_t version,
                 std::uint32_t totalSize, std::uint32_t faceOffset, std::uint32_t bitsOffset,
                 std::uint32_t widthBytes) {
    out.Word16(version);
    out.Word32(totalSize);
    out.FixedText(font.copyright, 60);
    out.Word16(0);  // raster font
    out.Word16(NominalPoints(font.pixelHeight));
    out.Word16(resolutionDpi);
    out.Word16(resolutionDpi);
    out.Word16(static_cast<std::uint32_t>(font.ascent));
    out.Word16(0);  // internal leading: the cell is the glyph height
    out.Word16(0);  // external leading
    out.Byte(font.italic ? 1 : 0);
    out.Byte(0);  // underline
    out.Byte(0);  // strike-out
    out.Word16(static_cast<std::uint32_t>(font.weight));
    out.Byte(0);  // ANSI character set
    out.Word16(layout.fixed ? static_cast<std::uint32_t>(layout.averageWidth) : 0);
    out.Word16(static_cast<std::uint32_t>(font.pixelHeight));
    out.Byte(layout.fixed ? familyModern : variablePitchBit);
    out.Word16(static_cast<std::uint32_t>(layout.averageWidth));
    out.Word16(static_cast<std::uint32_t>(layout.maxWidth));
    out.Byte(layout.firstChar);
    out.Byte(layout.lastChar);
    out.Byte(layout.defaultChar);
    out.Byte(layout.breakChar);
    out.Word16(widthBytes);
    out.Word32(0);  // no device name
    out.Word32(faceOffset);
    out.Word32(0);  // bits pointer, filled in by a loader
    out.Word32(bitsOffset);
    out.Byte(0);
    if (version == version3) {
        out.Word32(flagOneColour | (layout.fixed ? flagFixed : flagProportional));
        out.Word16(0);
        out.Word16(0);
        out.Word16(0);
        out.Word32(0);
        out.FixedText({}, 16);
    }
}

// Says what makes the font unwritable, or nothing.
[[nodiscard]] std::string CheckFont(const BdfFont& font) {
    if (font.glyphs.empty() || font.pixelHeight <= 0 || font.pixelHeight > 255)
        return "font " + font.family + ": no glyphs or a bad cell height";
    for (std::size_t i = 0; i < font.glyphs.size(); ++i) {
        const Glyph& glyph = font.glyphs[i];
        const bool sound = glyph.width > 0 && glyph.width <= 255 && glyph.code <= 255 &&
                           glyph.pixels.size() == static_cast<std::size_t>(glyph.width * font.pixelHeight) &&
                           (i == 0 || font.glyphs[i - 1].code < glyph.code);
        if (!sound)
            return "font " + font.family + ": glyph " + std::to_string(glyph.code) +
                   " has a bad width, code, order or pixel count";
    }
    if (font.ascent < 0 || font.ascent > font.pixelHeight)
        return "font " + font.family + ": the ascent lies outside the cell";
    return {};
}

// One entry per code from the first to the last, then the closing blank: the
// width and the offset of the bitmap. `glyphOffsets` holds one offset per
// glyph of the font and, last, the blank's.
void WriteCharTable(ByteWriter& out, const BdfFont& font, const Layout& layout,
                    const std::vector<std::size_t>& glyphOffsets, bool wideOffsets) {
    const auto defaultGlyph = std::find_if(font.glyphs.begin(), font.glyphs.end(), [&](const Glyph& g) {
        return g.code == layout.firstChar + layout.defaultChar;
    });
    const auto defaultIndex = static_cast<std::size_t>(defaultGlyph - font.glyphs.begin());
    std::size_t next = 0;  // the next glyph of font.glyphs in code order
    for (std::uint32_t code = layout.firstChar; code <= layout.lastChar + 1; ++code) {
        std::size_t index = glyphOffsets.size() - 1;  // the closing blank
        if (code <= layout.lastChar) {
            index = defaultIndex;  // a code the font lacks shares the default glyph's bitmap
            if (next < font.glyphs.size() && font.glyphs[next].code == code) index = next++;
        }
        const int width = index < font.glyphs.size() ? font.glyphs[index].width : layout.averageWidth;
        out.Word16(static_cast<std::uint32_t>(width));
        if (wideOffsets) {
            out.Word32(static_cast<std::uint32_t>(glyphOffsets[index]));
        } else {
            out.Word16(static_cast<std::uint32_t>(glyphOffsets[index]));
        }
    }
}

}  // namespace

FntResult BuildFnt(const BdfFont& font) {
    FntResult result;
    result.error = CheckFont(font);
    if (!result.error.empty()) return result;
    const Layout layout = MakeLayout(font);

    std::vector<std::vector<std::uint8_t>> bitmaps;
    for (const Glyph& glyph : font.glyphs) bitmaps.push_back(ColumnBitmap(glyph, font.pixelHeight));
    const Glyph blank{0, layout.averageWidth,
                      std::vector<std::uint8_t>(static_cast<std::size_t>(layout.averageWidth * font.pixelHeight), 0)};
    bitmaps.push_back(ColumnBitmap(blank, font.pixelHeight));

    std::size_t bitmapBytes = 0;
    for (const auto& bitmap : bitmaps) bitmapBytes += bitmap.size();
    const std::size_t entries = layout.lastChar - layout.firstChar + 2;
    const bool small = headerSize2 + entries * 4 + bitmapBytes + font.family.size() + 1 <= 0xFFFF;
    const std::size_t bitsOffset = (small ? headerSize2 : headerSize3) + entries * (small ? 4 : 6);
    const std::size_t faceOffset = bitsOffset + bitmapBytes;
    const std::size_t totalSize = faceOffset + font.family.size() + 1;

    std::vector<std::size_t> glyphOffsets;
    std::size_t at = bitsOffset;
    for (const auto& bitmap : bitmaps) {
        glyphOffsets.push_back(at);
        at += bitmap.size();
    }
    std::uint32_t widthBytes = 0;
    for (const auto& glyph : font.glyphs) widthBytes += static_cast<std::uint32_t>((glyph.width + 7) / 8);
    widthBytes += widthBytes & 1;

    ByteWriter out;
    WriteHeader(out, font, layout, small ? version2 : version3, static_cast<std::uint32_t>(totalSize),
                static_cast<std::uint32_t>(faceOffset), static_cast<std::uint32_t>(bitsOffset), widthBytes);
    WriteCharTable(out, font, layout, glyphOffsets, !small);
    for (const auto& bitmap : bitmaps) out.Append(bitmap);
    out.ZeroText(font.family);
    result.bytes = out.Take();
    result.ok = true;
    return result;
}

}  // namespace fontc
