// vantr-mkdemodisc DIR: writes DIR/demo.bin and DIR/demo.cue, a small audio CD
// image with CD-Text naming the disc and its tracks.

#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

#include "platform/base/LittleEndian.h"
#include "tools/mkdemodisc/DemoMusic.h"

namespace {

constexpr int kBytesPerSector = 2352;
constexpr int kSectorsPerSecond = 75;

// Turns a sector count into minutes, seconds and frames of 1/75 s: 1619 sectors are 21 seconds and
// 44 frames, "00:21:44".
std::string Msf(long sectors) {
  char text[48];
  std::snprintf(text, sizeof text, "%02ld:%02ld:%02ld", sectors / (60 * kSectorsPerSecond),
                sectors / kSectorsPerSecond % 60, sectors % kSectorsPerSecond);
  return text;
}

bool WriteImage(const std::string& directory) {
  auto tracks = demodisc::ComposeDemoTracks();
  // Opening truncates an image already there. The directory must exist, since a stream creates
  // none.
  std::ofstream bin(directory + "/demo.bin", std::ios::binary | std::ios::trunc);
  std::ofstream cue(directory + "/demo.cue", std::ios::trunc);
  if (!bin || !cue) {
    return false;
  }
  cue << "REM Vantor CD demo disc\n"
      << "PERFORMER \"The Vantor Ensemble\"\n"
      << "TITLE \"Vantor CD Demo Disc\"\n"
      << "FILE \"demo.bin\" BINARY\n";
  // Sectors written so far, which is where the next track starts in demo.bin. The first track
  // begins at 00:00:00.
  long sector = 0;
  int number = 1;
  for (const auto& track : tracks) {
    char header[32];
    std::snprintf(header, sizeof header, "  TRACK %02d AUDIO\n", number++);
    cue << header << "    TITLE \"" << track.title << "\"\n"
        << "    PERFORMER \"" << track.performer << "\"\n"
        << "    INDEX 01 " << Msf(sector) << "\n";
    // CD audio is little-endian 16-bit stereo.
    base::ByteWriter pcm;
    for (const std::int16_t sample : track.samples) pcm.Word16(static_cast<std::uint16_t>(sample));
    bin.write(reinterpret_cast<const char*>(pcm.Bytes().data()), static_cast<std::streamsize>(pcm.Size()));
    // Two bytes a sample: 1,014,888 samples make 2,029,776 bytes, or 863 sectors. The division
    // loses nothing only because each track is a whole number of sectors; a remainder would shift
    // the later INDEX entries away from their audio.
    sector += static_cast<long>(track.samples.size() * 2 / kBytesPerSector);
  }
  // Buffered data may fail to reach the disk only now, so success is judged after the flush.
  return static_cast<bool>(bin.flush()) && static_cast<bool>(cue.flush());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: vantr-mkdemodisc DIR\n";
    return 2;
  }
  if (!WriteImage(argv[1])) {
    std::cerr << "vantr-mkdemodisc: cannot write the image into " << argv[1] << "\n";
    return 1;
  }
  return 0;
}
