#include "platform/gdi/FontMapper.h"

#include <strings.h>
#include <algorithm>
#include <cstdlib>

namespace win::gdi {
namespace {

constexpr std::int32_t kDefaultHeight = 16;
constexpr std::uint8_t kFixedPitch = 1;

struct Alias {
  const char* name;
  const char* family;
  std::int32_t weight;
};

// The faces of the platform and the installed families that stand in for them.
constexpr Alias kAliases[] = {
    {"System", "DejaVu Sans", 700},           {"Small Fonts", "DejaVu Sans", 400},
    {"MS Sans Serif", "DejaVu Sans", 400},    {"Helv", "DejaVu Sans", 400},
    {"Helvetica", "DejaVu Sans", 400},        {"Arial", "DejaVu Sans", 400},
    {"MS Serif", "DejaVu Serif", 400},        {"Tms Rmn", "DejaVu Serif", 400},
    {"Times New Roman", "DejaVu Serif", 400}, {"Courier", "DejaVu Sans Mono", 400},
    {"Courier New", "DejaVu Sans Mono", 400}, {"Fixedsys", "DejaVu Sans Mono", 400},
    {"Terminal", "DejaVu Sans Mono", 400},
};

std::int32_t ClampHeight(std::int32_t height) noexcept { return std::clamp(height, -kMaxFontHeight, kMaxFontHeight); }

// How far a raster size is from the request: a size larger than asked costs
// twice as much as a smaller one, as a mapper prefers to stay inside the space.
std::int64_t HeightCost(const RasterCandidate& candidate, std::int32_t height) noexcept {
  const std::int32_t wanted = height == 0 ? kDefaultHeight : std::abs(height);
  const std::int32_t have = height < 0 ? candidate.characterHeight : candidate.cellHeight;
  const std::int64_t difference = static_cast<std::int64_t>(have) - wanted;
  return difference > 0 ? 2 * difference : -difference;
}

std::int64_t StyleCost(const RasterCandidate& candidate, const FontRequest& request) noexcept {
  const std::int32_t weight = request.weight == 0 ? 400 : request.weight;
  return std::abs(candidate.weight - weight) / 100 + (candidate.italic != request.italic ? 4 : 0);
}

// The best candidate among those `accept` lets through: nearest height, then
// nearest style, then the earlier registration.
template <typename Accept>
std::optional<std::size_t> Best(const std::vector<RasterCandidate>& candidates, const FontRequest& request,
                                Accept accept) {
  std::optional<std::size_t> best;
  std::int64_t bestCost = 0;
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    if (!accept(candidates[i])) {
      continue;
    }
    const std::int64_t cost = HeightCost(candidates[i], request.height) * 16 + StyleCost(candidates[i], request);
    if (!best || cost < bestCost) {
      best = i;
      bestCost = cost;
    }
  }
  return best;
}

PlatformChoice Fallback(const FontRequest& request) {
  const bool fixed = (request.pitchAndFamily & 0x03) == kFixedPitch;
  return PlatformChoice{fixed ? "DejaVu Sans Mono" : "DejaVu Sans", 0, 400, false};
}

}  // namespace

bool SameFaceName(const std::string& a, const std::string& b) noexcept { return strcasecmp(a.c_str(), b.c_str()) == 0; }

std::optional<PlatformChoice> PlatformFace(const std::string& faceName) {
  for (const Alias& alias : kAliases) {
    if (SameFaceName(faceName, alias.name)) {
      return PlatformChoice{alias.family, 0, alias.weight, false};
    }
  }
  return std::nullopt;
}

FontChoice MapFont(const FontRequest& original, const std::vector<RasterCandidate>& candidates, bool nameInstalled) {
  FontRequest request = original;
  request.height = ClampHeight(request.height);
  FontChoice choice;
  if (!request.faceName.empty()) {
    choice.raster = Best(candidates, request, [&](const RasterCandidate& candidate) {
      return SameFaceName(candidate.family, request.faceName);
    });
    if (choice.raster) {
      return choice;
    }
  }

  std::optional<PlatformChoice> platform = PlatformFace(request.faceName);
  if (!platform && nameInstalled && !request.faceName.empty()) {
    platform = PlatformChoice{request.faceName, 0, 400, false};
  }
  if (!platform && request.height != 0) {
    // A missing face is replaced by a raster face of about the height asked
    // for, within a fifth of it (two pixels for small sizes), of the pitch asked for.
    const bool fixed = (request.pitchAndFamily & 0x03) == kFixedPitch;
    const std::int64_t tolerance = std::max(2, std::abs(request.height) / 5);
    choice.raster = Best(candidates, request, [&](const RasterCandidate& candidate) {
      const std::int32_t have = request.height < 0 ? candidate.characterHeight : candidate.cellHeight;
      return std::abs(have - std::abs(request.height)) <= tolerance && (!fixed || candidate.fixedPitch);
    });
    if (choice.raster) {
      return choice;
    }
  }
  if (!platform) {
    platform = Fallback(request);
  }
  platform->height = request.height == 0 ? kDefaultHeight : request.height;
  if (request.weight != 0) {
    platform->weight = request.weight;
  }
  platform->italic = request.italic;
  choice.platform = *platform;
  return choice;
}

}  // namespace win::gdi
