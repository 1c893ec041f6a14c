// Reads PNG files for the encoder through libpng's sequential reader. libpng
// reports errors by a long jump, so the two functions that set the jump point
// hold nothing but plain pointers and numbers: no C++ object is live between
// the jump point and the jump.

#include "tools/pcxenc/PcxEncoder.h"

#include <png.h>

#include <cstdio>
#include <memory>
#include <unordered_map>

namespace pcx {

namespace {

constexpr std::size_t kMessageSize = 256;

struct ErrorSink {
    char message[kMessageSize] = {};
};

struct Header {
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int bitDepth = 0;
    int colourType = 0;
    std::size_t rowBytes = 0;
    int paletteCount = 0;
    png_colorp palette = nullptr;  // owned by libpng's info structure
};

void OnPngError(png_structp png, png_const_charp message) {
    auto* sink = static_cast<ErrorSink*>(png_get_error_ptr(png));
    std::snprintf(sink->message, kMessageSize, "%s", message);
    png_longjmp(png, 1);
}

void OnPngWarning(png_structp, png_const_charp) {}

// Owns the libpng structures and the open file for one read.
class PngFile {
public:
    explicit PngFile(std::FILE* file) noexcept : file_(file) {
        png_ = png_create_read_struct(PNG_LIBPNG_VER_STRING, &sink_, OnPngError, OnPngWarning);
        if (png_ != nullptr) info_ = png_create_info_struct(png_);
    }
    ~PngFile() {
        if (png_ != nullptr) png_destroy_read_struct(&png_, info_ != nullptr ? &info_ : nullptr, nullptr);
        std::fclose(file_);
    }
    PngFile(const PngFile&) = delete;
    PngFile& operator=(const PngFile&) = delete;

    [[nodiscard]] bool Ready() const noexcept { return png_ != nullptr && info_ != nullptr; }
    [[nodiscard]] png_structp Png() const noexcept { return png_; }
    [[nodiscard]] png_infop Info() const noexcept { return info_; }
    [[nodiscard]] std::FILE* File() const noexcept { return file_; }
    [[nodiscard]] const char* Message() const noexcept { return sink_.message; }

private:
    std::FILE* file_;
    ErrorSink sink_;
    png_structp png_ = nullptr;
    png_infop info_ = nullptr;
};

// Reads the header and sets the transformations: a paletted picture comes out
// as one index byte a pixel, any other as red, green, blue, alpha bytes.
[[nodiscard]] bool ReadHeader(png_structp png, png_infop info, std::FILE* file, Header* header) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_init_io(png, file);
    png_read_info(png, info);
    header->width = png_get_image_width(png, info);
    header->height = png_get_image_height(png, info);
    header->bitDepth = png_get_bit_depth(png, info);
    header->colourType = png_get_color_type(png, info);
    if (header->colourType == PNG_COLOR_TYPE_PALETTE) {
        png_set_packing(png);
        if (png_get_PLTE(png, info, &header->palette, &header->paletteCount) == 0) header->paletteCount = 0;
    } else if (header->bitDepth <= 8) {
        png_set_expand(png);
        png_set_gray_to_rgb(png);
        png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    }
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    header->rowBytes = png_get_rowbytes(png, info);
    return true;
}

[[nodiscard]] bool ReadPixels(png_structp png, png_infop info, png_bytepp rows) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_image(png, rows);
    png_read_end(png, info);
    return true;
}

[[nodiscard]] PngReadResult Refuse(const std::string& path, const std::string& why) {
    PngReadResult result;
    result.error = path + ": " + why;
    return result;
}

// Gives every distinct opaque colour an index in the order of first appearance.
[[nodiscard]] bool IndexColours(const std::vector<std::uint8_t>& rgba, IndexedImage& image, std::string& why) {
    std::unordered_map<std::uint32_t, std::uint8_t> indexOf;
    image.indices.resize(rgba.size() / 4);
    for (std::size_t i = 0; i < image.indices.size(); ++i) {
        const std::uint8_t* pixel = &rgba[i * 4];
        if (pixel[3] != 0xFF) {
            why = "has transparent pixels; the picture must be opaque";
            return false;
        }
        const std::uint32_t colour = pixel[0] | (pixel[1] << 8) | (pixel[2] << 16);
        auto found = indexOf.find(colour);
        if (found == indexOf.end()) {
            if (indexOf.size() == 256) {
                why = "has more than 256 colours; save it as a paletted PNG";
                return false;
            }
            const auto index = static_cast<std::uint8_t>(indexOf.size());
            found = indexOf.emplace(colour, index).first;
            image.palette[index * 3] = pixel[0];
            image.palette[index * 3 + 1] = pixel[1];
            image.palette[index * 3 + 2] = pixel[2];
        }
        image.indices[i] = found->second;
    }
    return true;
}

}  // namespace

PngReadResult ReadIndexedPng(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return Refuse(path, "cannot be opened");
    PngFile png(file);
    if (!png.Ready()) return Refuse(path, "out of memory");
    Header header;
    if (!ReadHeader(png.Png(), png.Info(), png.File(), &header)) return Refuse(path, png.Message());
    if (header.width > 0xFFFF || header.height > 0xFFFF) return Refuse(path, "is wider or taller than 65535 pixels");
    const bool paletted = header.colourType == PNG_COLOR_TYPE_PALETTE;
    if (!paletted && header.bitDepth > 8) {
        return Refuse(path, "has 16-bit samples; save it with 8 bits a sample or as a paletted PNG");
    }
    const std::size_t bytesPerPixel = paletted ? 1 : 4;
    if (header.rowBytes != header.width * bytesPerPixel) return Refuse(path, "has an unexpected row layout");

    std::vector<std::uint8_t> pixels(header.rowBytes * header.height);
    std::vector<png_bytep> rows(header.height);
    for (std::size_t y = 0; y < rows.size(); ++y) rows[y] = pixels.data() + y * header.rowBytes;
    if (!ReadPixels(png.Png(), png.Info(), rows.data())) return Refuse(path, png.Message());

    PngReadResult result;
    result.image.width = static_cast<std::uint16_t>(header.width);
    result.image.height = static_cast<std::uint16_t>(header.height);
    if (paletted) {
        for (int i = 0; i < header.paletteCount && i < 256; ++i) {
            result.image.palette[i * 3] = header.palette[i].red;
            result.image.palette[i * 3 + 1] = header.palette[i].green;
            result.image.palette[i * 3 + 2] = header.palette[i].blue;
        }
        result.image.indices = std::move(pixels);
    } else {
        std::string why;
        if (!IndexColours(pixels, result.image, why)) return Refuse(path, why);
    }
    result.ok = true;
    return result;
}

}  // namespace pcx
