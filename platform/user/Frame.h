#pragma once
// The frames that the platform draws around windows: how thick they are, what
// a point of the frame hits, and how they look. Pure geometry here; drawing in
// Frame.cpp.

#include <cstdint>

#include "platform/Types.h"
#include "platform/gdi/Surface.h"

namespace win::user {

inline constexpr std::int32_t kCaptionHeight = 18;
inline constexpr std::int32_t kDialogFrame = 4;
inline constexpr std::int32_t kSystemBoxWidth = 18;

struct FrameMetrics {
  std::int32_t border = 0;   // on each side
  std::int32_t caption = 0;  // the caption bar under the top border
  bool systemBox = false;    // the system-menu box at the left of the caption
};

// The frame of a window of `style`; `isChild` for WS_CHILD windows, whose
// DS_MODALFRAME bit means something else (a control style).
[[nodiscard]] FrameMetrics FrameFor(DWORD style, bool isChild) noexcept;

// The client area within a window of `width` x `height` (window coordinates);
// never negative in size.
[[nodiscard]] RECT ClientArea(const FrameMetrics& frame, std::int32_t width, std::int32_t height) noexcept;

enum class FrameHit { Outside, Client, Border, Caption, SystemBox };

// What the point `at` (window coordinates) of a window of that size hits.
[[nodiscard]] FrameHit HitFrame(const FrameMetrics& frame, std::int32_t width, std::int32_t height, POINT at) noexcept;

// Draws the frame and caption bar of a window into `surface` (the whole window).
void DrawFrame(gdi::Surface& surface, const FrameMetrics& frame, const char* caption, bool active);

}  // namespace win::user
