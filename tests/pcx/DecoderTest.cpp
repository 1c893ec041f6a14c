// RETURNPCX on small pictures: files the project's encoder writes, checked
// against the indices they were made from, and files built byte by byte for
// the cases an encoder never writes.

#include "tests/pcx/PcxFixtures.h"
#include "tools/pcxenc/PcxEncoder.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

namespace pcxtest {
namespace {

struct EncodedCase {
    const char* name;
    std::uint16_t width;
    std::uint16_t height;
    std::function<std::uint8_t(std::size_t x, std::size_t y, std::mt19937& random)> pixel;
};

Bytes MakeIndices(const EncodedCase& c) {
    std::mt19937 random(c.width * 31u + c.height);
    Bytes indices(static_cast<std::size_t>(c.width) * c.height);
    for (std::size_t y = 0; y < c.height; ++y) {
        for (std::size_t x = 0; x < c.width; ++x) indices[y * c.width + x] = c.pixel(x, y, random);
    }
    return indices;
}

std::uint8_t Noise(std::mt19937& random) { return static_cast<std::uint8_t>(random()); }

TEST(Decoder, EncodedPicturesComeOutBottomUpAsTheirIndices) {
    const EncodedCase cases[] = {
        {"single pixel of a run-code value", 1, 1, [](auto, auto, auto&) { return std::uint8_t{200}; }},
        {"one row sits at the start of the block", 7, 1,
         [](std::size_t x, auto, auto&) { return static_cast<std::uint8_t>(x * 40); }},
        {"odd width, every row different", 5, 3,
         [](std::size_t x, std::size_t y, auto&) { return static_cast<std::uint8_t>(190 + x + 5 * y); }},
        {"runs as wide as the row, width 63", 63, 3,
         [](auto, std::size_t y, auto&) { return static_cast<std::uint8_t>(y + 1); }},
        {"runs split at 63, width 65", 65, 3,
         [](std::size_t x, std::size_t y, auto&) { return static_cast<std::uint8_t>(x < 64 ? y + 1 : 250); }},
        {"literal stretches longer than a window, ending at the row end", 100, 4,
         [](std::size_t x, std::size_t y, auto&) { return static_cast<std::uint8_t>((x + y) % 192); }},
        {"the widest row", 2050, 2, [](auto, auto, auto& random) { return Noise(random); }},
        {"noise spread over several read buffers", 301, 97, [](auto, auto, auto& random) { return Noise(random); }},
        {"short runs among literals, as in a photograph", 700, 40,
         [](std::size_t x, std::size_t y, auto& random) {
             return static_cast<std::uint8_t>((x / 3 + y) % 256 + random() % 2);
         }},
        {"a block of more than 8 MB, with rows of odd length", 2049, 4095,
         [](std::size_t x, std::size_t y, auto&) { return static_cast<std::uint8_t>((x / 5 + y) % 256); }},
        {"flat areas with some noise", 325, 146,
         [](std::size_t x, std::size_t y, auto& random) {
             return random() % 16 == 0 ? Noise(random) : static_cast<std::uint8_t>((x / 40 + y / 30) * 17);
         }},
    };
    for (const EncodedCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const Bytes indices = MakeIndices(c);
        const Palette palette = DistinctPalette(static_cast<std::uint8_t>(c.width));
        const std::string path = folder.Write("picture.pcx", pcx::EncodePcx(indices, c.width, c.height, palette));
        const Decoded decoded = Decode(path);
        EXPECT_EQ(decoded.result, 0);
        EXPECT_EQ(decoded.width, c.width);
        EXPECT_EQ(decoded.height, c.height);
        EXPECT_EQ(decoded.palette, palette);
        ASSERT_TRUE(decoded.hasBlock);
        EXPECT_EQ(decoded.blockSize, indices.size());
        EXPECT_TRUE(decoded.blockWasUnlocked);
        EXPECT_EQ(decoded.pixels, BottomUp(indices, c.width, c.height));
    }
}

// Palette entries below 192 only, so that a palette decoded as pixel data
// (when the image data ends too early) reads as plain pixels.
Palette LowPalette() {
    Palette palette{};
    for (std::size_t i = 0; i < palette.size(); ++i) palette[i] = static_cast<std::uint8_t>(1 + i % 190);
    return palette;
}

Bytes Repeat(std::uint8_t value, std::size_t count) { return Bytes(count, value); }

Bytes Join(std::initializer_list<Bytes> parts) {
    Bytes joined;
    for (const Bytes& part : parts) joined.insert(joined.end(), part.begin(), part.end());
    return joined;
}

struct StreamCase {
    const char* name;
    RawHeader header;
    Bytes data;
    Bytes expectedTopDown;  // width × height pixels, rows from the top
    Palette palette = DistinctPalette(3);
    std::uint8_t marker = 12;
    Bytes between = {};
};

std::vector<StreamCase> StreamCases() {
    std::vector<StreamCase> cases = {
        {"a run of length 0 writes nothing and takes its value",
         {0, 0, 2, 0, 0},
         {0xC0, 0x05, 0x01, 0x02, 0x03},
         {1, 2, 3}},
        {"a run that passes the row end goes on in the next row",
         {0, 0, 3, 1, 0},
         {0xC6, 0x07, 0x01, 0x02},
         {7, 7, 7, 7, 7, 7, 1, 2}},
        {"a run longer than the rows left stores nothing outside the block",
         {0, 0, 1, 1, 0},
         {0xC8, 0x05, 0x09},
         {5, 5, 5, 5}},
        {"a run across many rows of width 1",
         {0, 0, 0, 99, 0},
         {0xFF, 0x05, 0xC0 | 37, 0x06},
         Join({Repeat(5, 63), Repeat(6, 37)})},
        {"bytes between the last row and the palette are never stored",
         {0, 0, 2, 0, 0},
         {1, 2, 3},
         {1, 2, 3},
         DistinctPalette(3),
         12,
         {0xC5, 0x09, 4, 5}},
        {"a palette marker other than 12 changes nothing",
         {0, 0, 1, 0, 0},
         {0xC2, 0xC7},
         {0xC7, 0xC7},
         DistinctPalette(3),
         0xC3},
        {"Xmin and Ymin are not used", {5, 9, 2, 1, 0}, {1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 6}},
        {"extra bytes of a longer line shift the rows after it",
         {0, 0, 2, 1, 4},
         {1, 2, 3, 4, 5, 6, 7, 8},
         {1, 2, 3, 4, 5, 6}},
    };

    // The data ends after 50 pixels; the marker and the palette follow as
    // pixel data and complete rows 0 to 7; rows 8 to 19 are never reached.
    const Palette low = LowPalette();
    Bytes early = Join({Repeat(9, 50), {12}, Bytes(low.begin(), low.end())});
    early.resize(800);
    early.resize(100 * 20, 0);
    cases.push_back(
        {"data that ends early leaves the rows never reached zero", {0, 0, 99, 19, 0}, {0xC0 | 50, 9}, early, low});

    // The last byte of the file is a run code without its value: it ends the
    // decoding and no byte of the buffer is taken a second time.
    Palette cut = low;
    cut[767] = 0xC4;
    Bytes cutPixels = Join({{12}, Bytes(cut.begin(), cut.end() - 1)});
    cutPixels.resize(700);
    cutPixels.resize(100 * 10, 0);
    cases.push_back({"a file that ends inside a run code", {0, 0, 99, 9, 0}, {}, cutPixels, cut});

    // Runs of 63 across rows of 100, the last one reaching past the last row.
    Bytes wideRuns;
    Bytes wideRunPixels;
    for (std::uint8_t value = 1; value <= 7; ++value) {
        wideRuns.insert(wideRuns.end(), {0xFF, static_cast<std::uint8_t>(value * 30)});
        wideRunPixels.insert(wideRunPixels.end(), 63, static_cast<std::uint8_t>(value * 30));
    }
    wideRunPixels.resize(400);
    cases.push_back({"runs across wide rows, the last past the end", {0, 0, 99, 3, 0}, wideRuns, wideRunPixels});

    // Four runs, then the marker and the palette as pixels: 14 rows of 70
    // complete, the 15th is left part-way and must read as zero.
    Bytes partialData;
    Bytes partialPixels;
    for (std::uint8_t value : {200, 201, 202, 203}) {
        partialData.insert(partialData.end(), {0xFF, value});
        partialPixels.insert(partialPixels.end(), 63, value);
    }
    partialPixels = Join({partialPixels, {12}, Bytes(low.begin(), low.end())});
    partialPixels.resize(14 * 70);
    partialPixels.resize(70 * 20, 0);
    cases.push_back({"a wide row left part-way reads as zero", {0, 0, 69, 19, 0}, partialData, partialPixels, low});

    // More rows than a signed 16-bit count can number.
    Bytes tallData;
    Bytes tallPixels;
    for (std::size_t row = 0; row < 40000; row += 63) {
        const std::size_t count = std::min<std::size_t>(63, 40000 - row);
        const auto value = static_cast<std::uint8_t>(row / 63 % 180);
        tallData.insert(tallData.end(), {static_cast<std::uint8_t>(0xC0 | count), value});
        tallPixels.insert(tallPixels.end(), count, value);
    }
    cases.push_back({"a picture taller than 32767 rows", {0, 0, 0, 39999, 0}, tallData, tallPixels});

    // A run code in the last byte of the first read buffer, its value in the
    // next; the marker completes the last row.
    Bytes straddle = Repeat(1, 8191);
    straddle.insert(straddle.end(), {0xC3, 0x44, 0x02});
    cases.push_back({"a run code whose value comes with the next read",
                     {0, 0, 2048, 3, 0},
                     straddle,
                     Join({Repeat(1, 8191), Repeat(0x44, 3), {2, 12}})});
    return cases;
}

TEST(Decoder, HandBuiltStreamsGiveTheirPixels) {
    TempFolder folder;
    for (const StreamCase& c : StreamCases()) {
        SCOPED_TRACE(c.name);
        const auto width = static_cast<std::uint16_t>(c.header.xmax + 1);
        const auto height = static_cast<std::uint16_t>(c.header.ymax + 1);
        ASSERT_EQ(c.expectedTopDown.size(), static_cast<std::size_t>(width) * height);
        const std::string path = folder.Write("stream.pcx", BuildPcx(c.header, c.data, c.palette, c.marker, c.between));
        const std::uint32_t liveBefore = GlobalLiveBlocks();
        const Decoded decoded = Decode(path);
        EXPECT_EQ(GlobalLiveBlocks(), liveBefore);
        EXPECT_EQ(decoded.result, 0);
        EXPECT_EQ(decoded.width, width);
        EXPECT_EQ(decoded.height, height);
        EXPECT_EQ(decoded.palette, c.palette);
        ASSERT_TRUE(decoded.hasBlock);
        EXPECT_EQ(decoded.pixels, BottomUp(c.expectedTopDown, width, height));
    }
}

}  // namespace
}  // namespace pcxtest
