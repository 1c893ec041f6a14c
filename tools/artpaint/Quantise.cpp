/*
 * Reduces a picture to a palette of at most 256 colours and one index per pixel. Quantise counts
 * the rounded colours, BuildPalette turns the counts into a palette, and a second pass over the
 * pixels finds the nearest entry for each. Only when the colours do not fit does MedianCut supply
 * starting entries, which BuildPalette then refines. Both passes read pixels through PackedAt, so
 * the lookup sees exactly the colours that were counted.
 */
#include "tools/artpaint/Quantise.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_map>

namespace art {
namespace {

// One distinct colour, packed as 0xRRGGBB, and the number of pixels that have it.
struct Entry {
    std::uint32_t colour;
    std::uint64_t count;
};

// Channel 0 is red, 1 green and 2 blue: for 0x123456, channel 1 shifts by 8 and gives 0x34.
[[nodiscard]] int Channel(std::uint32_t colour, int channel) noexcept {
    return static_cast<int>((colour >> (16 - 8 * channel)) & 0xFF);
}

[[nodiscard]] int Clamp8(double value) noexcept { return std::clamp(static_cast<int>(std::lround(value)), 0, 255); }

struct Box {
    std::vector<Entry> entries;
    [[nodiscard]] std::uint64_t Count() const {
        std::uint64_t total = 0;
        for (const Entry& e : entries) total += e.count;
        return total;
    }
    // Returns the channel with the largest spread and that spread. Equal spreads keep the earlier
    // channel, and a box of one colour gives a spread of 0.
    [[nodiscard]] std::pair<int, int> WidestChannel() const {
        int best = 0, bestRange = -1;
        for (int c = 0; c < 3; ++c) {
            int low = 255, high = 0;
            for (const Entry& e : entries) {
                low = std::min(low, Channel(e.colour, c));
                high = std::max(high, Channel(e.colour, c));
            }
            if (high - low > bestRange) {
                bestRange = high - low;
                best = c;
            }
        }
        return {best, bestRange};
    }
};

// Splits one box at a time until there are enough or no box has two colours left. The colours must
// be distinct, as histogram keys are, so that a box with two entries has a spread above 0 and can
// be picked.
[[nodiscard]] std::vector<Box> MedianCut(std::vector<Entry> colours, std::size_t boxes) {
    std::vector<Box> result{Box{std::move(colours)}};
    while (result.size() < boxes) {
        std::size_t pick = result.size();
        double bestScore = 0;
        for (std::size_t i = 0; i < result.size(); ++i) {
            if (result[i].entries.size() < 2) continue;
            // The square root keeps large flat areas from taking all the splits: a spread of 10
            // over 10000 pixels scores 1000, the same as a spread of 100 over 100 pixels.
            const double score = result[i].WidestChannel().second * std::sqrt(static_cast<double>(result[i].Count()));
            if (score > bestScore) {
                bestScore = score;
                pick = i;
            }
        }
        if (pick == result.size()) break;
        Box& box = result[pick];
        const int channel = box.WidestChannel().first;
        // Ties are ordered by the whole colour, so the order, and with it the palette, does not
        // depend on how the sort treats equal elements.
        std::sort(box.entries.begin(), box.entries.end(), [&](const Entry& a, const Entry& b) {
            return Channel(a.colour, channel) != Channel(b.colour, channel)
                       ? Channel(a.colour, channel) < Channel(b.colour, channel)
                       : a.colour < b.colour;
        });
        // The cut falls where half the pixels, not half the colours, lie below it. Counts 1, 1, 5,
        // 1 have half = 4; the running sum reaches 7 at the third entry, so three colours stay and
        // one moves to the new box.
        const std::uint64_t half = box.Count() / 2;
        std::uint64_t running = 0;
        std::size_t split = 1;
        for (; split < box.entries.size(); ++split) {
            running += box.entries[split - 1].count;
            if (running >= half) break;
        }
        // When the last colour alone holds more than half the pixels, the loop runs off the end:
        // counts 1, 1, 6 leave split at 3. The clamp brings it back to 2, so neither half is
        // empty.
        split = std::clamp<std::size_t>(split, 1, box.entries.size() - 1);
        Box upper{std::vector<Entry>(box.entries.begin() + static_cast<std::ptrdiff_t>(split), box.entries.end())};
        box.entries.resize(split);
        // This may reallocate the vector, so the reference box must not be used after it.
        result.push_back(std::move(upper));
    }
    return result;
}

[[nodiscard]] int Distance(std::uint32_t a, std::uint32_t b) noexcept {
    int total = 0;
    for (int c = 0; c < 3; ++c) {
        const int d = Channel(a, c) - Channel(b, c);
        total += d * d * (c == 1 ? 4 : (c == 0 ? 3 : 2));  // green matters most to the eye
    }
    return total;
}

// Needs a palette with at least one entry. Of equally near entries the first wins, so a colour
// listed twice is always given its lower index.
[[nodiscard]] std::size_t Nearest(const std::vector<std::uint32_t>& palette, std::uint32_t colour) noexcept {
    std::size_t best = 0;
    int bestDistance = Distance(palette[0], colour);
    for (std::size_t i = 1; i < palette.size(); ++i) {
        const int d = Distance(palette[i], colour);
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

// The entries of exact come first, in their given order. They must leave at least one of the 256
// places free whenever the picture has other colours.
[[nodiscard]] std::vector<std::uint32_t> BuildPalette(const std::map<std::uint32_t, std::uint64_t>& histogram,
                                                      const std::vector<std::uint32_t>& exact) {
    std::vector<std::uint32_t> palette = exact;
    std::vector<Entry> rest;
    for (const auto& [colour, count] : histogram)
        if (std::find(exact.begin(), exact.end(), colour) == exact.end()) rest.push_back({colour, count});
    if (rest.size() + palette.size() <= 256) {
        for (const Entry& e : rest) palette.push_back(e.colour);
        return palette;
    }
    // More colours than places remain here, so the median cut can fill every free place and the
    // palette ends with 256 entries.
    const auto boxes = MedianCut(rest, 256 - palette.size());
    const std::size_t first = palette.size();
    for (const Box& box : boxes) {
        double r = 0, g = 0, b = 0;
        const double total = static_cast<double>(box.Count());
        for (const Entry& e : box.entries) {
            r += Channel(e.colour, 0) * static_cast<double>(e.count);
            g += Channel(e.colour, 1) * static_cast<double>(e.count);
            b += Channel(e.colour, 2) * static_cast<double>(e.count);
        }
        // Each box becomes the mean of its colours weighted by pixel count, so a common shade
        // pulls the entry towards itself.
        palette.push_back(
            static_cast<std::uint32_t>(Clamp8(r / total) << 16 | Clamp8(g / total) << 8 | Clamp8(b / total)));
    }
    // A few rounds of moving each free entry to the mean of the colours
    // nearest to it, which takes the edges of the median cut's boxes away.
    for (int round = 0; round < 4; ++round) {
        // Four sums per entry: red, green, blue and the pixel count.
        std::vector<double> sums(palette.size() * 4, 0.0);
        for (const Entry& e : rest) {
            // The search covers the exact entries too. Colours nearest to one of those will be
            // drawn with it, so they do not pull on any free entry.
            const std::size_t i = Nearest(palette, e.colour);
            for (int c = 0; c < 3; ++c)
                sums[i * 4 + static_cast<std::size_t>(c)] += Channel(e.colour, c) * static_cast<double>(e.count);
            sums[i * 4 + 3] += static_cast<double>(e.count);
        }
        // Starting at first leaves the exact entries unmoved. A free entry that attracted no
        // colour keeps its value, which also avoids dividing by zero.
        for (std::size_t i = first; i < palette.size(); ++i) {
            const double n = sums[i * 4 + 3];
            if (n <= 0) continue;
            palette[i] = static_cast<std::uint32_t>(Clamp8(sums[i * 4] / n) << 16 | Clamp8(sums[i * 4 + 1] / n) << 8 |
                                                    Clamp8(sums[i * 4 + 2] / n));
        }
    }
    return palette;
}

}  // namespace

std::uint32_t PackedAt(const Image& image, int x, int y) noexcept {
    const Rgb c = image.At(x, y);
    return static_cast<std::uint32_t>(Clamp8(c.r) << 16 | Clamp8(c.g) << 8 | Clamp8(c.b));
}

IndexedPicture Quantise(const Image& image, const std::vector<std::uint32_t>& exact) {
    std::map<std::uint32_t, std::uint64_t> histogram;
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x) ++histogram[PackedAt(image, x, y)];
    const std::vector<std::uint32_t> palette = BuildPalette(histogram, exact);

    IndexedPicture picture;
    picture.width = image.Width();
    picture.height = image.Height();
    // Entries past the end of a shorter palette keep the zeros they were initialised with.
    for (std::size_t i = 0; i < palette.size(); ++i) {
        picture.palette[i * 3] = static_cast<std::uint8_t>(palette[i] >> 16);
        picture.palette[i * 3 + 1] = static_cast<std::uint8_t>(palette[i] >> 8);
        picture.palette[i * 3 + 2] = static_cast<std::uint8_t>(palette[i]);
    }
    // The nearest entry is searched once per distinct colour; repeated pixels take the stored
    // index. The index fits a byte because the palette has at most 256 entries.
    std::unordered_map<std::uint32_t, std::uint8_t> cache;
    picture.indices.reserve(static_cast<std::size_t>(image.Width() * image.Height()));
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            const std::uint32_t colour = PackedAt(image, x, y);
            auto found = cache.find(colour);
            if (found == cache.end())
                found = cache.emplace(colour, static_cast<std::uint8_t>(Nearest(palette, colour))).first;
            picture.indices.push_back(found->second);
        }
    }
    return picture;
}

}  // namespace art
