/*
 * Paints the program icon at three sizes and can turn the pixels into C++ source. Each size is
 * painted afresh from proportions instead of being scaled from a larger one, with minimum widths
 * that keep thin lines visible at 16 pixels. The layers go on from back to front: outline, tile,
 * rim, disc, ring, hub. The result is packed into ARGB words, which IconSource prints as one array
 * per size and a table that refers to them.
 */
#include "tools/artpaint/IconPainter.h"

#include "tools/artpaint/Image.h"
#include "tools/artpaint/Palette.h"

#include <cmath>
#include <cstdio>

namespace art {
namespace {

namespace c = colours;

[[nodiscard]] IconPicture PaintIcon(int size) {
    Image image(size, size);
    // A new Image is opaque, so its alpha is cleared first. The corners outside the tile then stay
    // transparent, and Blend turns partial coverage at the edge into alpha.
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) image.Set(x, y, {}, 0.0);
    const double s = size / 16.0;
    // Gives 0 at size 16, where the tile needs every pixel, 1 at 32 and 1.5 at 48.
    const double inset = size >= 32 ? s * 0.5 : 0;
    // The graphite tile with its dark outline and a light upper rim.
    const Shape tile = RoundRect(inset, inset, size - inset, size - inset, s * 3.0);
    image.FillShape(0, 0, size, size, c::outline, tile);
    // One pixel smaller on each side, with the corner radius also reduced by 1, so the outline
    // beneath shows as an even border.
    const Shape inner = RoundRect(inset + 1, inset + 1, size - inset - 1, size - inset - 1, s * 3.0 - 1);
    image.FillShapeWith(
        0, 0, size, size, [&](int, int y) { return Mix(Hex(0x5A616A), c::bodyBottom, static_cast<double>(y) / size); },
        inner);
    // The rim is 1 pixel high at size 16 and 1.8 at 48; intersecting with `inner` keeps it within
    // the rounded corners.
    image.FillShape(0, 0, size, size, c::bodyLight,
                    Intersect(inner, [&](double, double y) { return y < inset + 1 + std::max(1.0, s * 0.6); }));
    // The disc: silver with a sheen, a ring of the display's colour, a hub.
    const double cx = size / 2.0, cy = size / 2.0, r = size * 0.36;
    image.FillShapeWith(
        0, 0, size, size,
        [&](int x, int y) {
            // The angle is taken at the pixel's centre. Doubling it in the cosine gives two bright
            // sectors opposite each other, as on a real disc.
            const double angle = std::atan2(y + 0.5 - cy, x + 0.5 - cx);
            const double sheen = 0.5 + 0.5 * std::cos(2 * angle - 0.9);
            return Mix(Hex(0x7C848D), Hex(0xE6EDF0), sheen);
        },
        Minus(Circle(cx, cy, r), Circle(cx, cy, r * 0.3)));
    image.FillShape(0, 0, size, size, c::iconAccent, Ring(cx, cy, r * 0.62, r * 0.62 + std::max(1.0, s * 0.75)));
    image.FillShape(0, 0, size, size, Hex(0x0E1013), Circle(cx, cy, r * 0.18 + 0.3));
    IconPicture picture;
    picture.size = size;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const Rgb colour = image.At(x, y);
            // Clamps before rounding, so no channel can spill into its neighbour's bits when the
            // four are joined.
            const auto channel = [](double v) {
                return static_cast<std::uint32_t>(std::lround(v < 0 ? 0 : (v > 255 ? 255 : v)));
            };
            picture.argb.push_back(channel(image.AlphaAt(x, y) * 255) << 24 | channel(colour.r) << 16 |
                                   channel(colour.g) << 8 | channel(colour.b));
        }
    }
    return picture;
}

}  // namespace

std::vector<IconPicture> PaintIcons() { return {PaintIcon(16), PaintIcon(32), PaintIcon(48)}; }

std::string IconSource(const std::vector<IconPicture>& icons) {
    std::string out =
        "// Made by vantr-artpaint at build time: the pixels of the icon \"vantr\".\n"
        "#include \"assets/icon/VantrIcon.h\"\n\nnamespace assets {\nnamespace {\n\n";
    // Each number takes 12 characters, such as "0xFF0C0D0Fu,", plus the terminating null.
    char number[16];
    for (const IconPicture& icon : icons) {
        out += "constexpr std::uint32_t pixels" + std::to_string(icon.size) + "[] = {";
        for (std::size_t i = 0; i < icon.argb.size(); ++i) {
            if (i % 8 == 0) out += "\n    ";
            std::snprintf(number, sizeof number, "0x%08Xu,", icon.argb[i]);
            out += number;
        }
        out += "\n};\n\n";
    }
    out += "constexpr IconImage images[] = {\n";
    // The array names are built from the size alone, so the icons passed in must have distinct
    // sizes.
    for (const IconPicture& icon : icons) {
        const std::string size = std::to_string(icon.size);
        out += "    {" + size + ", " + size + ", pixels" + size + "},\n";
    }
    out +=
        "};\n\n}  // namespace\n\nstd::span<const IconImage> VantrIconImages() noexcept { return images; }\n\n}  // "
        "namespace assets\n";
    return out;
}

}  // namespace art
