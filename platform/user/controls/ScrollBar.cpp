#include "platform/user/controls/ScrollBar.h"

#include <algorithm>

namespace win::dialog {

namespace {

long MaxTop(const ScrollMetrics& metrics) noexcept { return std::max(0L, metrics.total - metrics.visible); }

std::int32_t TrackLength(const ScrollMetrics& metrics) noexcept {
  return std::max(0, metrics.height - 2 * metrics.arrowSize);
}

std::int32_t ThumbLength(const ScrollMetrics& metrics) noexcept {
  const std::int32_t track = TrackLength(metrics);
  const long shown = std::max(1L, std::min(metrics.visible, metrics.total));
  const auto proportional =
      static_cast<std::int32_t>(static_cast<std::int64_t>(track) * shown / std::max(1L, metrics.total));
  return std::min(track, std::max(proportional, metrics.arrowSize / 2 + 2));
}

}  // namespace

ThumbSpan Thumb(const ScrollMetrics& metrics) noexcept {
  const long maxTop = MaxTop(metrics);
  const std::int32_t track = TrackLength(metrics);
  const std::int32_t length = ThumbLength(metrics);
  if (maxTop == 0 || length <= 0 || length >= track) {
    return ThumbSpan{metrics.arrowSize, metrics.arrowSize};
  }
  const long top = std::clamp(metrics.top, 0L, maxTop);
  const auto offset = static_cast<std::int32_t>(static_cast<std::int64_t>(track - length) * top / maxTop);
  return ThumbSpan{metrics.arrowSize + offset, metrics.arrowSize + offset + length};
}

ScrollPart PartAt(const ScrollMetrics& metrics, std::int32_t y) noexcept {
  if (y < 0 || y >= metrics.height) {
    return ScrollPart::None;
  }
  if (y < metrics.arrowSize) {
    return ScrollPart::UpArrow;
  }
  if (y >= metrics.height - metrics.arrowSize) {
    return ScrollPart::DownArrow;
  }
  const ThumbSpan thumb = Thumb(metrics);
  if (thumb.top == thumb.bottom) {
    return ScrollPart::None;
  }
  if (y < thumb.top) {
    return ScrollPart::PageUp;
  }
  return y < thumb.bottom ? ScrollPart::Thumb : ScrollPart::PageDown;
}

long TopForThumb(const ScrollMetrics& metrics, std::int32_t thumbTop) noexcept {
  const long maxTop = MaxTop(metrics);
  const std::int32_t room = TrackLength(metrics) - ThumbLength(metrics);
  if (maxTop == 0 || room <= 0) {
    return 0;
  }
  const std::int32_t offset = std::clamp(thumbTop - metrics.arrowSize, 0, room);
  // Rounded to the nearest entry, so the thumb lands where it was let go.
  return std::clamp((static_cast<long>(offset) * maxTop + room / 2) / room, 0L, maxTop);
}

}  // namespace win::dialog
