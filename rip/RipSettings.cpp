#include "rip/RipSettings.h"

#include <charconv>
#include <cstdlib>

#include "platform/kernel/Profile.h"

namespace rip {

namespace {

constexpr const char* kSection = "Rip";
// Far beyond the offsets drives have (a few sectors at most).
constexpr int kLargestOffset = 100 * 588;

std::string Home() {
  const char* home = std::getenv("HOME");
  return home != nullptr ? std::string(home) : std::string();
}

std::string Text(const std::string& iniPath, const char* key) {
  char buffer[1024] = {};
  win::GetPrivateProfileString(kSection, key, "", buffer, sizeof buffer, iniPath.c_str());
  return buffer;
}

// A whole number of samples with an optional sign; anything else (or a value
// beyond what any drive has) reads as 0, as images are read.
int OffsetOf(const std::string& text) {
  int value = 0;
  const char* begin = text.data() + (text.starts_with('+') ? 1 : 0);
  const auto [end, error] = std::from_chars(begin, text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < -kLargestOffset || value > kLargestOffset) {
    return 0;
  }
  return value;
}

}  // namespace

RipSettings ReadRipSettings(const std::string& programDirectory) {
  std::string directory = programDirectory;
  if (!directory.empty() && directory.back() != '/') directory += '/';
  const std::string iniPath = directory + "vantr.ini";
  RipSettings settings;
  settings.directory = Text(iniPath, "Directory");
  if (settings.directory.empty()) settings.directory = "~/Music";
  if (settings.directory == "~" || settings.directory.starts_with("~/")) {
    settings.directory = Home() + settings.directory.substr(1);
  }
  if (settings.directory.back() != '/') settings.directory += '/';
  settings.image = win::GetPrivateProfileInt(kSection, "Image", 0, iniPath.c_str()) != 0;
  settings.readOffset = OffsetOf(Text(iniPath, "ReadOffset"));
  settings.accurateRip = win::GetPrivateProfileInt(kSection, "AccurateRip", 1, iniPath.c_str()) != 0;
  if (const std::string server = Text(iniPath, "AccurateRipServer"); !server.empty()) {
    settings.accurateRipServer = server;
  }
  return settings;
}

}  // namespace rip
