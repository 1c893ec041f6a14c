// The font mapper's choice between registered raster faces and platform faces.

#include <gtest/gtest.h>

#include "platform/gdi/FontMapper.h"

using win::gdi::FontRequest;
using win::gdi::MapFont;
using win::gdi::RasterCandidate;

namespace {

// Runs MapFont over a fixed list of raster candidates and checks whether it picks one of them or
// falls back to a platform family. A raster choice is an index into this list, so inserting or
// reordering rows changes the expected results. The weight test passes an empty list, which leaves
// only the platform side.
const std::vector<RasterCandidate> kFaces = {
    // family, cell height, character height, weight, italic, fixed pitch
    {"VNT Large", 36, 36, 400, false, true},  // 0
    {"VNT Small", 24, 22, 400, false, true},  // 1
    {"Tiny", 8, 6, 400, false, false},        // 2
    {"Tiny", 12, 10, 400, false, false},      // 3
    {"Tiny", 12, 10, 700, false, false},      // 4
};

TEST(FontMapper, ChoosesAFaceForEachRequest) {
  struct Case {
    const char* name;
    FontRequest request;
    bool nameInstalled;
    std::optional<std::size_t> raster;
    const char* platformFamily;  // when no raster face is chosen
    std::int32_t platformHeight;
  };
  // At height 11 the Tiny cell of 12 is 1 away and the cell of 8 is 3 away, so 12 wins; at height
  // 10 both are 2 away and the smaller one wins. Height -10 is matched against character heights
  // and finds the 10 of entry 3. For a missing face, 35 is close enough to 36, but 60 is not.
  const std::vector<Case> cases = {
      {"exact face and height", {36, 400, false, 1, "VNT Large"}, false, 0, "", 0},
      {"face name ignores case", {24, 400, false, 1, "vnt small"}, false, 1, "", 0},
      {"nearest cell height", {11, 400, false, 0, "Tiny"}, false, 3, "", 0},
      {"larger sizes cost more", {10, 400, false, 0, "Tiny"}, false, 2, "", 0},
      {"negative height is the character height", {-10, 400, false, 0, "Tiny"}, false, 3, "", 0},
      {"weight picks among equal sizes", {12, 700, false, 0, "Tiny"}, false, 4, "", 0},
      {"platform face", {16, 400, false, 0, "Small Fonts"}, false, std::nullopt, "DejaVu Sans", 16},
      {"system font defaults to 16 pixels", {0, 0, false, 0, "System"}, false, std::nullopt, "DejaVu Sans", 16},
      {"missing face, similar raster height", {35, 400, false, 1, "Missing"}, false, 0, "", 0},
      {"missing face, similar height of the wrong pitch",
       {12, 400, false, 1, "Missing"},
       false,
       std::nullopt,
       "DejaVu Sans Mono",
       12},
      {"missing face, no similar height", {60, 400, false, 0, "Missing"}, false, std::nullopt, "DejaVu Sans", 60},
      {"installed family keeps its name", {14, 400, false, 0, "DejaVu Serif"}, true, std::nullopt, "DejaVu Serif", 14},
      {"absurd height is limited",
       {100000, 400, false, 0, "Small Fonts"},
       false,
       std::nullopt,
       "DejaVu Sans",
       win::gdi::kMaxFontHeight},
  };
  for (const Case& c : cases) {
    const win::gdi::FontChoice choice = MapFont(c.request, kFaces, c.nameInstalled);
    EXPECT_EQ(choice.raster, c.raster) << c.name;
    // Rows that expect a raster face carry "" and 0 as fillers, so the platform fields are
    // compared only when both sides have no raster face.
    if (!c.raster && !choice.raster) {
      EXPECT_EQ(choice.platform.family, c.platformFamily) << c.name;
      EXPECT_EQ(choice.platform.height, c.platformHeight) << c.name;
    }
  }
}

TEST(FontMapper, SystemFontIsBoldUnlessAWeightIsAsked) {
  // A weight of 0 states no preference, which gives 700 for this face; an explicit 400 is kept.
  EXPECT_EQ(MapFont({0, 0, false, 0, "System"}, {}, false).platform.weight, 700);
  EXPECT_EQ(MapFont({0, 400, false, 0, "System"}, {}, false).platform.weight, 400);
}

}  // namespace
