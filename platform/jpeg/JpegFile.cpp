#include "platform/jpeg/JpegFile.h"

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

#include "platform/dynload/SharedLibrary.h"

namespace jpegfile {

namespace {

// libjpeg is loaded when the first JPEG cover is decoded, not by every run
// of the player. One line a function; a new call adds its line here.
struct Library : dynload::FunctionTable {
  using FunctionTable::FunctionTable;
  DYNLOAD_FUNCTION(jpeg_std_error);
  DYNLOAD_FUNCTION(jpeg_CreateDecompress);
  DYNLOAD_FUNCTION(jpeg_mem_src);
  DYNLOAD_FUNCTION(jpeg_read_header);
  DYNLOAD_FUNCTION(jpeg_start_decompress);
  DYNLOAD_FUNCTION(jpeg_read_scanlines);
  DYNLOAD_FUNCTION(jpeg_finish_decompress);
  DYNLOAD_FUNCTION(jpeg_destroy_decompress);
};

// nullptr (said once on standard error) when the library is not installed.
const Library* TheLibrary() {
  static const Library* const library = dynload::LoadFunctions<Library>("JPEG covers", {"libjpeg.so.62", "libjpeg.so"});
  return library;
}

// The library reports a fatal error by calling error_exit, which must not
// return: it jumps back to the decoder with the library's message kept.
struct ErrorManager {
  jpeg_error_mgr base;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

void ErrorExit(j_common_ptr info) {
  auto* errors = reinterpret_cast<ErrorManager*>(info->err);
  errors->base.format_message(info, errors->message);
  std::longjmp(errors->jump, 1);
}

// Warnings of a damaged but readable picture are not the user's concern.
void OutputMessage(j_common_ptr /*info*/) {}

enum class Step { Done, Damaged, TooLarge };

// Only plain data lives in this frame, so that the jump out of the library
// skips no destructor.
Step Decode(const Library& lib, jpeg_decompress_struct& info, ErrorManager& errors, const std::uint8_t* bytes,
            std::size_t size, const Limits& limits, Image* image) {
  if (setjmp(errors.jump) != 0) return Step::Damaged;
  lib.jpeg_CreateDecompress(&info, JPEG_LIB_VERSION, sizeof info);
  lib.jpeg_mem_src(&info, bytes, static_cast<unsigned long>(size));
  (void)lib.jpeg_read_header(&info, TRUE);
  const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
  info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_RGBA;
  if (info.image_width > limits.maxSide || info.image_height > limits.maxSide ||
      std::uint64_t{info.image_width} * info.image_height > limits.maxPixels) {
    return Step::TooLarge;
  }
  (void)lib.jpeg_start_decompress(&info);
  if (info.output_components != 4) return Step::Damaged;
  image->width = info.output_width;
  image->height = info.output_height;
  image->rgba.resize(std::size_t{info.output_width} * info.output_height * 4);
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = image->rgba.data() + std::size_t{info.output_scanline} * info.output_width * 4;
    if (lib.jpeg_read_scanlines(&info, &row, 1) != 1) return Step::Damaged;
  }
  (void)lib.jpeg_finish_decompress(&info);
  if (cmyk) {
    // Pictures in CMYK store their inks inverted (as Adobe's programs write
    // them): each colour is its ink times the black.
    for (std::size_t i = 0; i + 3 < image->rgba.size(); i += 4) {
      std::uint8_t* p = image->rgba.data() + i;
      const unsigned k = p[3];
      p[0] = static_cast<std::uint8_t>(p[0] * k / 255);
      p[1] = static_cast<std::uint8_t>(p[1] * k / 255);
      p[2] = static_cast<std::uint8_t>(p[2] * k / 255);
      p[3] = 255;
    }
  }
  return Step::Done;
}

}  // namespace

ReadResult ReadMemory(const std::uint8_t* bytes, std::size_t size, const Limits& limits) {
  ReadResult result;
  if (size == 0) {
    result.error = "is empty";
    return result;
  }
  const Library* lib = TheLibrary();
  if (lib == nullptr) {
    result.error = "cannot be read without libjpeg";
    return result;
  }
  jpeg_decompress_struct info{};
  ErrorManager errors{};
  info.err = lib->jpeg_std_error(&errors.base);
  errors.base.error_exit = ErrorExit;
  errors.base.output_message = OutputMessage;
  const Step step = Decode(*lib, info, errors, bytes, size, limits, &result.image);
  // Also right after a failed start: the library frees only what it made.
  lib->jpeg_destroy_decompress(&info);
  if (step == Step::Done) {
    result.ok = true;
    return result;
  }
  result.image = Image{};
  result.error = step == Step::TooLarge      ? std::string("is larger than the limits allow")
                 : errors.message[0] != '\0' ? std::string("is damaged: ") + errors.message
                                             : std::string("is damaged");
  return result;
}

}  // namespace jpegfile
