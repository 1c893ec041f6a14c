// libpng reports errors by a long jump, so the functions that set the jump
// point hold nothing but plain pointers and numbers: no C++ object is live
// between the jump point and the jump.

#include "platform/png/PngFile.h"

#include <png.h>

#include <cstdio>

namespace pngfile {

namespace {

constexpr std::size_t kMessageSize = 256;

struct ErrorSink {
  char message[kMessageSize] = {};
};

void OnError(png_structp png, png_const_charp message) {
  auto* sink = static_cast<ErrorSink*>(png_get_error_ptr(png));
  std::snprintf(sink->message, kMessageSize, "%s", message);
  png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

struct Header {
  png_uint_32 width = 0;
  png_uint_32 height = 0;
  int bitDepth = 0;
  int colourType = 0;
  std::size_t rowBytes = 0;
};

// Owns the libpng structures and the open file of one read or write.
class PngHandle {
 public:
  PngHandle(std::FILE* file, bool writing) noexcept : file_(file), writing_(writing) {
    png_ = writing ? png_create_write_struct(PNG_LIBPNG_VER_STRING, &sink_, OnError, OnWarning)
                   : png_create_read_struct(PNG_LIBPNG_VER_STRING, &sink_, OnError, OnWarning);
    if (png_ != nullptr) info_ = png_create_info_struct(png_);
  }
  ~PngHandle() {
    if (png_ != nullptr && writing_) png_destroy_write_struct(&png_, info_ != nullptr ? &info_ : nullptr);
    if (png_ != nullptr && !writing_) png_destroy_read_struct(&png_, info_ != nullptr ? &info_ : nullptr, nullptr);
    if (file_ != nullptr) std::fclose(file_);
  }
  PngHandle(const PngHandle&) = delete;
  PngHandle& operator=(const PngHandle&) = delete;

  [[nodiscard]] bool Ready() const noexcept { return png_ != nullptr && info_ != nullptr; }
  [[nodiscard]] png_structp Png() const noexcept { return png_; }
  [[nodiscard]] png_infop Info() const noexcept { return info_; }
  [[nodiscard]] std::FILE* File() const noexcept { return file_; }
  [[nodiscard]] const char* Message() const noexcept { return sink_.message; }
  // Closes the file; false when what was written did not all reach it.
  [[nodiscard]] bool Close() noexcept {
    const bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    return closed;
  }

 private:
  std::FILE* file_;
  bool writing_;
  ErrorSink sink_;
  png_structp png_ = nullptr;
  png_infop info_ = nullptr;
};

[[nodiscard]] bool ReadInfo(png_structp png, png_infop info, std::FILE* file, Header* header) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_init_io(png, file);
  png_read_info(png, info);
  header->width = png_get_image_width(png, info);
  header->height = png_get_image_height(png, info);
  header->bitDepth = png_get_bit_depth(png, info);
  header->colourType = png_get_color_type(png, info);
  return true;
}

// A paletted picture comes out as one index byte a pixel, any other as red,
// green, blue, alpha bytes of 8 bits.
[[nodiscard]] bool SetLayout(png_structp png, png_infop info, int colourType, std::size_t* rowBytes) {
  if (setjmp(png_jmpbuf(png))) return false;
  if (colourType == PNG_COLOR_TYPE_PALETTE) {
    png_set_packing(png);
  } else {
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  }
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  *rowBytes = png_get_rowbytes(png, info);
  return true;
}

[[nodiscard]] bool ReadRows(png_structp png, png_infop info, png_bytepp rows) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_read_image(png, rows);
  png_read_end(png, info);
  return true;
}

// The palette and its transparency as 0xAARRGGBB entries.
std::vector<std::uint32_t> PaletteOf(png_structp png, png_infop info) {
  png_colorp colours = nullptr;
  int count = 0;
  if (png_get_PLTE(png, info, &colours, &count) == 0) count = 0;
  png_bytep alpha = nullptr;
  int alphaCount = 0;
  if (png_get_tRNS(png, info, &alpha, &alphaCount, nullptr) == 0) alphaCount = 0;
  std::vector<std::uint32_t> palette(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    const std::uint32_t a = i < alphaCount ? alpha[i] : 0xFF;
    palette[static_cast<std::size_t>(i)] =
        a << 24 | std::uint32_t{colours[i].red} << 16 | std::uint32_t{colours[i].green} << 8 | colours[i].blue;
  }
  return palette;
}

void FillFromIndices(Image& image, const std::vector<std::uint32_t>& withAlpha) {
  image.palette.resize(withAlpha.size());
  for (std::size_t i = 0; i < withAlpha.size(); ++i) image.palette[i] = withAlpha[i] & 0xFFFFFF;
  image.argb.resize(image.indices.size());
  for (std::size_t i = 0; i < image.indices.size(); ++i) {
    const std::uint8_t index = image.indices[i];
    image.argb[i] = index < withAlpha.size() ? withAlpha[index] : 0xFF000000u;
  }
}

void FillFromRgba(Image& image, const std::vector<std::uint8_t>& rgba) {
  image.argb.resize(rgba.size() / 4);
  for (std::size_t i = 0; i < image.argb.size(); ++i) {
    const std::uint8_t* p = &rgba[i * 4];
    image.argb[i] = std::uint32_t{p[3]} << 24 | std::uint32_t{p[0]} << 16 | std::uint32_t{p[1]} << 8 | p[2];
  }
}

ReadResult Refuse(std::string why) {
  ReadResult result;
  result.error = std::move(why);
  return result;
}

[[nodiscard]] bool WriteRows(png_structp png, png_infop info, std::FILE* file, const Header& header, png_bytepp rows) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_init_io(png, file);
  png_set_IHDR(png, info, header.width, header.height, 8, header.colourType, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_write_image(png, rows);
  png_write_end(png, nullptr);
  return true;
}

// Reads from `file`, which the read closes.
ReadResult ReadOpened(std::FILE* file, const Limits& limits) {
  PngHandle handle(file, false);
  if (!handle.Ready()) return Refuse("out of memory");
  Header header;
  if (!ReadInfo(handle.Png(), handle.Info(), handle.File(), &header)) return Refuse(handle.Message());
  if (header.width > limits.maxSide || header.height > limits.maxSide) {
    return Refuse("is wider or taller than " + std::to_string(limits.maxSide) + " pixels");
  }
  if (std::uint64_t{header.width} * header.height > limits.maxPixels) {
    return Refuse("has more than " + std::to_string(limits.maxPixels) + " pixels");
  }
  const bool paletted = header.colourType == PNG_COLOR_TYPE_PALETTE;
  if (!SetLayout(handle.Png(), handle.Info(), header.colourType, &header.rowBytes)) return Refuse(handle.Message());
  if (header.rowBytes != std::size_t{header.width} * (paletted ? 1 : 4)) return Refuse("has an unexpected row layout");

  std::vector<std::uint8_t> pixels(header.rowBytes * header.height);
  std::vector<png_bytep> rows(header.height);
  for (std::size_t y = 0; y < rows.size(); ++y) rows[y] = pixels.data() + y * header.rowBytes;
  if (!ReadRows(handle.Png(), handle.Info(), rows.data())) return Refuse(handle.Message());

  ReadResult result;
  result.ok = true;
  Image& image = result.image;
  image.width = header.width;
  image.height = header.height;
  image.bitDepth = header.bitDepth;
  image.paletted = paletted;
  if (paletted) {
    image.indices = std::move(pixels);
    FillFromIndices(image, PaletteOf(handle.Png(), handle.Info()));
  } else {
    FillFromRgba(image, pixels);
  }
  return result;
}

}  // namespace

ReadResult Read(const std::string& path, const Limits& limits) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return Refuse("cannot be opened");
  return ReadOpened(file, limits);
}

ReadResult ReadMemory(const void* bytes, std::size_t size, const Limits& limits) {
  if (size == 0) return Refuse("is empty");
  // Read only: the bytes are never written through the stream.
  std::FILE* file = fmemopen(const_cast<void*>(bytes), size, "rb");
  if (file == nullptr) return Refuse("cannot be read");
  return ReadOpened(file, limits);
}

bool Write(const std::string& path, std::uint32_t width, std::uint32_t height, const std::vector<std::uint32_t>& argb,
           Channels channels) {
  if (width == 0 || height == 0 || argb.size() != std::size_t{width} * height) return false;
  const std::size_t bytes = channels == Channels::Rgba ? 4 : 3;
  std::vector<std::uint8_t> pixels(argb.size() * bytes);
  for (std::size_t i = 0; i < argb.size(); ++i) {
    std::uint8_t* p = &pixels[i * bytes];
    p[0] = static_cast<std::uint8_t>(argb[i] >> 16);
    p[1] = static_cast<std::uint8_t>(argb[i] >> 8);
    p[2] = static_cast<std::uint8_t>(argb[i]);
    if (bytes == 4) p[3] = static_cast<std::uint8_t>(argb[i] >> 24);
  }
  std::vector<png_bytep> rows(height);
  for (std::size_t y = 0; y < rows.size(); ++y) rows[y] = pixels.data() + y * width * bytes;

  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  Header header;
  header.width = width;
  header.height = height;
  header.colourType = channels == Channels::Rgba ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB;
  bool written = false;
  {
    PngHandle handle(file, true);
    written = handle.Ready() && WriteRows(handle.Png(), handle.Info(), handle.File(), header, rows.data());
    written = handle.Close() && written;
  }
  // A file cut short is no picture: it goes rather than being left to be read.
  if (!written) std::remove(path.c_str());
  return written;
}

}  // namespace pngfile
