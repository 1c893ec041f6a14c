// Writes the seeds of the cover decoder into the directory given: the tests'
// JPEG picture and PNG pictures made by the project's PNG writer.
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "platform/png/PngFile.h"
#include "tests/names/CoverSamples.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make-cover-seeds DIRECTORY\n");
    return 2;
  }
  const std::string directory = argv[1];
  std::ofstream(directory + "/small.jpg", std::ios::binary)
      .write(reinterpret_cast<const char*>(covertest::kSmallJpeg), sizeof covertest::kSmallJpeg);
  std::vector<std::uint32_t> pixels(5 * 3);
  for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = 0x80000000u | static_cast<std::uint32_t>(i * 0x111111);
  const bool written = pngfile::Write(directory + "/rgba.png", 5, 3, pixels, pngfile::Channels::Rgba) &&
                       pngfile::Write(directory + "/rgb.png", 5, 3, pixels, pngfile::Channels::Rgb);
  return written ? 0 : 1;
}
