#pragma once
// Disc images made by the tests themselves: every byte of audio is known and
// none is zero, so silence from the sound card can never pass for disc data.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace cdiotest {

inline constexpr std::size_t kSectorBytes = 2352;

inline std::uint8_t ImageByte(std::size_t sector, std::size_t offset) {
  return static_cast<std::uint8_t>((sector * 131 + offset * 7) % 255 + 1);
}

struct TestImage {
  std::filesystem::path cue;
  std::filesystem::path bin;
  std::vector<std::uint32_t> trackSectors;
};

// Writes NAME.cue and NAME.bin in `directory`: one audio track a length given.
inline TestImage WriteTestImage(const std::filesystem::path& directory, const std::string& name,
                                const std::vector<std::uint32_t>& trackSectors) {
  TestImage image{directory / (name + ".cue"), directory / (name + ".bin"), trackSectors};
  std::ofstream bin(image.bin, std::ios::binary | std::ios::trunc);
  std::ofstream cue(image.cue, std::ios::trunc);
  cue << "FILE \"" << name << ".bin\" BINARY\n";
  std::size_t sector = 0;
  int number = 1;
  for (std::uint32_t length : trackSectors) {
    char line[64];
    std::snprintf(line, sizeof line, "  TRACK %02d AUDIO\n    INDEX 01 %02zu:%02zu:%02zu\n", number++, sector / 4500,
                  sector / 75 % 60, sector % 75);
    cue << line;
    for (std::uint32_t s = 0; s < length; ++s, ++sector) {
      std::vector<char> bytes(kSectorBytes);
      for (std::size_t i = 0; i < kSectorBytes; ++i) {
        bytes[i] = static_cast<char>(ImageByte(sector, i));
      }
      bin.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
  }
  return image;
}

}  // namespace cdiotest

namespace cdiotest {

// One track of an image written byte by byte.
struct TrackBytes {
  std::vector<std::uint8_t> bytes;  // a whole number of sectors
  bool preEmphasis = false;         // FLAGS PRE in the cue sheet
};

// Writes NAME.cue and NAME.bin in `directory` with these tracks.
inline TestImage WriteImageOf(const std::filesystem::path& directory, const std::string& name,
                              const std::vector<TrackBytes>& tracks) {
  TestImage image{directory / (name + ".cue"), directory / (name + ".bin"), {}};
  std::ofstream bin(image.bin, std::ios::binary | std::ios::trunc);
  std::ofstream cue(image.cue, std::ios::trunc);
  cue << "FILE \"" << name << ".bin\" BINARY\n";
  std::size_t sector = 0;
  int number = 1;
  for (const TrackBytes& track : tracks) {
    char line[96];
    std::snprintf(line, sizeof line, "  TRACK %02d AUDIO\n%s    INDEX 01 %02zu:%02zu:%02zu\n", number++,
                  track.preEmphasis ? "    FLAGS PRE\n" : "", sector / 4500, sector / 75 % 60, sector % 75);
    cue << line;
    bin.write(reinterpret_cast<const char*>(track.bytes.data()), static_cast<std::streamsize>(track.bytes.size()));
    auto sectors = static_cast<std::uint32_t>(track.bytes.size() / kSectorBytes);
    image.trackSectors.push_back(sectors);
    sector += sectors;
  }
  return image;
}

}  // namespace cdiotest
