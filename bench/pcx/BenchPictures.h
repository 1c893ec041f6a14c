#pragma once

// The pictures of the decoder benchmark, generated from fixed seeds so that
// every run measures the same files.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace pcxbench {

struct Picture {
    std::string name;
    std::uint16_t width = 0;
    std::uint16_t height = 0;
    std::vector<std::uint8_t> indices;  // rows from the top
    std::array<std::uint8_t, 768> palette{};
};

// A 325 × 146 skin: flat panels and bevels with some noise.
[[nodiscard]] Picture SkinPicture();
// 2048 × 2048, photo-like: a smooth field with grain, so nearly every pixel
// differs from its neighbour and is coded on its own.
[[nodiscard]] Picture PhotoPicture();
// 2048 × 2048 flat: large areas of one colour, long runs.
[[nodiscard]] Picture FlatPicture();
// 2048 × 8192: bands of photo, flat and skin-like content in turn.
[[nodiscard]] Picture MixedPicture();

}  // namespace pcxbench
