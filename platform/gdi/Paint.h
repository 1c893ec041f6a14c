#pragma once
// Drawing primitives shared by the drawing and text code: they work in surface
// coordinates and never touch a pixel outside the context's clip.

#include <vector>

#include "platform/gdi/Objects.h"

namespace win::gdi {

// The clip of `dc` cut to its surface as it is now; empty without a surface.
[[nodiscard]] std::vector<RECT> EffectiveClip(const DeviceContext& dc);

// Fills `area` (surface coordinates) with `pixel`, through `clip`.
void FillArea(Surface& surface, const std::vector<RECT>& clip, const RECT& area, std::uint32_t pixel);

// Mixes `ink` into the pixel by `coverage` (0 keeps it, 255 replaces it).
[[nodiscard]] std::uint32_t Blend(std::uint32_t pixel, std::uint32_t ink, std::uint8_t coverage) noexcept;

[[nodiscard]] bool Contains(const std::vector<RECT>& clip, std::int32_t x, std::int32_t y) noexcept;

}  // namespace win::gdi
