#pragma once
// The music of the demo disc: a few short pieces synthesised from a fixed
// score, so that the same build always makes the same image, byte for byte.

#include <cstdint>
#include <string>
#include <vector>

namespace demodisc {

struct DemoTrack {
  std::string title;
  std::string performer;
  // 16-bit signed stereo samples at 44,100 Hz, interleaved left and right.
  std::vector<std::int16_t> samples;
};

// The tracks of the demo disc, each a whole number of CD sectors long.
[[nodiscard]] std::vector<DemoTrack> ComposeDemoTracks();

}  // namespace demodisc
