#pragma once
// Where the title window stands and where its version text goes.

#include <cstdint>

#include "platform/Types.h"

// The version text drawn on the title picture.
inline constexpr const char kVersionText[] = "Version 1.02";

// The title window's outer rectangle for a picture of width x height on a
// desktop whose rectangle is `desktop`: the picture plus a 4-pixel dialog frame
// on each side, centred on the desktop's right and bottom halves.
[[nodiscard]] win::RECT TitleWindowRect(const win::RECT& desktop, std::uint16_t width, std::uint16_t height) noexcept;

// The top-left corner of the version text, `textWidth` pixels wide, on a
// picture of width x height: centred, its top 20 pixels above the bottom.
[[nodiscard]] win::POINT VersionTextOrigin(std::uint16_t width, std::uint16_t height, std::uint16_t textWidth) noexcept;
