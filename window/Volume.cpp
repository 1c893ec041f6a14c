#include "window/Volume.h"

#include <cstdio>

#include "engine/DiscState.h"
#include "platform/kernel/Profile.h"
#include "platform/mci/DeviceIdentity.h"
#include "window/Settings.h"

namespace {
constexpr const char* kSection = "Playback";
constexpr const char* kKey = "Volume";
}  // namespace

double ClampVolume(double gain) noexcept { return gain > 0.0 ? (gain < 1.0 ? gain : 1.0) : 0.0; }

double ReadVolume(const std::string& path) {
  char text[32] = {};
  win::GetPrivateProfileString(kSection, kKey, "", text, sizeof text, path.c_str());
  const std::optional<double> gain = RealFromText(text);
  return gain ? ClampVolume(*gain) : 1.0;
}

std::string VolumeText(double gain) {
  char text[16];
  std::snprintf(text, sizeof text, "%.3f", ClampVolume(gain));
  std::string result(text);
  while (result.back() == '0') result.pop_back();
  if (result.back() == '.') result.pop_back();
  return result;
}

void WriteVolume(double gain, const std::string& path) {
  (void)win::WritePrivateProfileString(kSection, kKey, VolumeText(gain).c_str(), path.c_str());
}

void ApplyVolume() { (void)win::mci::SetDeviceVolume(deviceId, playbackVolume); }
