/*
 * Runs the whole painting job: reads four BDF fonts, paints the skin and the title, reduces both
 * to indexed pictures and writes them as PCX, then writes the icon PNGs and, on request, the
 * previews. The fonts come first because painting the skin and lighting the previews need them.
 * Errors travel as text, where an empty string means success, and the first failure ends the run.
 * WriteIconSource is a separate entry that needs no fonts.
 */
#include "tools/artpaint/Artwork.h"

#include "platform/png/PngFile.h"
#include "tools/artpaint/IconPainter.h"
#include "tools/artpaint/Preview.h"
#include "tools/artpaint/Quantise.h"
#include "tools/artpaint/SkinPainter.h"
#include "tools/artpaint/TitlePainter.h"
#include "tools/pcxenc/PcxEncoder.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace art {
namespace {

// Fills `font` only on success; otherwise `error` gets a text that names the path, and the
// parser's own reason when the file could be read.
[[nodiscard]] bool ReadFont(const std::string& path, fontc::BdfFont& font, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    fontc::BdfParseResult parsed = fontc::ParseBdf(text.str());
    if (!parsed.ok) {
        error = path + ": " + parsed.error;
        return false;
    }
    // Moved only after the `ok` check, so a failed parse leaves the caller's font as it was.
    font = std::move(parsed.font);
    return true;
}

// The bytes go to "<path>.part" first, and the target is touched only by the final rename. A
// failed write therefore leaves an earlier target in place.
[[nodiscard]] bool WriteFile(const std::string& path, const std::string& bytes) {
    const std::string temporary = path + ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Closing by hand flushes the buffer while the stream can still be asked about errors; the
        // destructor would drop a late failure silently. It also ends the writing before the
        // rename.
        out.close();
        if (!out) return false;
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    return !error;
}

// Width and height are narrowed to 16 bits for the encoder, so a picture must stay below 65536
// pixels each way.
[[nodiscard]] bool WritePcx(const std::string& path, const IndexedPicture& picture) {
    const auto bytes = pcx::EncodePcx(picture.indices, static_cast<std::uint16_t>(picture.width),
                                      static_cast<std::uint16_t>(picture.height), picture.palette);
    return WriteFile(path, std::string(bytes.begin(), bytes.end()));
}

// Builds the views from the indexed pictures, not the true-colour originals, so they show the
// reduced colours that went into the PCX data. Lighting is painted onto separate copies, which
// keeps the plain skin views unlit.
[[nodiscard]] std::string WritePreviews(const std::string& dir, const IndexedPicture& skin, const IndexedPicture& title,
                                        const FaceFonts& fonts) {
    std::filesystem::create_directories(dir);
    Image face = FromIndexed(skin);
    LightFace(face, fonts, playingSample);
    Image stopped = FromIndexed(skin);
    LightFace(stopped, fonts, stoppedSample);
    Image titleLit = FromIndexed(title);
    LightTitle(titleLit);
    const struct {
        const char* name;
        Image image;
        int scale;
    } views[] = {{"skin-1x.png", FromIndexed(skin), 1},
                 {"skin-2x.png", FromIndexed(skin), 2},
                 {"face-1x.png", face, 1},
                 {"face-2x.png", face, 2},
                 {"stopped-2x.png", stopped, 2},
                 {"title-1x.png", titleLit, 1},
                 {"title-2x.png", titleLit, 2},
                 {"pressed-2x.png", PressAll(face), 2}};
    for (const auto& view : views) {
        const std::string path = dir + "/" + view.name;
        // The size handed to the PNG writer has to agree with the scaled pixels from ToArgb: a 337
        // × 152 skin at scale 2 becomes 674 × 304.
        const auto width = static_cast<std::uint32_t>(view.image.Width() * view.scale);
        const auto height = static_cast<std::uint32_t>(view.image.Height() * view.scale);
        if (!pngfile::Write(path, width, height, ToArgb(view.image, view.scale), pngfile::Channels::Rgba))
            return "cannot write " + path;
    }
    return {};
}

}  // namespace

std::string MakeArtwork(const ArtworkPaths& paths) {
    std::string error;
    FaceFonts fonts;
    // The || chain stops at the first font that fails, so `error` describes that one and no later
    // read overwrites it.
    if (!ReadFont(paths.fontsDir + "/vnt-large-36.bdf", fonts.large, error) ||
        !ReadFont(paths.fontsDir + "/vnt-small-24.bdf", fonts.small, error) ||
        !ReadFont(paths.fontsDir + "/vnt-track-8.bdf", fonts.indicators.track, error) ||
        !ReadFont(paths.fontsDir + "/vnt-icons-18.bdf", fonts.indicators.icons, error))
        return error;

    const std::vector<std::uint32_t> exact = {0x000000, 0xFFFFFF};
    const Image skinImage = PaintSkin(fonts.indicators);
    const IndexedPicture skin = Quantise(skinImage, exact);
    const Image titleImage = PaintTitle();
    const IndexedPicture title = Quantise(titleImage, exact);
    if (!WritePcx(paths.outDir + "/cd_img.dat", skin)) return "cannot write " + paths.outDir + "/cd_img.dat";
    if (!WritePcx(paths.outDir + "/cd_ttl.dat", title)) return "cannot write " + paths.outDir + "/cd_ttl.dat";

    const std::vector<IconPicture> icons = PaintIcons();
    for (const IconPicture& icon : icons) {
        const std::string path = paths.outDir + "/vantr-" + std::to_string(icon.size) + ".png";
        const auto size = static_cast<std::uint32_t>(icon.size);
        if (!pngfile::Write(path, size, size, icon.argb, pngfile::Channels::Rgba)) return "cannot write " + path;
    }

    if (!paths.previewDir.empty()) {
        // Previews come last, so a failure here is reported although the pictures and icons are
        // already written. Without previews `error` is still empty, which is the success result.
        error = WritePreviews(paths.previewDir, skin, title, fonts);
    }
    return error;
}

std::string WriteIconSource(const std::string& path) {
    return WriteFile(path, IconSource(PaintIcons())) ? std::string() : "cannot write " + path;
}

}  // namespace art
