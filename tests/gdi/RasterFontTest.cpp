// Raster fonts from .fon files: registration, mapping by height, text at its
// place on opaque cells, clipping, measuring, and removal. The fixture font is
// built in memory with the project's font compiler.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "LegendPicture.h"
#include "platform/gdi/Gdi.h"
#include "tests/support/ImageCompare.h"
#include "tools/fontc/FontCompiler.h"

using namespace win;

namespace {

// Pixels are stored row after row with no padding, one byte each, 1 for '#' and 0 for any other
// character. The width is taken from the first row, so rows must not be empty and each row has to
// be as long as the first, or the pixel count no longer equals width times height.
fontc::Glyph MakeGlyph(std::uint32_t code, const std::vector<std::string>& rows) {
  fontc::Glyph glyph;
  glyph.code = code;
  glyph.width = static_cast<int>(rows.front().size());
  for (const std::string& row : rows) {
    for (char c : row) {
      glyph.pixels.push_back(c == '#' ? 1 : 0);
    }
  }
  return glyph;
}

// Each glyph has six rows to match pixelHeight. With an ascent of 5 the baseline lies under the
// fifth row, which is why the last row of 'A' and 'B' is blank. The space is 2 pixels wide and the
// letters 3, and the expected pictures and widths below depend on these numbers.
fontc::BdfFont SmallFace() {
  fontc::BdfFont font;
  font.family = "Test Raster";
  font.pixelHeight = 6;
  font.ascent = 5;
  font.glyphs = {
      MakeGlyph(' ', {"..", "..", "..", "..", "..", ".."}),
      MakeGlyph('A', {".#.", "#.#", "###", "#.#", "#.#", "..."}),
      MakeGlyph('B', {"##.", "#.#", "##.", "#.#", "##.", "..."}),
  };
  return font;
}

// It has the same family name as the small face, so a request by name has to pick between the two
// by height. Its 'A' is 4 pixels wide against 3 in the small face, which lets a test tell from a
// measured width which face was chosen.
fontc::BdfFont LargeFace() {
  fontc::BdfFont font;
  font.family = "Test Raster";
  font.pixelHeight = 10;
  font.ascent = 8;
  font.glyphs = {
      MakeGlyph(' ', {"...", "...", "...", "...", "...", "...", "...", "...", "...", "..."}),
      MakeGlyph('A', {"....", ".##.", "#..#", "#..#", "####", "#..#", "#..#", "#..#", "....", "...."}),
  };
  return font;
}

// The stream closes when the function returns, so the bytes have been handed to the file before a
// caller registers the path. The caller removes the file.
std::string WriteFixture(const std::string& name, const std::vector<std::uint8_t>& bytes) {
  // Tests run as parallel processes: each names its files by its process.
  const std::string path =
      (std::filesystem::path(::testing::TempDir()) / (std::to_string(getpid()) + "_" + name)).string();
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return path;
}

// The font file is built once for the suite, while its registration is renewed around each test. A
// test therefore starts with the file registered by SetUp and must end with a registration that
// TearDown can remove.
class RasterFont : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    const std::vector<fontc::BdfFont> faces = {SmallFace(), LargeFace()};
    const fontc::FonResult fon = fontc::BuildFon(faces, "GDITEST");
    ASSERT_TRUE(fon.ok) << fon.error;
    // The bytes are kept in memory beside the file so that a test can cut damaged copies from
    // them.
    fonBytes_ = new std::vector<std::uint8_t>(fon.bytes);
    path_ = new std::string(WriteFixture("gdi_test_raster.fon", fon.bytes));
  }
  static void TearDownTestSuite() {
    std::filesystem::remove(*path_);
    delete path_;
    delete fonBytes_;
  }
  // AddFontResource returns the number of fonts it added, here 2 for the small and the large face.
  void SetUp() override { ASSERT_EQ(AddFontResource(path_->c_str()), 2); }
  void TearDown() override { EXPECT_TRUE(RemoveFontResource(path_->c_str())); }

  // Width 0 leaves the width to the chosen face. The height is positive, which in GDI asks for a
  // cell height and not a character height, so 6 and 10 match the two faces exactly.
  static HFONT Font(int height, const char* face = "Test Raster", BYTE pitch = DEFAULT_PITCH) {
    return CreateFont(height, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_RASTER_PRECIS, CLIP_CHARACTER_PRECIS,
                      PROOF_QUALITY, pitch, face);
  }

  // Both pointers stay null until SetUpTestSuite allocates them, and TearDownTestSuite frees them.
  // They are static because gtest makes a new fixture object for each test.
  static std::string* path_;
  static std::vector<std::uint8_t>* fonBytes_;
};

std::string* RasterFont::path_ = nullptr;
std::vector<std::uint8_t>* RasterFont::fonBytes_ = nullptr;

// Surfaces start out grey, which is neither the text nor the background colour. A '.' in a picture
// thus means a pixel nobody painted, and '0' a pixel painted with the background.
const gditest::Legend kLegend = {{'.', 0x808080}, {'0', 0x000000}, {'#', 0xFFFFFF}};

// The background mode is left at its default, opaque, so whole cells are painted. Text at (2, 1)
// puts 'A' in columns 2 to 4 and 'B' in columns 5 to 7, rows 1 to 6. The last of those rows is the
// blank row under the baseline and comes out black.
TEST_F(RasterFont, TextLandsAtItsPlaceOnOpaqueBlackCells) {
  gdi::Surface surface(10, 8, 0x808080);
  HDC dc = CreateSurfaceDC(surface, POINT{0, 0}, {RECT{0, 0, 10, 8}});
  HFONT font = Font(6);
  HGDIOBJ previous = SelectObject(dc, font);
  SetBkColor(dc, RGB(0, 0, 0));
  SetTextColor(dc, RGB(255, 255, 255));
  EXPECT_TRUE(TextOut(dc, 2, 1, "AB", 2));
  // The old font goes back into the DC first, because a GDI object must not be deleted while it is
  // selected.
  SelectObject(dc, previous);
  DeleteObject(font);
  DeleteDC(dc);
  EXPECT_TRUE(testsupport::SameImage(surface,
                                     gditest::Picture({"..........", "..0#0##0..", "..#0##0#..", "..#####0..",
                                                       "..#0##0#..", "..#0###0..", "..000000..", ".........."},
                                                      kLegend),
                                     "raster_text_opaque"));
}

TEST_F(RasterFont, ExtTextOutIsCutAtItsRectangle) {
  gdi::Surface surface(10, 8, 0x808080);
  HDC dc = CreateSurfaceDC(surface, POINT{0, 0}, {RECT{0, 0, 10, 8}});
  HFONT font = Font(6);
  HGDIOBJ previous = SelectObject(dc, font);
  SetBkColor(dc, RGB(0, 0, 0));
  SetTextColor(dc, RGB(255, 255, 255));
  // The right and bottom edges are exclusive, so columns 3 to 5 and rows 2 to 4 remain. In row 2
  // that leaves the middle and right pixels of 'A' and the left pixel of 'B', giving "0##".
  const RECT cut{3, 2, 6, 5};
  EXPECT_TRUE(ExtTextOut(dc, 2, 1, ETO_CLIPPED, &cut, "AB", 2, nullptr));
  // An empty text draws nothing, even in the opaque mode.
  const RECT whole{0, 0, 10, 8};
  EXPECT_TRUE(ExtTextOut(dc, 0, 0, ETO_CLIPPED, &whole, "", 0, nullptr));
  SelectObject(dc, previous);
  DeleteObject(font);
  DeleteDC(dc);
  EXPECT_TRUE(testsupport::SameImage(surface,
                                     gditest::Picture({"..........", "..........", "...0##....", "...###....",
                                                       "...0##....", "..........", "..........", ".........."},
                                                      kLegend),
                                     "raster_text_clipped"));
}

// The background mode is transparent, yet the rectangle turns black: ETO_OPAQUE fills it with the
// background colour whatever the mode is.
TEST_F(RasterFont, OpaqueRectangleIsFilledAroundTheText) {
  gdi::Surface surface(10, 8, 0x808080);
  // With the origin at (1, 0) the box covers device columns 1 to 5 and rows 0 to 6, and the text
  // starts at device (2, 1). 'A' fills columns 2 to 4, and of 'B' just its first column, 5, is
  // left.
  HDC dc = CreateSurfaceDC(surface, POINT{1, 0}, {RECT{0, 0, 10, 8}});
  HFONT font = Font(6);
  HGDIOBJ previous = SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  SetBkColor(dc, RGB(0, 0, 0));
  SetTextColor(dc, RGB(255, 255, 255));
  // Logical coordinates, moved one pixel right by the origin; the text runs
  // past the rectangle and is cut there.
  const RECT box{0, 0, 5, 7};
  EXPECT_TRUE(ExtTextOut(dc, 1, 1, ETO_OPAQUE | ETO_CLIPPED, &box, "AB", 2, nullptr));
  SelectObject(dc, previous);
  DeleteObject(font);
  DeleteDC(dc);
  EXPECT_TRUE(testsupport::SameImage(surface,
                                     gditest::Picture({".00000....", ".00#0#....", ".0#0##....", ".0####....",
                                                       ".0#0##....", ".0#0##....", ".00000....", ".........."},
                                                      kLegend),
                                     "raster_text_opaque_rectangle"));
}

TEST_F(RasterFont, TransparentTextAndGivenSpacing) {
  gdi::Surface surface(10, 7, 0x808080);
  HDC dc = CreateSurfaceDC(surface, POINT{0, 0}, {RECT{0, 0, 10, 7}});
  HFONT font = Font(6);
  HGDIOBJ previous = SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(255, 255, 255));
  // Each entry is the advance from one character to the next and replaces the glyph width. The
  // second 'A' starts at column 5 instead of 3, and the gap stays grey. The last entry moves the
  // position after the final character and shows nowhere in the picture.
  const int spacing[] = {5, 3};
  EXPECT_TRUE(ExtTextOut(dc, 0, 0, 0, nullptr, "AA", 2, spacing));
  SelectObject(dc, previous);
  DeleteObject(font);
  DeleteDC(dc);
  EXPECT_TRUE(testsupport::SameImage(
      surface,
      gditest::Picture(
          {".#....#...", "#.#..#.#..", "###..###..", "#.#..#.#..", "#.#..#.#..", "..........", ".........."}, kLegend),
      "raster_text_transparent"));
}

// The text is two spaces, so the lines are the sole thing drawn. Each space is 2 pixels wide, and
// from x = 1 both lines must cover columns 1 to 4 without a break.
TEST_F(RasterFont, UnderlineAndStrikeOutRunUnderTheWholeText) {
  // The surface is one row higher than the 6 pixel cell because the underline falls in row 6, just
  // below the cell. The stroke is at row 5 - 5 / 3 = 4, with integer division.
  gdi::Surface surface(8, 7, 0x808080);
  HDC dc = CreateSurfaceDC(surface, POINT{0, 0}, {RECT{0, 0, 8, 7}});
  HFONT font = CreateFont(6, 0, 0, 0, FW_NORMAL, 0, 1, 1, ANSI_CHARSET, OUT_RASTER_PRECIS, CLIP_CHARACTER_PRECIS,
                          PROOF_QUALITY, DEFAULT_PITCH, "Test Raster");
  HGDIOBJ previous = SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(255, 255, 255));
  EXPECT_TRUE(TextOut(dc, 1, 0, "  ", 2));
  SelectObject(dc, previous);
  DeleteObject(font);
  DeleteDC(dc);
  // Ascent 5: the underline lies one row below the baseline, the stroke a
  // third of the ascent above it.
  EXPECT_TRUE(testsupport::SameImage(
      surface,
      gditest::Picture({"........", "........", "........", "........", ".####...", "........", ".####..."}, kLegend),
      "raster_text_lines"));
}

TEST_F(RasterFont, HeightChoosesTheNearestSizeAndMeasuresIt) {
  struct Case {
    int requested;
    std::int32_t cellHeight;
    std::int32_t ascent;
    std::int32_t widthOfAA;
  };
  // Height 7 is 1 away from the small face and 3 from the large one, so it gets 6. Height 14 is
  // above both and gets 10, with no scaling. The widths are two letters of 3 or of 4 pixels.
  for (const Case c : {Case{6, 6, 5, 6}, Case{7, 6, 5, 6}, Case{10, 10, 8, 8}, Case{14, 10, 8, 8}}) {
    HDC dc = CreateCompatibleDC(nullptr);
    HFONT font = Font(c.requested);
    HGDIOBJ previous = SelectObject(dc, font);
    TEXTMETRIC metrics;
    ASSERT_TRUE(GetTextMetrics(dc, &metrics));
    EXPECT_EQ(metrics.tmHeight, c.cellHeight) << "height " << c.requested;
    EXPECT_EQ(metrics.tmAscent, c.ascent) << "height " << c.requested;
    // GetTextExtent packs the width into the low word and the height into the high word.
    const DWORD extent = GetTextExtent(dc, "AA", 2);
    EXPECT_EQ(LOWORD(extent), c.widthOfAA) << "height " << c.requested;
    EXPECT_EQ(HIWORD(extent), c.cellHeight) << "height " << c.requested;
    SelectObject(dc, previous);
    DeleteObject(font);
    DeleteDC(dc);
  }
}

TEST_F(RasterFont, MissingFaceOfSimilarHeightIsServedByTheRasterFace) {
  HDC dc = CreateCompatibleDC(nullptr);
  HFONT font = Font(10, "No Such Face");
  HGDIOBJ previous = SelectObject(dc, font);
  TEXTMETRIC metrics;
  ASSERT_TRUE(GetTextMetrics(dc, &metrics));
  EXPECT_EQ(metrics.tmHeight, 10);
  // A width of 4 identifies the 'A' of the large face, so the replacement was chosen by height
  // although the name matched nothing.
  EXPECT_EQ(LOWORD(GetTextExtent(dc, "A", 1)), 4);
  SelectObject(dc, previous);
  DeleteObject(font);
  DeleteDC(dc);
}

TEST_F(RasterFont, FontsMadeBeforeRemovalKeepDrawing) {
  HFONT font = Font(6);
  // This takes away the registration made by SetUp. The font is first selected after this line, so
  // its face has to be held from CreateFont on and not looked up at selection.
  ASSERT_TRUE(RemoveFontResource(path_->c_str()));
  gdi::Surface surface(4, 6, 0);
  HDC dc = CreateSurfaceDC(surface, POINT{0, 0}, {RECT{0, 0, 4, 6}});
  HGDIOBJ previous = SelectObject(dc, font);
  SetTextColor(dc, RGB(255, 255, 255));
  EXPECT_TRUE(TextOut(dc, 0, 0, "A", 1));
  // Pixel (1, 0) is the tip of the small 'A', whose top row is ".#.".
  EXPECT_EQ(surface.At(1, 0), 0xFFFFFFu);
  // Once removed, the face is no longer chosen by name.
  HFONT after = Font(10);
  // The returned handle is dropped on purpose: it is the font made above, and `previous` still
  // holds the DC's original, which is put back before both fonts are deleted.
  SelectObject(dc, after);
  TEXTMETRIC metrics;
  ASSERT_TRUE(GetTextMetrics(dc, &metrics));
  // The large face would measure four letters of 4 pixels, 16 in all. Any other width shows that a
  // different font was taken.
  EXPECT_NE(LOWORD(GetTextExtent(dc, "AAAA", 4)), 16);
  SelectObject(dc, previous);
  DeleteObject(font);
  DeleteObject(after);
  DeleteDC(dc);
  // TearDown expects its removal to succeed, so the registration has to be restored here.
  ASSERT_EQ(AddFontResource(path_->c_str()), 2);
}

TEST_F(RasterFont, RegistrationIsCountedAndBadFilesAddNothing) {
  // A second registration needs a second removal.
  EXPECT_EQ(AddFontResource(path_->c_str()), 2);
  // This undoes the second registration and leaves the one from SetUp for TearDown.
  EXPECT_TRUE(RemoveFontResource(path_->c_str()));

  std::vector<std::uint8_t> cut(fonBytes_->begin(), fonBytes_->begin() + static_cast<long>(fonBytes_->size() / 3));
  std::vector<std::uint8_t> text = {'n', 'o', 't', ' ', 'a', ' ', 'f', 'o', 'n', 't'};
  std::vector<std::uint8_t> noFonts(fonBytes_->begin(), fonBytes_->begin() + 0x80);
  for (const auto& [name, bytes] : std::vector<std::pair<std::string, std::vector<std::uint8_t>>>{
           {"gdi_cut.fon", cut}, {"gdi_text.fon", text}, {"gdi_stub.fon", noFonts}}) {
    const std::string path = WriteFixture(name, bytes);
    EXPECT_EQ(AddFontResource(path.c_str()), 0) << name;
    // A refused file must not stay behind as registered, so there is nothing to remove.
    EXPECT_FALSE(RemoveFontResource(path.c_str())) << name;
    std::filesystem::remove(path);
  }
  // A bare FNT font is read as well; one whose header claims a cell taller
  // than any font served marks a damaged file.
  const fontc::FntResult fnt = fontc::BuildFnt(SmallFace());
  ASSERT_TRUE(fnt.ok) << fnt.error;
  const std::string fntPath = WriteFixture("gdi_small.fnt", fnt.bytes);
  EXPECT_EQ(AddFontResource(fntPath.c_str()), 1);
  EXPECT_TRUE(RemoveFontResource(fntPath.c_str()));
  std::vector<std::uint8_t> tall = fnt.bytes;
  // 600 is 0x0258, so the low byte is 88 and the high byte 2. The other bytes stay those of the
  // font accepted above, which leaves the height as the reason for the refusal.
  tall.at(88) = 600 & 0xFF;  // the pixel height, a little-endian word
  tall.at(89) = 600 >> 8;
  const std::string tallPath = WriteFixture("gdi_tall.fnt", tall);
  EXPECT_EQ(AddFontResource(tallPath.c_str()), 0);
  std::filesystem::remove(fntPath);
  std::filesystem::remove(tallPath);

  EXPECT_EQ(AddFontResource((::testing::TempDir() + "/gdi_missing_" + std::to_string(getpid()) + ".fon").c_str()), 0);
  EXPECT_EQ(AddFontResource(nullptr), 0);
}

}  // namespace
