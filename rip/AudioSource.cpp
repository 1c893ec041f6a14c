#include "rip/AudioSource.h"

namespace rip {

namespace {

using Opener = std::unique_ptr<AudioSource> (*)(const std::string& source, std::string& why);

struct SourceRow {
  const char* name;
  Opener open;
};

// In the order they are asked; the libcdio row takes every source, so it comes last.
constexpr SourceRow kRows[] = {
    {"cdio", OpenCdioSource},
};

}  // namespace

std::unique_ptr<AudioSource> OpenAudioSource(const std::string& source, std::string& why) {
  for (const SourceRow& row : kRows) {
    why.clear();
    std::unique_ptr<AudioSource> opened = row.open(source, why);
    if (opened) return opened;
    if (!why.empty()) return nullptr;
  }
  why = "no reader takes it";
  return nullptr;
}

}  // namespace rip
