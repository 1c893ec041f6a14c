#pragma once
// The [Rip] section of vantr.ini: where copies go and how they are checked.
//
//   Directory=                  where copy folders are made; empty: ~/Music
//   Image=0                     1: one FLAC file of the whole disc with its cue sheet
//   ReadOffset=0                the drive's read offset in samples, positive when
//                               it delivers its data early; images are read as they are
//   AccurateRip=1               0: copies are not checked against AccurateRip
//   AccurateRipServer=http://www.accuraterip.com

#include <string>

namespace rip {

struct RipSettings {
  std::string directory;  // ends in '/'
  bool image = false;
  int readOffset = 0;
  bool accurateRip = true;
  std::string accurateRipServer = "http://www.accuraterip.com";
};

// Reads the section from the vantr.ini in `programDirectory` over the defaults.
[[nodiscard]] RipSettings ReadRipSettings(const std::string& programDirectory);

}  // namespace rip
