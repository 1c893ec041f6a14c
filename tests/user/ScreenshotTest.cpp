/*
 * Paints a small paletted bitmap into a popup on a 16 x 12 headless screen and checks the result
 * as a picture. One test compares the whole screen with a stored PNG; the other saves only the
 * window, reads the file back and probes single pixels. Both rely on the fixture having replaced
 * the screen and registered the class before the window is created.
 */
#include "Fixture.h"

#include <cstring>
#include <string>

#include "platform/gdi/Gdi.h"
#include "platform/gdi/Png.h"
#include "tests/support/ImageCompare.h"

namespace win::testing {
namespace {

// A 3 x 3 picture of palette indices, bottom-up with rows padded to 4 bytes,
// blitted at client point (2, 1) of a frameless 8 x 6 popup.
struct TinyDib {
  BITMAPINFOHEADER header;
  // The palette must follow the header directly, because the struct is passed to CreateDIBitmap as
  // a BITMAPINFO.
  RGBQUAD colours[4];
};

const BYTE kBits[] = {
    3, 3, 0, 0,  // bottom row first
    1, 2, 3, 0, 0, 1, 2, 0,
};

LRESULT BlittingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_PAINT) return DefWindowProc(window, message, wParam, lParam);
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window, &paint);
  TinyDib dib;
  dib.header.biSize = sizeof(BITMAPINFOHEADER);
  dib.header.biWidth = 3;
  dib.header.biHeight = 3;
  dib.header.biPlanes = 1;
  dib.header.biBitCount = 8;
  // Zero would mean a full 256-entry palette for 8 bits per pixel, and only four entries exist
  // here.
  dib.header.biClrUsed = 4;
  dib.colours[0] = {0, 0, 255, 0};  // blue, green, red: pure red
  dib.colours[1] = {0, 255, 0, 0};
  dib.colours[2] = {255, 0, 0, 0};
  dib.colours[3] = {0, 0, 0, 0};
  HBITMAP bitmap =
      CreateDIBitmap(dc, &dib.header, CBM_INIT, kBits, reinterpret_cast<const BITMAPINFO*>(&dib), DIB_RGB_COLORS);
  HDC memory = CreateCompatibleDC(dc);
  HGDIOBJ previous = SelectObject(memory, bitmap);
  BitBlt(dc, 2, 1, 3, 3, memory, 0, 0, SRCCOPY);
  // The bitmap must be out of the memory context before it can be deleted, so the old one is
  // selected back first.
  SelectObject(memory, previous);
  DeleteDC(memory);
  DeleteObject(bitmap);
  EndPaint(window, &paint);
  return 0;
}

class ScreenshotTest : public UserTest {
 protected:
  ScreenshotTest() {
    // The old backend is destroyed before the new one is built; a plain assignment would construct
    // the second while the first still existed.
    screen.reset();
    screen = std::make_unique<headless::HeadlessBackend>(backend::ScreenSize{16, 12});
    WNDCLASS windowClass;
    windowClass.lpfnWndProc = &BlittingProc;
    // A system colour may stand in for a brush handle when one is added to its index, which keeps
    // index 0 apart from a null brush.
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    windowClass.lpszClassName = "Blitting";
    RegisterClass(&windowClass);
  }

  // Compares with the expected PNG; on a mismatch writes the actual picture
  // beside it as NAME.actual.png.
  static ::testing::AssertionResult MatchesPicture(const gdi::Surface& actual, const std::string& name) {
    return testsupport::MatchesPngFile(actual, std::string(VANTR_USER_TEST_DATA) + "/" + name + ".png");
  }
};

TEST_F(ScreenshotTest, PopupWithABlittedPictureOnTheDesktop) {
  // With the window at (3, 2) and the blit at client (2, 1), the picture's top-left corner falls
  // on screen pixel (5, 3).
  CreateWindow("Blitting", "", WS_POPUP | WS_VISIBLE, 3, 2, 8, 6, nullptr, nullptr, nullptr, nullptr);
  screen->RunUntilIdle();
  EXPECT_TRUE(MatchesPicture(screen->Screenshot(), "popup_blit"));
}

TEST_F(ScreenshotTest, SavedScreenshotReadsBackTheSame) {
  const HWND window =
      CreateWindow("Blitting", "", WS_POPUP | WS_VISIBLE, 3, 2, 8, 6, nullptr, nullptr, nullptr, nullptr);
  screen->RunUntilIdle();
  const std::string path = ::testing::TempDir() + "user_window_shot.png";
  ASSERT_TRUE(screen->SaveScreenshot(path, window));
  const auto back = gdi::ReadPng(path);
  ASSERT_TRUE(back.has_value());
  // A width of 8 rather than 16 shows that the shot holds the window and not the whole screen.
  EXPECT_EQ(back->width, 8);
  EXPECT_EQ(back->At(2, 1), 0xFF0000u);
  // Client (3, 3) is column 1 of the picture's bottom row, whose index 3 is black; a picture drawn
  // upside down would fail here.
  EXPECT_EQ(back->At(3, 3), 0x000000u);
  EXPECT_EQ(back->At(4, 3), 0xFF0000u);
  EXPECT_FALSE(screen->SaveScreenshot(path, reinterpret_cast<HWND>(0x5151)));
}

}  // namespace
}  // namespace win::testing
