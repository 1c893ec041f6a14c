// Writes the seeds of the settings fuzz target into the directory it is
// given: settings files made by the player's own writer, with and without a
// gamma and keys of other sections.

#include <cstdio>
#include <string>

#include "platform/kernel/Profile.h"
#include "window/Settings.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_settings_seeds DIRECTORY\n");
    return 2;
  }
  const std::string directory = std::string(argv[1]) + "/";
  Settings defaults;
  WriteSettings(defaults, win::RECT{30, 30, 367, 190}, directory + "defaults.ini");

  Settings changed;
  changed.onTop = 1;
  changed.autoPlay = 1;
  changed.timeMode = 3;
  changed.trackMode = -1;
  const std::string withGamma = directory + "gamma-and-others.ini";
  (void)win::WritePrivateProfileString("General", "Welcomed", "1", withGamma.c_str());
  (void)win::WritePrivateProfileString("General", "Gamma", "0.8", withGamma.c_str());
  (void)win::WritePrivateProfileString("Other", "TimeMode", "$1F", withGamma.c_str());
  WriteSettings(changed, win::RECT{-32768, 32767, 0, 0}, withGamma);
  return 0;
}
