// Reads PNG files for the encoder: a paletted one as it is, any other
// indexed by its colours.

#include "tools/pcxenc/PcxEncoder.h"

#include <unordered_map>

#include "platform/png/PngFile.h"

namespace pcx {

namespace {

// Leaves ok false and the image empty, and puts the path before the reason, so a caller can print
// the message as it is.
[[nodiscard]] PngReadResult Refuse(const std::string& path, const std::string& why) {
    PngReadResult result;
    result.error = path + ": " + why;
    return result;
}

// Gives every distinct opaque colour an index in the order of first appearance.
[[nodiscard]] bool IndexColours(const std::vector<std::uint32_t>& argb, IndexedImage& image, std::string& why) {
    std::unordered_map<std::uint32_t, std::uint8_t> indexOf;
    image.indices.resize(argb.size());
    for (std::size_t i = 0; i < image.indices.size(); ++i) {
        if (argb[i] >> 24 != 0xFF) {
            why = "has transparent pixels; the picture must be opaque";
            return false;
        }
        const std::uint32_t colour = argb[i] & 0xFFFFFF;
        auto found = indexOf.find(colour);
        if (found == indexOf.end()) {
            // Tested before a new colour is added, so index 255 is the last one given out and the
            // cast to a byte below loses nothing.
            if (indexOf.size() == 256) {
                why = "has more than 256 colours; save it as a paletted PNG";
                return false;
            }
            const auto index = static_cast<std::uint8_t>(indexOf.size());
            found = indexOf.emplace(colour, index).first;
            // A first pixel of 0xFF102030 gets index 0 and palette bytes 0x10, 0x20, 0x30.
            image.palette[index * 3] = static_cast<std::uint8_t>(colour >> 16);
            image.palette[index * 3 + 1] = static_cast<std::uint8_t>(colour >> 8);
            image.palette[index * 3 + 2] = static_cast<std::uint8_t>(colour);
        }
        image.indices[i] = found->second;
    }
    return true;
}

}  // namespace

PngReadResult ReadIndexedPng(const std::string& path) {
    const pngfile::ReadResult read = pngfile::Read(path, pngfile::Limits{});
    if (!read.ok) return Refuse(path, read.error);
    const pngfile::Image& png = read.image;
    // IndexColours works on 8 bits a sample, where distinct 16-bit colours could fall together.
    if (!png.paletted && png.bitDepth > 8) {
        return Refuse(path, "has 16-bit samples; save it with 8 bits a sample or as a paletted PNG");
    }
    PngReadResult result;
    // The narrowing keeps the value only while the read has refused sides above 65535.
    result.image.width = static_cast<std::uint16_t>(png.width);
    result.image.height = static_cast<std::uint16_t>(png.height);
    if (png.paletted) {
        // Copied entry by entry, so repeated and unused colours keep their places and the indices
        // stay valid unchanged.
        for (std::size_t i = 0; i < png.palette.size() && i < 256; ++i) {
            result.image.palette[i * 3] = static_cast<std::uint8_t>(png.palette[i] >> 16);
            result.image.palette[i * 3 + 1] = static_cast<std::uint8_t>(png.palette[i] >> 8);
            result.image.palette[i * 3 + 2] = static_cast<std::uint8_t>(png.palette[i]);
        }
        result.image.indices = png.indices;
    } else {
        std::string why;
        if (!IndexColours(png.argb, result.image, why)) return Refuse(path, why);
    }
    result.ok = true;
    return result;
}

}  // namespace pcx
