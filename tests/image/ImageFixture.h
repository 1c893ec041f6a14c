#pragma once
// What the image tests share: a folder the tools write into, the disc opened
// as the player opens it, and the bytes a reference decoder gives.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/mci/drivers/cdio/CdioDrive.h"
#include "tests/support/RunCommand.h"
#include "tests/support/TempDirectory.h"

namespace imagetest {

using Bytes = std::string;
constexpr std::size_t kSector = 2352;

// Whether every tool the image tests run is installed.
inline bool ToolsInstalled() {
  return std::system(
             "{ command -v sox && command -v flac && command -v metaflac && command -v wavpack && "
             "command -v wvunpack && command -v cdrdao; } >/dev/null 2>&1") == 0;
}

class ImageFolder {
 public:
  // Runs `commands` in the folder; false when one fails.
  [[nodiscard]] bool Run(const std::string& commands) const {
    return testsupport::RunCommand("cd '" + folder_.Path().string() + "' && { " + commands + "; } >/dev/null 2>&1")
               .status == 0;
  }
  // What `command`, run in the folder, writes to standard output.
  [[nodiscard]] Bytes Output(const std::string& command) const {
    return testsupport::RunCommand("cd '" + folder_.Path().string() + "' && " + command + " 2>/dev/null").out;
  }
  void Write(const std::string& name, const std::string& text) const {
    std::ofstream(folder_.Path() / name, std::ios::binary) << text;
  }
  [[nodiscard]] std::string operator/(const std::string& name) const { return folder_ / name; }
  // The standard sound files of the tests: noise-free tones whose samples are never all zero.
  //   disc.wav: 15.01 s (1,125.75 sectors);  t1.wav: 5 s (375 sectors);  t2.wav: 5.01 s.
  [[nodiscard]] bool MakeSounds() const {
    return Run(
        "sox -n -r 44100 -b 16 -c 2 disc.wav synth 15.01 sine 300 sine 500 vol 0.5 && "
        "sox -n -r 44100 -b 16 -c 2 t1.wav synth 5 sine 700 sine 900 vol 0.5 && "
        "sox -n -r 44100 -b 16 -c 2 t2.wav synth 5.01 sine 400 sine 1100 vol 0.5");
  }

 private:
  testsupport::TempDirectory folder_;
};

// Opens `source` as the player does.
inline std::unique_ptr<win::mci::cdio::DiscSource> Open(const std::string& source, std::string& why) {
  return win::mci::cdio::OpenDiscSource(source, {}, why);
}

// The sectors [from, to) as the player reads them; empty when the read fails.
inline Bytes ReadSectors(win::mci::cdio::DiscSource& disc, std::int32_t from, std::int32_t to) {
  Bytes bytes(static_cast<std::size_t>(to - from) * kSector, '\0');
  if (to <= from ||
      !disc.ReadAudio(from, static_cast<std::uint32_t>(to - from), reinterpret_cast<std::uint8_t*>(bytes.data()))) {
    return {};
  }
  return bytes;
}

// `bytes` filled up with silence to a whole sector, as a disc holds them.
inline Bytes Padded(Bytes bytes) {
  bytes.resize((bytes.size() + kSector - 1) / kSector * kSector, '\0');
  return bytes;
}

inline Bytes Silence(std::size_t sectors) { return Bytes(sectors * kSector, '\0'); }

// The first sector where two byte strings differ, for a failure message.
inline std::string FirstDifference(const Bytes& actual, const Bytes& expected) {
  if (actual.size() != expected.size()) {
    return "sizes " + std::to_string(actual.size()) + " and " + std::to_string(expected.size());
  }
  for (std::size_t i = 0; i < actual.size(); ++i) {
    if (actual[i] != expected[i]) return "first difference in sector " + std::to_string(i / kSector);
  }
  return "equal";
}

inline std::vector<std::int32_t> Starts(const win::mci::DiscIdentity& identity) {
  std::vector<std::int32_t> starts;
  for (const auto& track : identity.tracks) starts.push_back(track.sector);
  return starts;
}

}  // namespace imagetest
