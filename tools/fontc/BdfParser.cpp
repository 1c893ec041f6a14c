/*
 * Turns the text of a BDF bitmap font into a BdfFont whose glyphs each fill a whole cell, one byte
 * per pixel. Run pulls the lines one by one and hands each to GlyphLine while a glyph is open,
 * otherwise to HeaderLine. The first STARTCHAR fixes the cell's height and ascent, because
 * FinishGlyph needs both to place a bitmap. The first fault ends the parse with a message that
 * carries the line number. Glyphs come out sorted by code, without duplicates.
 */
#include "tools/fontc/FontCompiler.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace fontc {
namespace {

// Cells beyond this size are not what a raster face of this kind holds, and the
// limit keeps a damaged source from asking for huge allocations.
constexpr int maxCellSide = 255;

// Both views point into the text being parsed, so a Line is valid only while that text lives.
struct Line {
    std::string_view keyword;
    std::string_view rest;
};

[[nodiscard]] std::string_view Trim(std::string_view text) noexcept {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
    return text;
}

// A blank line gives an empty keyword, which NextLine uses to skip it. "BBX 8 16 0 -4" gives the
// keyword "BBX" and the rest "8 16 0 -4".
[[nodiscard]] Line SplitLine(std::string_view line) noexcept {
    line = Trim(line);
    const auto space = line.find_first_of(" \t");
    if (space == std::string_view::npos) return {line, {}};
    return {line.substr(0, space), Trim(line.substr(space + 1))};
}

// No number of a sound font comes near this; refusing larger ones keeps every
// sum of offsets and sizes below far from overflow.
constexpr int maxMagnitude = 65535;

// Reads whitespace-separated decimal integers; nullopt when there are fewer
// than `count`, or one does not parse or lies beyond ±maxMagnitude.
[[nodiscard]] std::optional<std::vector<int>> ReadInts(std::string_view text, std::size_t count) {
    std::vector<int> values;
    // Stops after `count` numbers and ignores what follows, so a DWIDTH line may carry its second
    // number unread.
    while (values.size() < count) {
        text = Trim(text);
        if (text.empty()) return std::nullopt;
        int value = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (ec != std::errc{} || value > maxMagnitude || value < -maxMagnitude) return std::nullopt;
        values.push_back(value);
        text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    }
    return values;
}

// Strips one pair of outer quotes if both are there, then halves doubled ones: "Say ""hi"""
// becomes Say "hi". Text without outer quotes is taken as it stands.
[[nodiscard]] std::string Unquote(std::string_view text) {
    text = Trim(text);
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') {
        text = text.substr(1, text.size() - 2);
    }
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        out.push_back(text[i]);
        if (text[i] == '"' && i + 1 < text.size() && text[i + 1] == '"') ++i;  // "" is one quote
    }
    return out;
}

[[nodiscard]] int HexDigit(char c) noexcept {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// What has been read of a glyph since its STARTCHAR. The -1 defaults mean "not given": without an
// encoding the glyph is dropped, without an advance the font's bounding box supplies the width.
struct PendingGlyph {
    long encoding = -1;
    int advance = -1;
    int boxWidth = 0, boxHeight = 0, boxX = 0, boxY = 0;
    bool hasBox = false;
    std::vector<std::string_view> rows;
};

class Parser {
public:
    explicit Parser(std::string_view text) : text_(text) {}

    [[nodiscard]] BdfParseResult Run();

private:
    [[nodiscard]] bool NextLine(Line& line);
    // Records the fault and returns false, for `return Fail(...)`.
    bool Fail(std::string message);
    [[nodiscard]] bool HeaderLine(const Line& line);
    [[nodiscard]] bool GlyphLine(const Line& line);
    [[nodiscard]] bool FinishCellGeometry();
    [[nodiscard]] bool FinishGlyph();

    std::string_view text_;
    std::size_t lineNumber_ = 0;
    BdfParseResult result_;
    // inBitmap_ has meaning only while glyph_ is set; inProperties_ only while it is not.
    bool sawEnd_ = false, inProperties_ = false, inBitmap_ = false;
    // Set from STARTCHAR to ENDCHAR; its presence alone decides which handler gets the next line.
    std::optional<PendingGlyph> glyph_;
    std::optional<int> ascent_, descent_;
    int boundsHeight_ = 0, boundsY_ = 0, boundsWidth_ = 0;
    bool hasBounds_ = false, geometryDone_ = false;
};

bool Parser::NextLine(Line& line) {
    while (!text_.empty()) {
        const auto end = text_.find('\n');
        const auto raw = text_.substr(0, end);
        text_.remove_prefix(end == std::string_view::npos ? text_.size() : end + 1);
        // Blank lines count too, so the number in an error matches the source file.
        ++lineNumber_;
        line = SplitLine(raw);
        if (!line.keyword.empty()) return true;
    }
    return false;
}

bool Parser::Fail(std::string message) {
    result_.ok = false;
    result_.error = "line " + std::to_string(lineNumber_) + ": " + std::move(message);
    return false;
}

// Ascent and descent count only as a pair; with one missing, the bounding box decides. A box of "8
// 16 0 -4" gives ascent 16 - 4 = 12 and height 16. The result is settled once, so a FONT_ASCENT
// after the first glyph changes nothing.
bool Parser::FinishCellGeometry() {
    if (geometryDone_) return true;
    geometryDone_ = true;
    BdfFont& font = result_.font;
    if (ascent_ && descent_) {
        font.ascent = *ascent_;
        font.pixelHeight = *ascent_ + *descent_;
    } else if (hasBounds_) {
        font.ascent = boundsHeight_ + boundsY_;
        font.pixelHeight = boundsHeight_;
    } else {
        return Fail("no FONT_ASCENT/FONT_DESCENT and no FONTBOUNDINGBOX");
    }
    if (font.pixelHeight <= 0 || font.pixelHeight > maxCellSide || font.ascent < 0 || font.ascent > font.pixelHeight) {
        return Fail("cell height " + std::to_string(font.pixelHeight) + " or ascent " + std::to_string(font.ascent) +
                    " out of range");
    }
    return true;
}

bool Parser::HeaderLine(const Line& line) {
    BdfFont& font = result_.font;
    // Inside the properties block every line is consumed here, and unknown properties are passed
    // over.
    if (inProperties_) {
        if (line.keyword == "ENDPROPERTIES") {
            inProperties_ = false;
        } else if (line.keyword == "FAMILY_NAME") {
            font.family = Unquote(line.rest);
        } else if (line.keyword == "COPYRIGHT") {
            font.copyright = Unquote(line.rest);
        } else if (line.keyword == "WEIGHT_NAME") {
            const auto name = Unquote(line.rest);
            font.weight = (name == "Bold" || name == "bold") ? 700 : 400;
        } else if (line.keyword == "SLANT") {
            const auto slant = Unquote(line.rest);
            font.italic = (slant == "I" || slant == "O" || slant == "i" || slant == "o");
        } else if (line.keyword == "FONT_ASCENT" || line.keyword == "FONT_DESCENT") {
            const auto value = ReadInts(line.rest, 1);
            if (!value) return Fail("bad " + std::string(line.keyword));
            (line.keyword == "FONT_ASCENT" ? ascent_ : descent_) = (*value)[0];
        }
        return true;
    }
    if (line.keyword == "STARTPROPERTIES") {
        inProperties_ = true;
    } else if (line.keyword == "FONTBOUNDINGBOX") {
        const auto box = ReadInts(line.rest, 4);
        if (!box) return Fail("bad FONTBOUNDINGBOX");
        boundsWidth_ = (*box)[0];
        boundsHeight_ = (*box)[1];
        boundsY_ = (*box)[3];
        hasBounds_ = true;
    } else if (line.keyword == "STARTCHAR") {
        // Must come before the glyph opens: FinishGlyph sizes and fills its pixels from this
        // geometry.
        if (!FinishCellGeometry()) return false;
        glyph_ = PendingGlyph{};
    } else if (line.keyword == "ENDFONT") {
        sawEnd_ = true;
    }
    return true;
}

bool Parser::GlyphLine(const Line& line) {
    PendingGlyph& glyph = *glyph_;
    // Until ENDCHAR every line is a bitmap row, whatever its first word.
    if (inBitmap_) {
        if (line.keyword == "ENDCHAR") {
            inBitmap_ = false;
            return FinishGlyph();
        }
        glyph.rows.push_back(line.keyword);
        return true;
    }
    if (line.keyword == "ENCODING") {
        const auto value = ReadInts(line.rest, 1);
        if (!value) return Fail("bad ENCODING");
        glyph.encoding = (*value)[0];
    } else if (line.keyword == "DWIDTH") {
        const auto value = ReadInts(line.rest, 1);
        if (!value) return Fail("bad DWIDTH");
        glyph.advance = (*value)[0];
    } else if (line.keyword == "BBX") {
        const auto box = ReadInts(line.rest, 4);
        if (!box) return Fail("bad BBX");
        glyph.boxWidth = (*box)[0];
        glyph.boxHeight = (*box)[1];
        glyph.boxX = (*box)[2];
        glyph.boxY = (*box)[3];
        glyph.hasBox = true;
    } else if (line.keyword == "BITMAP") {
        inBitmap_ = true;
    } else if (line.keyword == "ENDCHAR") {
        // A glyph without BITMAP has no rows, so it passes only with a box height of 0.
        return FinishGlyph();
    }
    return true;
}

bool Parser::FinishGlyph() {
    PendingGlyph pending = std::move(*glyph_);
    // Moving from an optional leaves it engaged; without the reset the next STARTCHAR would go to
    // GlyphLine and be ignored.
    glyph_.reset();
    const BdfFont& font = result_.font;
    if (!pending.hasBox) return Fail("glyph without BBX");
    if (pending.boxWidth < 0 || pending.boxHeight < 0 || pending.boxWidth > maxCellSide ||
        pending.boxHeight > maxCellSide) {
        return Fail("glyph box out of range");
    }
    const int width = pending.advance >= 0 ? pending.advance : (hasBounds_ ? boundsWidth_ : -1);
    if (width <= 0 || width > maxCellSide) return Fail("glyph width out of range");
    if (static_cast<int>(pending.rows.size()) != pending.boxHeight) {
        return Fail("glyph has " + std::to_string(pending.rows.size()) + " bitmap rows, BBX says " +
                    std::to_string(pending.boxHeight));
    }
    // Dropped only after the box, width and row count checks, so a malformed glyph fails the font
    // even if its code is not kept.
    if (pending.encoding < 0 || pending.encoding > 255) return true;  // not a one-byte code

    Glyph glyph;
    glyph.code = static_cast<std::uint32_t>(pending.encoding);
    glyph.width = width;
    glyph.pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(font.pixelHeight), 0);
    // Rows are padded to whole bytes, two digits each: a box 9 wide needs (9 + 7) / 8 = 2 bytes,
    // so 4 digits. Extra digits are ignored.
    const std::size_t rowDigits = static_cast<std::size_t>((pending.boxWidth + 7) / 8) * 2;
    for (int row = 0; row < pending.boxHeight; ++row) {
        const std::string_view hex = pending.rows[static_cast<std::size_t>(row)];
        if (hex.size() < rowDigits) return Fail("bitmap row too short");
        // BDF measures up from the baseline, the cell down from its top. With ascent 12, box
        // height 10 and boxY -2, the first row lands at 12 - 8 = 4 and the last at 13, two rows
        // below the baseline.
        const int cellY = font.ascent - (pending.boxY + pending.boxHeight) + row;
        for (int column = 0; column < pending.boxWidth; ++column) {
            const int digit = HexDigit(hex[static_cast<std::size_t>(column / 4)]);
            if (digit < 0) return Fail("bad hex digit in bitmap");
            // The leftmost pixel is the high bit: the digit A (1010) lights columns 0 and 2 of its
            // four.
            const bool lit = (digit >> (3 - column % 4)) & 1;
            const int cellX = pending.boxX + column;
            // Ink outside the cell is clipped, not an error; the test also keeps the index below
            // within the pixels.
            if (!lit || cellX < 0 || cellX >= width || cellY < 0 || cellY >= font.pixelHeight) continue;
            glyph.pixels[static_cast<std::size_t>(cellY * width + cellX)] = 1;
        }
    }
    result_.font.glyphs.push_back(std::move(glyph));
    return true;
}

BdfParseResult Parser::Run() {
    Line line;
    if (!NextLine(line) || line.keyword != "STARTFONT") {
        Fail("not a BDF font (no STARTFONT)");
        return std::move(result_);
    }
    while (!sawEnd_ && NextLine(line)) {
        const bool fine = glyph_ ? GlyphLine(line) : HeaderLine(line);
        if (!fine) return std::move(result_);
    }
    // ENDFONT is recognised only outside a glyph and the properties block, so an unclosed one also
    // ends up here.
    if (glyph_ || !sawEnd_) {
        Fail("text ends before ENDFONT");
        return std::move(result_);
    }
    // Does work only when no STARTCHAR came before.
    if (!FinishCellGeometry()) return std::move(result_);
    auto& glyphs = result_.font.glyphs;
    // Sources may list glyphs in any order, but BuildFnt demands rising codes and takes the first
    // and last as its range. Sorting also makes equal codes neighbours, which adjacent_find relies
    // on.
    std::stable_sort(glyphs.begin(), glyphs.end(), [](const Glyph& a, const Glyph& b) { return a.code < b.code; });
    const auto twin = std::adjacent_find(glyphs.begin(), glyphs.end(),
                                         [](const Glyph& a, const Glyph& b) { return a.code == b.code; });
    if (twin != glyphs.end()) {
        Fail("two glyphs with the code " + std::to_string(twin->code));
        return std::move(result_);
    }
    // Also reached when no glyph had a code from 0 to 255.
    if (glyphs.empty()) {
        Fail("the font has no glyphs");
        return std::move(result_);
    }
    if (result_.font.family.empty()) {
        Fail("no FAMILY_NAME");
        return std::move(result_);
    }
    result_.ok = true;
    return std::move(result_);
}

}  // namespace

BdfParseResult ParseBdf(std::string_view text) { return Parser(text).Run(); }

// True for a font without glyphs, as the lambda, and with it front(), is then not called.
bool IsFixedPitch(const BdfFont& font) noexcept {
    return std::all_of(font.glyphs.begin(), font.glyphs.end(),
                       [&](const Glyph& g) { return g.width == font.glyphs.front().width; });
}

}  // namespace fontc
