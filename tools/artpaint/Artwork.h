#pragma once

#include <string>

namespace art {

struct ArtworkPaths {
    std::string fontsDir;    // the BDF sources of the display faces
    std::string outDir;      // where cd_img.dat, cd_ttl.dat and the icon PNGs go
    std::string previewDir;  // when not empty: PNG views of the pictures
};

// Paints and writes every picture; returns an empty text on success and the
// reason otherwise. Each file is written beside its target and renamed, so a
// failure leaves no damaged picture behind.
[[nodiscard]] std::string MakeArtwork(const ArtworkPaths& paths);

// Writes the icon's pixels as a C++ source of the icon library; returns an
// empty text on success and the reason otherwise.
[[nodiscard]] std::string WriteIconSource(const std::string& path);

}  // namespace art
