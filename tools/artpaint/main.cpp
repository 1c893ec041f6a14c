// vantr-artpaint pictures FONTS OUT [--preview DIR]
//   Paints the skin OUT/cd_img.dat, the title picture OUT/cd_ttl.dat and the
//   icon files OUT/vantr-16.png, -32.png and -48.png, using the BDF display
//   faces in FONTS for the unlit indicators. --preview writes PNG views for a
//   person to look at: the skin at 1× and 2×, the face with its texts lit, and
//   the title picture with its version text.
// vantr-artpaint icon-source FILE
//   Writes the icon's pixels as C++ for the icon library.

#include "tools/artpaint/Artwork.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: vantr-artpaint pictures FONTS OUT [--preview DIR]\n"
                 "       vantr-artpaint icon-source FILE\n");
    return 2;
}

int Report(const std::string& error) {
    if (error.empty()) return 0;
    std::fprintf(stderr, "vantr-artpaint: %s\n", error.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "icon-source") == 0) return Report(art::WriteIconSource(argv[2]));
    if (argc < 4 || std::strcmp(argv[1], "pictures") != 0) return Usage();
    art::ArtworkPaths paths;
    paths.fontsDir = argv[2];
    paths.outDir = argv[3];
    if (argc == 6 && std::strcmp(argv[4], "--preview") == 0) {
        paths.previewDir = argv[5];
    } else if (argc != 4) {
        return Usage();
    }
    return Report(art::MakeArtwork(paths));
}
