#pragma once
// The font mapper's decision, as a pure function: which registered raster face
// or which installed platform family serves a CreateFont request.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace win::gdi {

struct FontRequest {
  std::int32_t height = 0;  // positive: cell height; negative: character height; 0: default
  std::int32_t weight = 0;  // 0: the face's usual weight
  bool italic = false;
  std::uint8_t pitchAndFamily = 0;
  std::string faceName;
};

// One registered raster face at its one size.
struct RasterCandidate {
  std::string family;
  std::int32_t cellHeight = 0;
  std::int32_t characterHeight = 0;  // cell height without the internal leading
  std::int32_t weight = 400;
  bool italic = false;
  bool fixedPitch = false;
};

// An installed scalable family at a pixel height (same sign rule as the request).
struct PlatformChoice {
  std::string family;
  std::int32_t height = 16;
  std::int32_t weight = 400;
  bool italic = false;
};

struct FontChoice {
  std::optional<std::size_t> raster;  // index into the candidates
  PlatformChoice platform;            // used when `raster` is empty
};

// The largest pixel height served; larger requests get this height.
inline constexpr std::int32_t kMaxFontHeight = 512;

// The family that the platform serves a face name with ("System", "Small Fonts",
// "MS Sans Serif", ...), or none when the name is not one of the platform's.
[[nodiscard]] std::optional<PlatformChoice> PlatformFace(const std::string& faceName);

// Chooses the face for `request`. `nameInstalled` tells whether a scalable
// family of exactly the requested name is installed.
[[nodiscard]] FontChoice MapFont(const FontRequest& request, const std::vector<RasterCandidate>& candidates,
                                 bool nameInstalled);

[[nodiscard]] bool SameFaceName(const std::string& a, const std::string& b) noexcept;

}  // namespace win::gdi
