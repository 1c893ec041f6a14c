// Bitmaps, DIB conversion, BitBlt through clip lists, palettes and the object
// rules of selection and deletion.

#include <gtest/gtest.h>

#include <vector>

#include "LegendPicture.h"
#include "platform/gdi/Gdi.h"
#include "tests/support/ImageCompare.h"

using namespace win;

namespace {

// Drives the GDI calls through their public handles and compares the resulting surfaces pixel by
// pixel. The DIB tests lay a header and colour table side by side, in the layout a BITMAPINFO
// pointer expects, hand them over with raw bytes, and check each pixel against the table entry its
// index names. The blit tests draw letter pictures into memory contexts, copy between them and
// compare the whole target, so that a stray write shows as well as a missing one. The object and
// palette tests depend on the order of selecting, deleting and deselecting, since a selected
// bitmap outlives its deletion.
struct DibInfo {
  BITMAPINFOHEADER header;
  RGBQUAD colours[256];
};

// The largest index the padding test stores as a pixel is 15, so a pixel taken from the padding
// cannot match an expected colour.
constexpr std::uint8_t kPaddingIndex = 200;

// RGBQUAD is ordered blue, green, red, so red carries the index itself and no two entries are
// alike. Blue wraps at 256: entry 250 has 750 - 512 = 238.
RGBQUAD Entry(int i) { return RGBQUAD{static_cast<BYTE>(i * 3), static_cast<BYTE>(255 - i), static_cast<BYTE>(i), 0}; }
// Gives the entry as a surface stores it, with red in the high byte: entry 1 is blue 3, green 254,
// red 1, hence 0x01FE03.
std::uint32_t EntryPixel(int i) {
  const RGBQUAD q = Entry(i);
  return (std::uint32_t{q.rgbRed} << 16) | (std::uint32_t{q.rgbGreen} << 8) | q.rgbBlue;
}

// A positive height means the rows are stored bottom-up, a negative one top-down. A sizeImage of 0
// is allowed for uncompressed data and leaves the size to follow from width and height.
DibInfo EightBitInfo(int width, int height, DWORD sizeImage) {
  DibInfo info{};
  info.header.biSize = 40;
  info.header.biWidth = width;
  info.header.biHeight = height;
  info.header.biPlanes = 1;
  info.header.biBitCount = 8;
  info.header.biCompression = BI_RGB;
  info.header.biSizeImage = sizeImage;
  info.header.biClrUsed = 256;
  info.header.biClrImportant = 256;
  for (int i = 0; i < 256; ++i) {
    info.colours[i] = Entry(i);
  }
  return info;
}

// The header goes in twice, first for the size of the bitmap and then, with the table behind it,
// as the format of the bits. No length of the bits is passed, so they must cover what the header
// describes or states. The caller deletes the bitmap.
HBITMAP MakeDib(const DibInfo& info, const std::vector<std::uint8_t>& bits) {
  return CreateDIBitmap(nullptr, &info.header, CBM_INIT, bits.data(), reinterpret_cast<const BITMAPINFO*>(&info),
                        DIB_RGB_COLORS);
}

TEST(Dib, EightBitRowsArePaddedToFourBytesAndReadBottomUp) {
  // The widths leave 3, 1, 0 and 3 bytes of padding in a row.
  for (const int width : {1, 3, 4, 5}) {
    const int height = 3;
    // Rounds up to a multiple of four: width 5 gives 8 / 4 * 4 = 8, width 4 stays 4.
    const int stride = (width + 3) / 4 * 4;
    // Exactly the bytes the format reads, so that a read past them is caught;
    // the padding holds an index whose colour must never show.
    std::vector<std::uint8_t> bits(static_cast<std::size_t>(stride * height), kPaddingIndex);
    for (int row = 0; row < height; ++row) {
      for (int x = 0; x < width; ++x) {
        // Indices count from 1 through the pixels without the padding, so each pixel has its own
        // colour and a wrong stride shifts what is read.
        bits[static_cast<std::size_t>(row * stride + x)] = static_cast<std::uint8_t>(1 + row * width + x);
      }
    }
    HBITMAP bitmap = MakeDib(EightBitInfo(width, height, 0), bits);
    ASSERT_NE(bitmap, nullptr) << "width " << width;
    const gdi::Surface* surface = BitmapSurface(bitmap);
    ASSERT_NE(surface, nullptr);
    ASSERT_EQ(surface->width, width);
    ASSERT_EQ(surface->height, height);
    for (int y = 0; y < height; ++y) {
      // The first stored row is the bottom one: with height 3, the top line y = 0 comes from
      // stored row 2.
      const int row = height - 1 - y;
      for (int x = 0; x < width; ++x) {
        EXPECT_EQ(surface->At(x, y), EntryPixel(1 + row * width + x)) << "width " << width << " at " << x << "," << y;
      }
    }
    DeleteObject(bitmap);
  }
}

TEST(Dib, StatedImageSizeBoundsTheRead) {
  // Rows of width 3 handed over unpadded, with the size stated as 3 x 3: the
  // rows are read as the format lays them out, and nothing past the 9 bytes.
  const std::vector<std::uint8_t> bits = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  HBITMAP bitmap = MakeDib(EightBitInfo(3, 3, 9), bits);
  ASSERT_NE(bitmap, nullptr);
  // The stride is 4 although the bytes were packed by 3. Stored row 0 takes bytes 1, 2, 3, row 1
  // starts at offset 4 with 5, 6, 7, and row 2 starts at offset 8, where only the 9 is left; the
  // two pixels past the stated size stay 0. The values 4 and 8 fall into the padding.
  const std::vector<std::uint32_t> expected = {EntryPixel(9),
                                               0,
                                               0,  // top: the ninth byte alone
                                               EntryPixel(5),
                                               EntryPixel(6),
                                               EntryPixel(7),
                                               EntryPixel(1),
                                               EntryPixel(2),
                                               EntryPixel(3)};
  EXPECT_EQ(BitmapSurface(bitmap)->pixels, expected);
  DeleteObject(bitmap);
}

TEST(Dib, TrueColourAndTopDownDibs) {
  DibInfo info{};
  info.header.biSize = 40;
  info.header.biWidth = 2;
  info.header.biHeight = -2;  // top-down
  info.header.biPlanes = 1;
  info.header.biBitCount = 24;
  // Rows of 6 bytes padded to 8: blue, green, red.
  const std::vector<std::uint8_t> bits = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0xEE, 0xEE,
                                          0x07, 0x08, 0x09, 0x0A, 0x0B, 0x0C, 0xEE, 0xEE};
  HBITMAP bitmap = MakeDib(info, bits);
  ASSERT_NE(bitmap, nullptr);
  // The bytes 01 02 03 are blue, green, red and become 0x030201. The negative height keeps the
  // rows in stored order, and an 0xEE in any pixel would mean that padding was read.
  EXPECT_EQ(BitmapSurface(bitmap)->pixels, (std::vector<std::uint32_t>{0x030201, 0x060504, 0x090807, 0x0C0B0A}));
  DeleteObject(bitmap);
}

TEST(Dib, UnreadableHeadersGiveNoBitmap) {
  struct Case {
    const char* name;
    WORD bitCount;
    DWORD compression;
    LONG width;
    LONG height;
  };
  const std::vector<std::uint8_t> bits(64, 0);
  // The cases depart from a readable 8-bit header of 2 by 2 in the one respect their name gives.
  // The huge one asks for 10,000,000,000 pixels, more than 32 bits can count.
  for (const Case& c : {Case{"4-bit", 4, BI_RGB, 2, 2}, Case{"run-length", 8, 1, 2, 2},
                        Case{"zero width", 8, BI_RGB, 0, 2}, Case{"zero height", 8, BI_RGB, 2, 0},
                        Case{"negative width", 8, BI_RGB, -2, 2}, Case{"huge", 8, BI_RGB, 100000, 100000}}) {
    DibInfo info = EightBitInfo(c.width, c.height, 0);
    info.header.biBitCount = c.bitCount;
    info.header.biCompression = c.compression;
    EXPECT_EQ(MakeDib(info, bits), nullptr) << c.name;
  }
}

TEST(Dib, WithoutPixelsOnlyTheSizeCounts) {
  // Four bits a pixel is refused when there are pixels to read, but here none are, so the depth
  // does not matter. The height of -2 still makes a bitmap 2 high.
  DibInfo info = EightBitInfo(3, -2, 0);
  info.header.biBitCount = 4;
  HBITMAP bitmap = CreateDIBitmap(nullptr, &info.header, 0, nullptr, nullptr, DIB_RGB_COLORS);
  ASSERT_NE(bitmap, nullptr);
  EXPECT_EQ(BitmapSurface(bitmap)->width, 3);
  EXPECT_EQ(BitmapSurface(bitmap)->height, 2);
  EXPECT_EQ(BitmapSurface(bitmap)->pixels, std::vector<std::uint32_t>(6, 0));
  DeleteObject(bitmap);
  // CBM_INIT with pixels needs the description of their format.
  const std::vector<std::uint8_t> bits(8, 0);
  EXPECT_EQ(CreateDIBitmap(nullptr, &info.header, CBM_INIT, bits.data(), nullptr, DIB_RGB_COLORS), nullptr);
}

// The background differs from 0, the colour of a fresh bitmap, so an untouched target pixel can be
// told from a copied blank one. The letters differ in their low byte, so a pixel copied from the
// wrong place shows.
const gditest::Legend kLegend = {
    {'.', 0x101010}, {'0', 0x000000}, {'a', 0xA00001}, {'b', 0xA00002}, {'c', 0xA00003}, {'d', 0xA00004},
    {'e', 0xA00005}, {'f', 0xA00006}, {'g', 0xA00007}, {'h', 0xA00008}, {'i', 0xA00009}, {'j', 0xA0000A},
    {'k', 0xA0000B}, {'l', 0xA0000C}, {'m', 0xA0000D}, {'n', 0xA0000E}, {'o', 0xA0000F}, {'p', 0xA00010},
};

// A memory context holding a bitmap of the picture; deleted with the fixture.
struct MemoryPicture {
  HDC dc = nullptr;
  HBITMAP bitmap = nullptr;
  HGDIOBJ previous = nullptr;

  // The bitmap has to be selected before the first SetPixel, which draws on whatever the context
  // holds. What was selected before is kept for the destructor.
  explicit MemoryPicture(const std::vector<std::string>& rows) {
    const gdi::Surface picture = gditest::Picture(rows, kLegend);
    dc = CreateCompatibleDC(nullptr);
    bitmap = CreateCompatibleBitmap(dc, picture.width, picture.height);
    previous = SelectObject(dc, bitmap);
    for (int y = 0; y < picture.height; ++y) {
      for (int x = 0; x < picture.width; ++x) {
        SetPixel(dc, x, y, gdi::ColourFromPixel(picture.At(x, y)));
      }
    }
  }
  // The order matters: a bitmap deleted while selected is only marked, so it is deselected first
  // and then freed at once.
  ~MemoryPicture() {
    SelectObject(dc, previous);
    DeleteObject(bitmap);
    DeleteDC(dc);
  }
  // A copy would delete the same handles a second time.
  MemoryPicture(const MemoryPicture&) = delete;
  MemoryPicture& operator=(const MemoryPicture&) = delete;
  [[nodiscard]] const gdi::Surface& Surface() const { return *BitmapSurface(bitmap); }
};

const std::vector<std::string> kSource = {"abcd", "efgh", "ijkl", "mnop"};

TEST(BitBlt, CopiesOnlyThroughTheClipListOfTheTarget) {
  MemoryPicture source(kSource);
  gdi::Surface window = gditest::Picture({"......", "......", "......", "......", "......", "......"}, kLegend);
  // Origin (1, 1) and two clip rectangles in surface coordinates, one of them
  // reaching past the surface.
  HDC dc = CreateSurfaceDC(window, POINT{1, 1}, {RECT{0, 0, 3, 3}, RECT{3, 3, 9, 9}});
  EXPECT_TRUE(BitBlt(dc, 0, 0, 4, 4, source.dc, 0, 0, SRCCOPY));
  DeleteDC(dc);
  EXPECT_TRUE(testsupport::SameImage(
      window, gditest::Picture({"......", ".ab...", ".ef...", "...kl.", "...op.", "......"}, kLegend),
      "blit_clip_list"));
}

TEST(BitBlt, StaysInsideBothSurfaces) {
  struct Case {
    const char* name;
    int x, y, width, height, sourceX, sourceY;
    std::vector<std::string> expected;
  };
  // Clipping on one side must shift the other. With sourceX -1 the first column has no source, so
  // target column 0 stays as it was and a lands in column 1; with the target at (-1, -1) the first
  // pixel that lands is f, from source (1, 1). The INT32_MAX sizes overflow if added to the
  // position in 32 bits.
  const std::vector<Case> cases = {
      {"source_left_of_its_bitmap", 0, 0, 3, 2, -1, 0, {".ab.", ".ef.", "....", "...."}},
      {"target_above_and_left", -1, -1, 3, 3, 0, 0, {"fg..", "jk..", "....", "...."}},
      {"past_the_bottom_right", 2, 2, 4, 4, 0, 0, {"....", "....", "..ab", "..ef"}},
      {"source_past_its_end", 0, 0, 4, 4, 2, 3, {"op..", "....", "....", "...."}},
      {"nothing_to_copy", 0, 0, 0, 4, 0, 0, {"....", "....", "....", "...."}},
      {"sizes_at_the_end_of_the_integers", 2, 3, INT32_MAX, INT32_MAX, 0, 0, {"....", "....", "....", "..ab"}},
      {"far_off_source", 0, 0, 4, 4, INT32_MIN, INT32_MAX, {"....", "....", "....", "...."}},
  };
  for (const Case& c : cases) {
    MemoryPicture source(kSource);
    MemoryPicture target({"....", "....", "....", "...."});
    // The call succeeds even when clipping leaves nothing to copy.
    EXPECT_TRUE(BitBlt(target.dc, c.x, c.y, c.width, c.height, source.dc, c.sourceX, c.sourceY, SRCCOPY)) << c.name;
    EXPECT_TRUE(
        testsupport::SameImage(target.Surface(), gditest::Picture(c.expected, kLegend), std::string("blit_") + c.name));
  }
}

TEST(BitBlt, OverlappingCopyWithinOneBitmapReadsTheOriginalPixels) {
  MemoryPicture picture(kSource);
  // Target (2, 2) must receive the f of (1, 1). A plain copy from the top left would already have
  // put a there and would spread it down the diagonal.
  EXPECT_TRUE(BitBlt(picture.dc, 1, 1, 3, 3, picture.dc, 0, 0, SRCCOPY));
  EXPECT_TRUE(testsupport::SameImage(picture.Surface(), gditest::Picture({"abcd", "eabc", "iefg", "mijk"}, kLegend),
                                     "blit_overlap"));
}

TEST(BitBlt, RefusesUnknownContextsAndOtherOperations) {
  MemoryPicture source(kSource);
  MemoryPicture target({"....", "....", "....", "...."});
  auto* bogus = reinterpret_cast<HDC>(static_cast<std::uintptr_t>(0x1234));
  EXPECT_FALSE(BitBlt(target.dc, 0, 0, 4, 4, bogus, 0, 0, SRCCOPY));
  EXPECT_FALSE(BitBlt(bogus, 0, 0, 4, 4, source.dc, 0, 0, SRCCOPY));
  EXPECT_FALSE(BitBlt(target.dc, 0, 0, 4, 4, source.dc, 0, 0, 0x00EE0086));
  HDC display = CreateDC("Display", nullptr, nullptr, nullptr);
  ASSERT_NE(display, nullptr);
  // A display context is refused as a target, unlike a memory or surface context.
  EXPECT_FALSE(BitBlt(display, 0, 0, 4, 4, source.dc, 0, 0, SRCCOPY));
  DeleteDC(display);
  // One comparison after all the refused calls shows that none of them drew before failing.
  EXPECT_TRUE(testsupport::SameImage(target.Surface(), gditest::Picture({"....", "....", "....", "...."}, kLegend),
                                     "blit_refused"));
}

TEST(Objects, MemoryContextStartsWithAOnePixelBitmap) {
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(dc, 5, 2);
  HGDIOBJ initial = SelectObject(dc, bitmap);
  ASSERT_NE(initial, nullptr);
  const gdi::Surface* first = BitmapSurface(static_cast<HBITMAP>(initial));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->width, 1);
  EXPECT_EQ(first->height, 1);
  // SelectObject answers what it replaced, which shows that the bitmap really was selected.
  EXPECT_EQ(SelectObject(dc, initial), bitmap);
  DeleteObject(bitmap);
  DeleteDC(dc);
}

TEST(Objects, SelectedBitmapLivesUntilDeselected) {
  MemoryPicture target({"....", "...."});
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(dc, 2, 2);
  HGDIOBJ initial = SelectObject(dc, bitmap);
  // Only this pixel is set; the other three stay 0 and appear as '0' in the expected picture.
  SetPixel(dc, 1, 1, gdi::ColourFromPixel(0xA00001));
  EXPECT_TRUE(DeleteObject(bitmap));
  // Still selected: still drawable and readable.
  EXPECT_TRUE(BitBlt(target.dc, 0, 0, 2, 2, dc, 0, 0, SRCCOPY));
  EXPECT_TRUE(
      testsupport::SameImage(target.Surface(), gditest::Picture({"00..", "0a.."}, kLegend), "deleted_selected"));
  // Deselecting the marked bitmap frees it.
  EXPECT_EQ(SelectObject(dc, initial), bitmap);
  EXPECT_EQ(BitmapSurface(bitmap), nullptr);
  // The handle died with the deselection, so a second deletion finds nothing.
  EXPECT_FALSE(DeleteObject(bitmap));
  DeleteDC(dc);
}

TEST(Objects, BitmapBelongsToOneMemoryContextAtATime) {
  HDC first = CreateCompatibleDC(nullptr);
  HDC second = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(first, 2, 2);
  HGDIOBJ initial = SelectObject(first, bitmap);
  // The refused selection leaves the second context with its own bitmap; the same call succeeds
  // below once the first context has let go.
  EXPECT_EQ(SelectObject(second, bitmap), nullptr);
  SelectObject(first, initial);
  HGDIOBJ secondInitial = SelectObject(second, bitmap);
  EXPECT_NE(secondInitial, nullptr);
  // Deleting a context releases what it held; a bitmap marked meanwhile goes with it.
  EXPECT_TRUE(DeleteObject(bitmap));
  // The deletion has only marked the bitmap, since the second context still holds it.
  EXPECT_NE(BitmapSurface(bitmap), nullptr);
  DeleteDC(second);
  EXPECT_EQ(BitmapSurface(bitmap), nullptr);
  DeleteDC(first);
}

TEST(Objects, UnknownHandlesFailAndDrawNothing) {
  // Numbers no call gave out as handles. Each call has to answer with its own failure value: null,
  // FALSE, CLR_INVALID, or 0 for SetBkMode.
  auto* bogusDc = reinterpret_cast<HDC>(static_cast<std::uintptr_t>(0x4321));
  auto* bogusObject = reinterpret_cast<HGDIOBJ>(static_cast<std::uintptr_t>(0x8765));
  HDC dc = CreateCompatibleDC(nullptr);
  EXPECT_EQ(SelectObject(bogusDc, GetStockObject(BLACK_BRUSH)), nullptr);
  EXPECT_EQ(SelectObject(dc, bogusObject), nullptr);
  EXPECT_FALSE(DeleteObject(bogusObject));
  EXPECT_FALSE(DeleteDC(bogusDc));
  EXPECT_EQ(SetBkColor(bogusDc, 0), CLR_INVALID);
  EXPECT_EQ(SetBkMode(bogusDc, OPAQUE), 0);
  EXPECT_EQ(GetPixel(bogusDc, 0, 0), CLR_INVALID);
  EXPECT_EQ(BitmapSurface(reinterpret_cast<HBITMAP>(bogusObject)), nullptr);
  EXPECT_EQ(CreateDC("Printer", nullptr, nullptr, nullptr), nullptr);
  // Null is accepted here, as the line that makes dc shows, but an unknown context is not taken
  // for null.
  EXPECT_EQ(CreateCompatibleDC(bogusDc), nullptr);
  EXPECT_EQ(CreateCompatibleBitmap(dc, 0, 5), nullptr);
  EXPECT_EQ(CreateCompatibleBitmap(dc, 100000, 100000), nullptr);
  // Stock objects survive DeleteObject.
  EXPECT_TRUE(DeleteObject(GetStockObject(WHITE_BRUSH)));
  EXPECT_NE(SelectObject(dc, GetStockObject(WHITE_BRUSH)), nullptr);
  DeleteDC(dc);
}

TEST(Palette, SelectionAndRealisationChangeNoPixel) {
  // The entries follow the header in one block, so the storage is sized by hand. LOGPALETTE
  // already includes one entry, which leaves room for one more than the three used.
  std::vector<std::uint8_t> storage(sizeof(LOGPALETTE) + 3 * sizeof(PALETTEENTRY));
  auto* description = reinterpret_cast<LOGPALETTE*>(storage.data());
  description->palVersion = 0x300;
  description->palNumEntries = 3;
  PALETTEENTRY* entries = description->palPalEntry;
  // PALETTEENTRY is ordered red, green, blue, the reverse of RGBQUAD, so these are pure red, green
  // and blue.
  entries[0] = PALETTEENTRY{255, 0, 0, 0};
  entries[1] = PALETTEENTRY{0, 255, 0, 0};
  entries[2] = PALETTEENTRY{0, 0, 255, 0};
  HPALETTE palette = CreatePalette(description);
  ASSERT_NE(palette, nullptr);

  HDC display = CreateDC("Display", nullptr, nullptr, nullptr);
  ASSERT_NE(display, nullptr);
  HPALETTE previous = SelectPalette(display, palette, FALSE);
  EXPECT_EQ(previous, GetStockObject(DEFAULT_PALETTE));
  EXPECT_TRUE(UnrealizeObject(palette));
  EXPECT_EQ(RealizePalette(display), 3u);

  // A bitmap made while the palette is realised keeps the colours of its table.
  const DibInfo info = EightBitInfo(4, 1, 4);
  const std::vector<std::uint8_t> bits = {0, 1, 2, 250};
  HBITMAP bitmap = CreateDIBitmap(display, &info.header, CBM_INIT, bits.data(),
                                  reinterpret_cast<const BITMAPINFO*>(&info), DIB_RGB_COLORS);
  ASSERT_NE(bitmap, nullptr);
  EXPECT_EQ(BitmapSurface(bitmap)->pixels,
            (std::vector<std::uint32_t>{EntryPixel(0), EntryPixel(1), EntryPixel(2), EntryPixel(250)}));

  // With DIB_PAL_COLORS the table holds indices into the selected palette.
  DibInfo indexed = EightBitInfo(2, 1, 4);
  indexed.header.biClrUsed = 2;
  // With DIB_PAL_COLORS the space after the header is read as 16-bit indices, not as RGBQUADs, so
  // the two entries are written over the start of the colour table.
  auto* indices = reinterpret_cast<std::uint16_t*>(indexed.colours);
  indices[0] = 2;
  indices[1] = 0;
  // Two pixels and two bytes of padding. Pixel 0 goes through index 2 to the blue entry, pixel 1
  // through index 0 to the red one.
  const std::vector<std::uint8_t> twoPixels = {0, 1, 0, 0};
  HBITMAP mapped = CreateDIBitmap(display, &indexed.header, CBM_INIT, twoPixels.data(),
                                  reinterpret_cast<const BITMAPINFO*>(&indexed), DIB_PAL_COLORS);
  ASSERT_NE(mapped, nullptr);
  EXPECT_EQ(BitmapSurface(mapped)->pixels, (std::vector<std::uint32_t>{0x0000FF, 0xFF0000}));
  DeleteObject(mapped);

  // Puts the default palette back, so that the palette is no longer selected when it is deleted
  // below.
  EXPECT_EQ(SelectPalette(display, previous, FALSE), palette);
  // A live handle of the wrong kind is refused just as an unknown one is.
  EXPECT_EQ(SelectPalette(display, reinterpret_cast<HPALETTE>(bitmap), FALSE), nullptr);
  EXPECT_EQ(CreatePalette(nullptr), nullptr);
  DeleteDC(display);
  EXPECT_TRUE(DeleteObject(palette));
  EXPECT_TRUE(DeleteObject(bitmap));
}

}  // namespace
