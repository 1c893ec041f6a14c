#pragma once
// Files that scenarios need beyond the shipped ones, made by the test itself:
// small pictures whose every pixel is known, and disc libraries.

#include <optional>
#include <string>

#include "platform/gdi/Surface.h"

namespace scenario {

// Writes the fixture `name` as the file `path`. False for an unknown name or a
// file that cannot be written.
[[nodiscard]] bool WriteFixture(const std::string& name, const std::string& path);

// The picture a fixture shows on the screen at gamma 1.0, for fixtures that
// are pictures; std::nullopt otherwise.
[[nodiscard]] std::optional<win::gdi::Surface> FixtureSurface(const std::string& name);

}  // namespace scenario
