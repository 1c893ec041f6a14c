#pragma once
// The disc time as text, "M:SS.FF": minutes, a colon, two-digit seconds, a
// full stop and two-digit frames of 75 a second ("9:30.00", "12:05.74").
// Disc times are kept either as frames or as MSF (byte 0 the minutes, byte 1
// the seconds, byte 2 the frames).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace base {

inline constexpr std::uint32_t framesPerSecond = 75;

struct DiscTime {
  std::uint32_t minutes = 0;
  std::uint32_t seconds = 0;
  std::uint32_t frames = 0;

  [[nodiscard]] constexpr std::uint32_t TotalFrames() const noexcept {
    return (minutes * 60 + seconds) * framesPerSecond + frames;
  }
  // Only the low 8 bits of each part fit.
  [[nodiscard]] constexpr std::uint32_t Msf() const noexcept {
    return (minutes & 0xFF) | (seconds & 0xFF) << 8 | (frames & 0xFF) << 16;
  }
  [[nodiscard]] static constexpr DiscTime FromFrames(std::uint32_t frames) noexcept {
    return {frames / (60 * framesPerSecond), frames / framesPerSecond % 60, frames % framesPerSecond};
  }
  [[nodiscard]] static constexpr DiscTime FromMsf(std::uint32_t msf) noexcept {
    return {msf & 0xFF, msf >> 8 & 0xFF, msf >> 16 & 0xFF};
  }
};

// The text of `time`: the minutes in decimal, seconds and frames with a
// leading zero below 10. Parts out of range are written as they are
// ("1:99.80" for a damaged MSF), so that a stored value shows unchanged.
[[nodiscard]] std::string TimeText(DiscTime time);

// The time of a text "M:SS.FF": one to three digits of minutes up to 255
// (leading zeros allowed: "05:00.00" is five minutes), exactly two digits of
// seconds below 60 and two of frames below 75, nothing before or after;
// nullopt for any other text.
[[nodiscard]] std::optional<DiscTime> ParseTimeText(std::string_view text) noexcept;

}  // namespace base
