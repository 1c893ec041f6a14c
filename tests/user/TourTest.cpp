// The whole platform at once, as a program uses it: a frameless popup with a
// picture and text, a modal dialog with every control kind run by a dialog
// object, and a message box over it. Each step leaves a PNG in the build tree
// for a person to look at.

#include "Fixture.h"

#include <cstring>
#include <string>

#include "platform/bwcc/Bwcc.h"
#include "platform/gdi/Gdi.h"
#include "platform/owl/Controls.h"
#include "platform/owl/Dialog.h"
#include "platform/user/controls/Dialog.h"

namespace win::testing {
namespace {

// The ids tie this table to the dialog object: 110, 112 and 104 are the controls it wraps, and -1
// marks texts that nobody looks up. Order matters too, because it sets the tab order and a label's
// mnemonic leads to the control after it, here from the title label to the edit field.
const DialogItemTemplate kTourItems[] = {
    {101, "BorShade", "Disc", 4, 4, 132, 70, 0x50008001},
    {-1, "BorStatic", "&Title:", 10, 12, 30, 9, WS_CHILD | WS_VISIBLE},
    {110, "EDIT", "", 42, 10, 88, 12, WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL},
    {112, "LISTBOX", "", 10, 26, 120, 40,
     WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT},
    {104, "BorCheck", "&Always On Top", 6, 78, 70, 10, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX},
    {105, "BUTTON", "&Play at once", 6, 90, 70, 10, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX},
    {-1, "STATIC", "Right", 80, 80, 56, 8, WS_CHILD | WS_VISIBLE | SS_RIGHT},
    {IDOK, "BorBtn", "OK", 80, 100, 26, 16, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON},
    {IDCANCEL, "BUTTON", "Cancel", 110, 100, 26, 16, WS_CHILD | WS_VISIBLE | WS_TABSTOP},
};
const DialogTemplate kTour{"tour",
                           "bordlg",
                           WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | WS_VISIBLE,
                           "Platform Tour",
                           60,
                           30,
                           140,
                           120,
                           nullptr,
                           0,
                           kTourItems};

// The null check must come before strcmp, which may not be given a null pointer. Names other than
// "tour" yield nullptr.
const DialogTemplate* FindTour(const char* name) {
  return name != nullptr && std::strcmp(name, "tour") == 0 ? &kTour : nullptr;
}

std::string OutputPath(const char* name) { return std::string(VANTR_USER_TEST_DATA) + "/" + name; }

LRESULT PictureProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_PAINT) return DefWindowProc(window, message, wParam, lParam);
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window, &paint);
  // A 16 x 16 picture of four colour bands, blitted twice.
  struct {
    BITMAPINFOHEADER header;
    RGBQUAD colours[4];
  } dib;
  dib.header.biSize = sizeof(BITMAPINFOHEADER);
  dib.header.biWidth = 16;
  dib.header.biHeight = 16;
  dib.header.biPlanes = 1;
  dib.header.biBitCount = 8;
  dib.header.biClrUsed = 4;
  // An RGBQUAD lists blue, green, red, so this entry is red 200, green 40, blue 40, or 0xC82828
  // when read back as a pixel.
  dib.colours[0] = {40, 40, 200, 0};
  dib.colours[1] = {40, 200, 40, 0};
  dib.colours[2] = {200, 40, 40, 0};
  dib.colours[3] = {200, 200, 200, 0};
  BYTE bits[16 * 16];
  // The index depends only on the column, so the bands stand upright, four pixels wide: i = 5 and
  // i = 21 are both column 5 and give 5 / 4 = 1. Rows of 16 bytes need no padding.
  for (int i = 0; i < 256; ++i) bits[i] = static_cast<BYTE>((i % 16) / 4);
  HBITMAP bitmap =
      CreateDIBitmap(dc, &dib.header, CBM_INIT, bits, reinterpret_cast<const BITMAPINFO*>(&dib), DIB_RGB_COLORS);
  HDC memory = CreateCompatibleDC(dc);
  HGDIOBJ previous = SelectObject(memory, bitmap);
  BitBlt(dc, 8, 8, 16, 16, memory, 0, 0, SRCCOPY);
  BitBlt(dc, 28, 8, 16, 16, memory, 0, 0, SRCCOPY);
  SelectObject(memory, previous);
  DeleteDC(memory);
  DeleteObject(bitmap);
  // Text backgrounds are opaque by default, so this colour fills the cells behind the letters.
  SetBkColor(dc, RGB(0, 0, 0));
  SetTextColor(dc, RGB(255, 255, 255));
  // A negative height asks for a character height of 11 rather than a cell height.
  HFONT font = CreateFont(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                          DEFAULT_QUALITY, VARIABLE_PITCH, "Small Fonts");
  HGDIOBJ oldFont = SelectObject(dc, font);
  TextOut(dc, 8, 30, "Small Fonts on black cells", 26);
  // The font has to leave the context before it is deleted. The text after it is drawn in the
  // original font but keeps the white on black colours.
  SelectObject(dc, oldFont);
  DeleteObject(font);
  TextOut(dc, 8, 46, "The default font", 16);
  EndPaint(window, &paint);
  return 0;
}

// Wraps three of the template's controls in objects and copies their state out when OK is pressed,
// so the test can read the results after the dialog's windows are gone.
class TourDialog : public owl::TDialog {
 public:
  explicit TourDialog(owl::TWindow* parent) : TDialog(parent, "tour") {
    title = new owl::TEdit(this, 110, 255);
    tracks = new owl::TListBox(this, 112);
    onTop = new owl::TCheckBox(this, 104);
  }
  // The base call goes first because the control objects need their windows before strings and
  // text can be sent to them.
  void SetupWindow() override {
    TDialog::SetupWindow();
    for (const char* track : {"01. Overture", "02. Allegro", "03. Andante", "04. Menuet", "05. Finale"}) {
      tracks->AddString(track);
    }
    tracks->SetSelIndex(0);
    title->SetText("Demo Disc");
  }
  // The values are read before the base class handles OK, since that ends the dialog and its
  // controls with it.
  void Ok(owl::TMessage& message) override {
    typedTitle = title->GetText();
    checked = onTop->GetCheck();
    TDialog::Ok(message);
  }
  owl::TEdit* title;
  owl::TListBox* tracks;
  owl::TCheckBox* onTop;
  std::string typedTitle;
  WORD checked = 0;
};

using TourTest = UserTest;

TEST_F(TourTest, PopupDialogAndMessageBoxOnTheHeadlessScreen) {
  // The custom control classes, the template finder and the box presenter must all be in place
  // before Execute, which creates controls such as BorShade by class name.
  bwcc::RegisterCustomControls();
  SetDialogTemplateFinder(&FindTour);
  screen->SetMessageBoxPresenter(&bwcc::MessageBox);
  WNDCLASS windowClass;
  windowClass.lpfnWndProc = &PictureProc;
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = "TourPicture";
  RegisterClass(&windowClass);
  const HWND popup =
      CreateWindow("TourPicture", "Tour", WS_POPUP | WS_VISIBLE, 20, 20, 200, 64, nullptr, nullptr, nullptr, nullptr);
  screen->RunUntilIdle();
  ASSERT_TRUE(screen->SaveScreenshot(OutputPath("tour-popup.png"), popup));
  // The blit starts at (8, 8), so this is pixel (1, 1) of the picture, in band 0.
  EXPECT_EQ(screen->WindowShot(popup).At(9, 9), 0xC82828u) << "the picture's first band";

  int step = 0;
  int boxAnswer = 0;
  TourDialog dialog(nullptr);
  screen->SetIdleHandler([&] {
    // The step is advanced before its case runs, because the handler is entered again from inside
    // itself. Case 1 opens the message box and waits in the box's own loop; that loop calls the
    // handler with step 2, which closes the box. Only then does ShowMessageBox return and case 1
    // finish, and the dialog's loop goes on to step 3.
    switch (step++) {
      case 0:
        // End puts the caret after "Demo Disc", so the typed text is appended and does not land
        // elsewhere in the field.
        screen->Key(VK_END);
        screen->Type(" II");
        screen->Key('A', false, false, true);  // Alt+A: the check box by its mnemonic
        return true;
      case 1:
        // Taken one step after the keys were sent, so the picture shows their effect, and before
        // the box covers the dialog.
        screen->SaveScreenshot(OutputPath("tour-dialog.png"));
        boxAnswer =
            ShowMessageBox(dialog.Handle(), "Everything is in place.", "Platform Tour", MB_OK | MB_ICONASTERISK);
        return true;
      case 2:
        screen->SaveScreenshot(OutputPath("tour-messagebox.png"));
        screen->Key(VK_RETURN);  // closes the box
        return true;
      case 3:
        // Return presses the default push button, which leads to the Ok method and ends Execute
        // with IDOK.
        screen->Key(VK_RETURN);  // OK of the dialog
        return true;
      default:
        return false;
    }
  });
  EXPECT_EQ(dialog.Execute(), IDOK);
  EXPECT_EQ(boxAnswer, IDOK);
  EXPECT_EQ(dialog.typedTitle, "Demo Disc II");
  // The field starts at 0, so a 1 proves both that Alt+A reached the check box and that Ok ran.
  EXPECT_EQ(dialog.checked, 1);
  ASSERT_EQ(screen->MessageBoxes().size(), 1u);
  EXPECT_EQ(screen->MessageBoxes()[0].text, "Everything is in place.");
  // The finder was installed through a global call, so it is taken out again to keep this template
  // from reaching later tests.
  SetDialogTemplateFinder(nullptr);
}

}  // namespace
}  // namespace win::testing
