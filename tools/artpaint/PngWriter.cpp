/*
 * Writes ARGB pixels as an 8-bit RGBA PNG through libpng, one converted row at a time. `argb` must
 * hold at least width × height values, rows from the top. Each failure path frees the libpng
 * structures and returns false, and success is reported only once the file has closed without
 * error.
 */
#include "tools/artpaint/PngWriter.h"

#include <png.h>

#include <cstdio>
#include <memory>

namespace art {

bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint32_t>& argb) {
    // The pointer closes the file on every early return.
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), std::fclose);
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (png == nullptr || info == nullptr) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    // Allocated before setjmp, because libpng reports errors by jumping back there and a jump must
    // not skip the destructor of a later vector.
    std::vector<png_byte> row(static_cast<std::size_t>(width) * 4);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file.get());
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p = argb[static_cast<std::size_t>(y * width + x)];
            // PNG wants red, green, blue, alpha: 0x80FF0000 becomes FF 00 00 80.
            row[static_cast<std::size_t>(x) * 4] = static_cast<png_byte>(p >> 16);
            row[static_cast<std::size_t>(x) * 4 + 1] = static_cast<png_byte>(p >> 8);
            row[static_cast<std::size_t>(x) * 4 + 2] = static_cast<png_byte>(p);
            row[static_cast<std::size_t>(x) * 4 + 3] = static_cast<png_byte>(p >> 24);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Releasing first prevents a second close, and the result reveals a failed final flush.
    return std::fclose(file.release()) == 0;
}

}  // namespace art
