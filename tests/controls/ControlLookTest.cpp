#include <string>
#include <vector>

#include "HeadlessDialog.h"
#include "platform/bwcc/Look.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/Png.h"
#include "platform/gdi/Surface.h"

namespace controls_test {
namespace {

using ControlLook = HeadlessDialogTest;

constexpr win::DWORD kChild = win::WS_CHILD | win::WS_VISIBLE;

// One control of each look, on a dialog of the library's class.
const win::DialogItemTemplate lookItems[] = {
    {10, "STATIC", "Left", 4, 4, 80, 8, kChild | win::SS_LEFT},
    {11, "STATIC", "Centre", 4, 14, 80, 8, kChild | win::SS_CENTER},
    {12, "STATIC", "Right", 4, 24, 80, 8, kChild | win::SS_RIGHT},
    {13, "BorShade", "", 4, 36, 80, 4, kChild | 0x0002},
    {14, "BorShade", "", 4, 42, 80, 4, kChild | 0x0004},
    {15, "BorShade", "", 90, 4, 4, 40, kChild | 0x0005},
    {16, "BorShade", "&Group", 100, 4, 60, 40, kChild | 0x8001},
};

const win::DialogTemplate lookTemplate{
    "looks", "bordlg", win::WS_POPUP | win::WS_CAPTION | win::DS_MODALFRAME, "Looks", 0, 0, 170, 60, nullptr,
    0,       lookItems};

bool IsInk(std::uint32_t pixel) { return (pixel & 0xFF) < 0x60 && ((pixel >> 8) & 0xFF) < 0x60; }

// The first and last columns that hold ink: text is black on the light face.
std::pair<int, int> InkColumns(const win::gdi::Surface& shot) {
  int first = shot.width;
  int last = -1;
  for (int y = 0; y < shot.height; ++y) {
    for (int x = 0; x < shot.width; ++x) {
      if (IsInk(shot.At(x, y))) {
        first = std::min(first, x);
        last = std::max(last, x);
      }
    }
  }
  return {first, last};
}

// Saves the control's picture beside the test for a look when a check fails.
void KeepShot(const win::gdi::Surface& shot, const std::string& name) {
  EXPECT_TRUE(win::gdi::WritePng(shot, "controls-look-" + name + ".png"));
}

TEST_F(ControlLook, StaticTextsStandWhereTheirStyleSays) {
  win::HWND dialog = win::CreateDialogIndirectParam(nullptr, &lookTemplate, nullptr, nullptr, 0);
  ASSERT_NE(dialog, nullptr);
  win::ShowWindow(dialog, win::SW_SHOW);
  backend->RunUntilIdle();
  struct Case {
    int id;
    const char* name;
  };
  std::vector<std::pair<int, int>> spans;
  for (const Case& c : {Case{10, "left"}, Case{11, "centre"}, Case{12, "right"}}) {
    const win::gdi::Surface shot = backend->WindowShot(win::GetDlgItem(dialog, c.id));
    const std::pair<int, int> span = InkColumns(shot);
    spans.push_back(span);
    ASSERT_LT(span.first, span.second) << c.name << ": no text drawn";
    const int leftRoom = span.first;
    const int rightRoom = shot.width - 1 - span.second;
    bool placed = false;
    if (c.id == 10) placed = leftRoom <= 1 && rightRoom > 10;
    if (c.id == 11) placed = std::abs(leftRoom - rightRoom) <= 2;
    if (c.id == 12) placed = rightRoom <= 1 && leftRoom > 10;
    if (!placed) KeepShot(shot, c.name);
    EXPECT_TRUE(placed) << c.name << ": ink from " << span.first << " to " << span.second << " of " << shot.width;
  }
}

TEST_F(ControlLook, AStaticWithAPictureShowsItCentredInPlaceOfItsText) {
  win::HWND dialog = win::CreateDialogIndirectParam(nullptr, &lookTemplate, nullptr, nullptr, 0);
  ASSERT_NE(dialog, nullptr);
  win::ShowWindow(dialog, win::SW_SHOW);
  win::HWND control = win::GetDlgItem(dialog, 11);
  // A 6 × 4 picture: red on its left half, blue on its right.
  std::vector<std::uint32_t> bits(6 * 4);
  for (std::size_t i = 0; i < bits.size(); ++i) bits[i] = i % 6 < 3 ? 0xFF0000 : 0x0000FF;
  win::BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = 6;
  info.bmiHeader.biHeight = 4;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  win::HDC screen = win::GetDC(nullptr);
  win::HBITMAP picture =
      win::CreateDIBitmap(screen, &info.bmiHeader, win::CBM_INIT, bits.data(), &info, win::DIB_RGB_COLORS);
  (void)win::ReleaseDC(nullptr, screen);
  ASSERT_NE(picture, nullptr);
  (void)win::SendMessage(control, win::STM_SETIMAGE, 0, reinterpret_cast<win::LPARAM>(picture));
  EXPECT_EQ(win::SendMessage(control, win::STM_GETIMAGE, 0, 0), reinterpret_cast<win::LRESULT>(picture));
  backend->RunUntilIdle();
  const win::gdi::Surface shot = backend->WindowShot(control);
  const int left = (shot.width - 6) / 2;
  const int top = (shot.height - 4) / 2;
  EXPECT_EQ(shot.At(left, top) & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(shot.At(left + 5, top + 3) & 0xFFFFFF, 0x0000FFu);
  // Around the picture only the face: no text beside it.
  int others = 0;
  for (int y = 0; y < shot.height; ++y) {
    for (int x = 0; x < shot.width; ++x) {
      const bool inside = x >= left && x < left + 6 && y >= top && y < top + 4;
      if (!inside && shot.At(x, y) != shot.At(0, 0)) ++others;
    }
  }
  EXPECT_EQ(others, 0) << "the text was drawn beside the picture";

  // Without its picture the control shows its text again.
  (void)win::SendMessage(control, win::STM_SETIMAGE, 0, 0);
  backend->RunUntilIdle();
  const win::gdi::Surface text = backend->WindowShot(control);
  EXPECT_LT(InkColumns(text).first, InkColumns(text).second);
}

TEST_F(ControlLook, ShadesAreCutOrRaisedByTheirStyle) {
  win::HWND dialog = win::CreateDialogIndirectParam(nullptr, &lookTemplate, nullptr, nullptr, 0);
  ASSERT_NE(dialog, nullptr);
  win::ShowWindow(dialog, win::SW_SHOW);
  backend->RunUntilIdle();
  const std::uint32_t light = win::gdi::PixelFromColour(win::bwcc::kLight);
  const std::uint32_t dark = win::gdi::PixelFromColour(win::bwcc::kDark);
  struct Case {
    int id;
    const char* name;
    bool horizontal;
    std::uint32_t first;  // above (left of) the middle
    std::uint32_t second;
  };
  const Case cases[] = {
      {13, "dip", true, dark, light}, {14, "bump", true, light, dark}, {15, "vertical bump", false, light, dark}};
  for (const Case& c : cases) {
    const win::gdi::Surface shot = backend->WindowShot(win::GetDlgItem(dialog, c.id));
    const int middle = c.horizontal ? shot.height / 2 : shot.width / 2;
    const std::uint32_t first =
        c.horizontal ? shot.At(shot.width / 2, middle - 1) : shot.At(middle - 1, shot.height / 2);
    const std::uint32_t second = c.horizontal ? shot.At(shot.width / 2, middle) : shot.At(middle, shot.height / 2);
    if (first != c.first || second != c.second) KeepShot(shot, c.name);
    EXPECT_EQ(first, c.first) << c.name;
    EXPECT_EQ(second, c.second) << c.name;
  }
  // The group frame: a groove along its edge and its caption inside.
  const win::gdi::Surface group = backend->WindowShot(win::GetDlgItem(dialog, 16));
  EXPECT_EQ(group.At(group.width / 2, 0), dark);
  EXPECT_EQ(group.At(group.width / 2, 1), light);
  EXPECT_EQ(group.At(group.width / 2, group.height - 1), light);
  const std::pair<int, int> caption = InkColumns(group);
  EXPECT_GT(caption.first, 2);
  EXPECT_LT(caption.second, group.width / 2 + 10);
}

}  // namespace
}  // namespace controls_test
