#pragma once
// The geometry of a vertical scroll bar drawn inside a control: an arrow at
// each end, a thumb sized by the share of entries in view, and what a press on
// each part does.

#include <cstdint>

#include "platform/Types.h"

namespace win::dialog {

struct ScrollMetrics {
  std::int32_t height = 0;     // the whole bar, pixels
  std::int32_t arrowSize = 0;  // each arrow's height
  long total = 0;              // entries
  long visible = 1;            // whole rows in view
  long top = 0;                // first entry in view
};

enum class ScrollPart { None, UpArrow, PageUp, Thumb, PageDown, DownArrow };

struct ThumbSpan {
  std::int32_t top = 0;
  std::int32_t bottom = 0;  // exclusive; equal to top when there is no thumb
};

// The thumb between the arrows; none when nothing scrolls or it does not fit.
[[nodiscard]] ThumbSpan Thumb(const ScrollMetrics& metrics) noexcept;
// The part under `y` (bar coordinates).
[[nodiscard]] ScrollPart PartAt(const ScrollMetrics& metrics, std::int32_t y) noexcept;
// The first entry in view when the thumb's top is dragged to `thumbTop`.
[[nodiscard]] long TopForThumb(const ScrollMetrics& metrics, std::int32_t thumbTop) noexcept;

}  // namespace win::dialog
