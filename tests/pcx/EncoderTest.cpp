// The encoder's files byte by byte: the header fields the decoder and other
// readers rely on, the run-length codes, and the palette behind its marker.

#include "platform/base/LittleEndian.h"
#include "tests/pcx/PcxFixtures.h"
#include "tools/pcxenc/PcxEncoder.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace pcxtest {
namespace {

// Loads a little-endian 16-bit field. The offset is not checked against the file size, so a caller
// first has to make sure that the file is long enough.
std::uint16_t WordAt(const Bytes& file, std::size_t offset) { return base::Load16(file.data() + offset); }

TEST(Encoder, HeaderDescribesAnOddWidthPictureOfOnePlane) {
    const Bytes indices(5 * 3, 1);
    const Palette palette = DistinctPalette(8);
    const Bytes file = pcx::EncodePcx(indices, 5, 3, palette);
    // Asserted, because the reads below index the file directly. The bound is the 128-byte header
    // plus the marker and its 768 palette bytes; the file must be longer than that, since the row
    // codes lie between.
    ASSERT_GT(file.size(), 128u + 769u);
    EXPECT_EQ(file[0], 10);
    EXPECT_EQ(file[1], 5);
    EXPECT_EQ(file[2], 1);
    EXPECT_EQ(file[3], 8);
    EXPECT_EQ(WordAt(file, 4), 0);   // Xmin
    EXPECT_EQ(WordAt(file, 6), 0);   // Ymin
    // The maxima are inclusive: five columns and three rows end at column 4 and row 2.
    EXPECT_EQ(WordAt(file, 8), 4);   // Xmax
    EXPECT_EQ(WordAt(file, 10), 2);  // Ymax
    EXPECT_EQ(file[64], 0);
    EXPECT_EQ(file[65], 1);          // planes
    EXPECT_EQ(WordAt(file, 66), 5);  // BytesPerLine, odd as the width
    EXPECT_EQ(WordAt(file, 68), 1);  // colour palette
    // Found from the end of the file, because the length of the row codes before it varies with
    // the picture.
    EXPECT_EQ(file[file.size() - 769], 12);
    EXPECT_TRUE(std::equal(palette.begin(), palette.end(), file.end() - 768));
}

TEST(Encoder, RowsAreCodedOnTheirOwnInRunsOfAtMost63) {
    struct CodeCase {
        const char* name;
        std::uint16_t width;
        std::uint16_t height;
        Bytes indices;
        Bytes codes;
    };
    // A code byte with both top bits set holds a run length in its low six bits: 0xC2 is two and
    // 0xFF is 63. A pixel of 192 or more would read as such a code, so even a single one needs
    // 0xC1 before it. 127 pixels of 200 become 63 + 63 + 1, thus three pairs, while the 64th pixel
    // of value 9 can stand alone.
    const CodeCase cases[] = {
        {"single bytes below 192 stand alone", 3, 1, {0, 191, 5}, {0, 191, 5}},
        {"a single byte of 192 or more is a run of one", 3, 1, {192, 1, 255}, {0xC1, 192, 1, 0xC1, 255}},
        {"a run does not pass the row end", 2, 2, {7, 7, 7, 7}, {0xC2, 7, 0xC2, 7}},
        {"a run of 64 is split at 63", 64, 1, Bytes(64, 9), {0xFF, 9, 9}},
        {"a run of 127 is split twice", 127, 1, Bytes(127, 200), {0xFF, 200, 0xFF, 200, 0xC1, 200}},
    };
    for (const CodeCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes file = pcx::EncodePcx(c.indices, c.width, c.height, DistinctPalette(0));
        // Must stop the case on a mismatch: in a file that is too short, the iterators below would
        // cross.
        ASSERT_EQ(file.size(), 128 + c.codes.size() + 769);
        EXPECT_EQ(Bytes(file.begin() + 128, file.end() - 769), c.codes);
    }
}

TEST(Encoder, RefusesPicturesItCannotDescribe) {
    const Palette palette{};
    const Bytes six(6, 0);
    EXPECT_THROW((void)pcx::EncodePcx(six, 0, 6, palette), std::invalid_argument);
    EXPECT_THROW((void)pcx::EncodePcx(six, 6, 0, palette), std::invalid_argument);
    // A 2 by 2 picture needs four indices, so a surplus is refused as well.
    EXPECT_THROW((void)pcx::EncodePcx(six, 2, 2, palette), std::invalid_argument);
}

// Failures come back in the result, with the file's name in the message. The damaged file has six
// bytes, fewer than the eight of a PNG signature.
TEST(Encoder, PngReaderRefusesWhatIsNoPng) {
    TempFolder folder;
    const pcx::PngReadResult missing = pcx::ReadIndexedPng((folder.Path() / "missing.png").string());
    EXPECT_FALSE(missing.ok);
    EXPECT_NE(missing.error.find("missing.png"), std::string::npos);
    const pcx::PngReadResult damaged = pcx::ReadIndexedPng(folder.Write("damaged.png", {0x89, 'P', 'N', 'G', 1, 2}));
    EXPECT_FALSE(damaged.ok);
    EXPECT_NE(damaged.error.find("damaged.png"), std::string::npos);
}

}  // namespace
}  // namespace pcxtest
