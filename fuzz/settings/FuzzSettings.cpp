// Arbitrary text as the player's settings file: the settings are read from it,
// written back, and read again. The conversions of the values give what they
// read back as, and the write changes none of the settings it does not own
// (the gamma) and keeps every one it wrote.

#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "window/Settings.h"

namespace {

// Memory-backed when the machine has it: every input ends in flushed writes.
std::filesystem::path ScratchDirectory() {
  return std::filesystem::is_directory("/dev/shm") ? std::filesystem::path("/dev/shm")
                                                   : std::filesystem::temp_directory_path();
}

void Check(bool condition) {
  if (!condition) std::abort();
}

// The conversions on the whole input as one value: a number read back from
// its own decimal text is the same number.
void CheckConversions(std::string_view text) {
  if (const auto integer = IntegerFromText(text)) Check(IntegerFromText(std::to_string(*integer)) == *integer);
  if (const auto real = RealFromText(text)) Check(std::isfinite(*real));
}

bool SameSettings(const Settings& a, const Settings& b) {
  return a.onTop == b.onTop && a.autoPlay == b.autoPlay && a.timeMode == b.timeMode && a.trackMode == b.trackMode &&
         a.openX == b.openX && a.openY == b.openY;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (size <= 64) CheckConversions(text);

  static const std::string path =
      (ScratchDirectory() / ("vantr-fuzz-settings-" + std::to_string(::getpid()) + ".ini")).string();
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
  }
  const Settings read = ReadSettings(path);
  Check(read.onTop <= 1 && read.autoPlay <= 1);
  Check(read.openX >= INT16_MIN && read.openX <= INT16_MAX && read.openY >= INT16_MIN && read.openY <= INT16_MAX);

  const win::RECT window{read.openX, read.openY, read.openX + 100, read.openY + 100};
  WriteSettings(read, window, path);
  const Settings again = ReadSettings(path);
  Check(SameSettings(read, again));
  Check(again.gamma == read.gamma || (std::isnan(again.gamma) && std::isnan(read.gamma)));
  return 0;
}
