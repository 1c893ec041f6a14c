// What one call of RETURNPCX leaves for the next: the palette, width and
// height of the last header and palette read, a failed open, refused files and
// the retried allocation of the block.

#include "tests/pcx/PcxFixtures.h"
#include "tools/pcxenc/PcxEncoder.h"

#include <gtest/gtest.h>

namespace pcxtest {
namespace {

// A 5 × 3 picture whose outputs every later call can be compared against.
struct Reference {
    Palette palette = DistinctPalette(11);
    Bytes indices = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    std::string path;

    // The path is declared after the indices and the palette because its initializer encodes both,
    // and members are initialized in the order of their declaration.
    explicit Reference(const TempFolder& folder)
        : path(folder.Write("reference.pcx", pcx::EncodePcx(indices, 5, 3, palette))) {}

    // Brings the decoder to a known state, with this palette, width 5 and height 3 as the last
    // ones read. A later call that reads no header must then repeat exactly these.
    void DecodeAndCheck() const {
        const Decoded decoded = Decode(path);
        ASSERT_EQ(decoded.result, 0);
        ASSERT_EQ(decoded.pixels, BottomUp(indices, 5, 3));
    }
};

void ExpectOutputsOf(const Decoded& decoded, const Palette& palette, std::uint16_t width, std::uint16_t height) {
    EXPECT_EQ(decoded.palette, palette);
    EXPECT_EQ(decoded.width, width);
    EXPECT_EQ(decoded.height, height);
}

TEST(CallState, FailedOpenRepeatsTheLastHeaderAndPaletteAndTheNextFileDecodes) {
    TempFolder folder;
    const Reference reference(folder);
    const Bytes other = {200, 201, 202, 203};
    const Palette otherPalette = DistinctPalette(99);
    const std::string otherPath = folder.Write("other.pcx", pcx::EncodePcx(other, 2, 2, otherPalette));
    // A directory with a picture's name exists but cannot be read as a file.
    std::filesystem::create_directory(folder.Path() / "folder.pcx");

    const std::string unopenable[] = {(folder.Path() / "missing.pcx").string(), (folder.Path() / "folder.pcx").string(),
                                      ""};
    for (const std::string& path : unopenable) {
        SCOPED_TRACE("cannot open '" + path + "'");
        // Each round ends with the other picture decoded, so the reference has to be decoded again
        // before the next failure.
        reference.DecodeAndCheck();
        const Decoded failed = Decode(path);
        EXPECT_EQ(failed.result, 1);
        EXPECT_FALSE(failed.hasBlock);
        // A failed open is told by the result 1 and the lack of a block, not by the outputs, which
        // look like those of a good 5 × 3 picture.
        ExpectOutputsOf(failed, reference.palette, 5, 3);

        const Decoded next = Decode(otherPath);
        EXPECT_EQ(next.result, 0);
        ExpectOutputsOf(next, otherPalette, 2, 2);
        EXPECT_EQ(next.pixels, BottomUp(other, 2, 2));
    }
}

struct RefusedCase {
    const char* name;
    Bytes file;
    bool readsHeaderAndPalette;  // else the outputs stay those of the reference
    std::uint16_t width = 0;
    std::uint16_t height = 0;
};

TEST(CallState, FilesThatCannotBeDecodedGiveNoBlockAndReturnNormally) {
    TempFolder folder;
    const Reference reference(folder);
    const Palette palette = DistinctPalette(42);
    const Bytes someRows = {0xC5, 0x01, 0xC5, 0x02};
    // A 5 × 2 picture in two runs: 0xC5 stands for five pixels of the value after it, so the rows
    // are all 1 and all 2.
    const Bytes full = BuildPcx({0, 0, 4, 1, 0}, someRows, palette);
    // The marker and the palette take 769 bytes, so a file of 768 is too short. Sizes are the
    // maximum plus one in 16 bits: 65535 wraps to 0, and 2050 gives 2051, one more than the widest
    // row that decodes.
    const RefusedCase cases[] = {
        {"an empty file", {}, false},
        {"a file that ends inside the header", Bytes(full.begin(), full.begin() + 11), false},
        {"a file one byte too short for the palette", Bytes(768, 0), false},
        {"width 0 (Xmax 65535)", BuildPcx({0, 0, 0xFFFF, 1, 5}, someRows, palette), true, 0, 2},
        {"width 2051, wider than the row buffer", BuildPcx({0, 0, 2050, 1, 0}, someRows, palette), true, 2051, 2},
        {"height 0 (Ymax 65535)", BuildPcx({0, 0, 4, 0xFFFF, 0}, someRows, palette), true, 5, 0},
    };
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(c.name);
        reference.DecodeAndCheck();
        const std::uint32_t liveBefore = GlobalLiveBlocks();
        const Decoded decoded = Decode(folder.Write("refused.pcx", c.file));
        EXPECT_EQ(GlobalLiveBlocks(), liveBefore);
        // Unlike a failed open, a refused file still returns 0, so a caller has to look at the
        // block to know whether there is a picture.
        EXPECT_EQ(decoded.result, 0);
        EXPECT_FALSE(decoded.hasBlock);
        if (c.readsHeaderAndPalette) {
            ExpectOutputsOf(decoded, palette, c.width, c.height);
        } else {
            ExpectOutputsOf(decoded, reference.palette, 5, 3);
        }
    }
}

TEST(CallState, TheWholeNameOfUpTo255CharactersIsUsed) {
    TempFolder folder;
    std::string path = (folder.Path() / "p").string();
    // Keeps the subtraction in the next line from going below zero, where the unsigned count of x
    // would become huge.
    ASSERT_LT(path.size(), 200u);
    // Filled up to 250 characters with the extension's 4 included, which leaves room for two more
    // within the 255 a length byte can hold.
    path += std::string(250 - path.size() - 4, 'x') + ".pcx";
    ASSERT_EQ(path.size(), 250u);
    const Bytes indices = {7, 8};
    folder.Write(std::filesystem::path(path).filename().string(), pcx::EncodePcx(indices, 2, 1, DistinctPalette(1)));

    const Decoded whole = Decode(path);
    EXPECT_EQ(whole.result, 0);
    EXPECT_EQ(whole.pixels, indices);
    EXPECT_EQ(Decode(path + "-x").result, 1) << "no character of the name is ignored";

    // The length byte, not a terminator, ends the name.
    Bytes name = PrefixedName(path + "-x");
    // The two extra characters are still in the buffer, but a length of 250 stops before them and
    // the file is found.
    name[0] = static_cast<std::uint8_t>(path.size());
    EXPECT_EQ(DecodeName(name).result, 0);
    // A length of 248 cuts the name off after ".p", and no such file exists.
    name[0] = static_cast<std::uint8_t>(path.size() - 2);
    EXPECT_EQ(DecodeName(name).result, 1);
}

// The block is asked for again at each completed row until it is granted, and rows finished before
// then are lost. With 1 failure the top row is missing and the block reads 4, 3, 2, 0 from its
// start. With 4 failures all four rows have passed and there is no block.
TEST(CallState, RowsCompletedWhileAllocationFailsAreDroppedAndTheAllocationRetried) {
    struct RetryCase {
        std::uint32_t failures;
        bool hasBlock;
    };
    const RetryCase cases[] = {{0, true}, {1, true}, {3, true}, {4, false}, {9, false}};
    TempFolder folder;
    const Bytes indices = {1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4};  // rows from the top: 1, 2, 3, 4
    const std::string path = folder.Write("rows.pcx", pcx::EncodePcx(indices, 3, 4, DistinctPalette(5)));
    for (const RetryCase& c : cases) {
        SCOPED_TRACE("allocations failing: " + std::to_string(c.failures));
        const std::uint32_t liveBefore = GlobalLiveBlocks();
        GlobalFailAllocations(c.failures);
        const Decoded decoded = Decode(path);
        // Nine failures are more than four rows use up, and those left over would hit later
        // allocations.
        GlobalFailAllocations(0);
        EXPECT_EQ(GlobalLiveBlocks(), liveBefore);
        EXPECT_EQ(decoded.result, 0);
        ExpectOutputsOf(decoded, DistinctPalette(5), 3, 4);
        ASSERT_EQ(decoded.hasBlock, c.hasBlock);
        if (!c.hasBlock) continue;
        Bytes expected = BottomUp(indices, 3, 4);  // the file's first rows are the block's last
        // Each failure costs one row of 3 bytes at the end of the block, which has to read as
        // zero.
        std::fill(expected.end() - 3 * c.failures, expected.end(), 0);
        EXPECT_EQ(decoded.pixels, expected);
    }
}

TEST(CallState, ExitProcedureReturnsOne) { EXPECT_EQ(WEP(0), 1); }

}  // namespace
}  // namespace pcxtest
