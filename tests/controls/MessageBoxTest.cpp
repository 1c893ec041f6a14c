/*
 * Tests the library's message box from both sides: the answer its caller gets and the window the
 * user sees. Showing a box blocks until it closes, so RunSteps queues the user's part first, and
 * the step finds the box as the active window. The box is reached in three ways: through the
 * backend's presenter, by a direct call, and as the installed message box function.
 */
#include <string>
#include <vector>

#include "HeadlessDialog.h"
#include "platform/kernel/MessageBoxHook.h"

namespace controls_test {
namespace {

using MessageBoxWindow = HeadlessDialogTest;

TEST_F(MessageBoxWindow, ClosedByEnterEscapeOrItsButton) {
  struct Case {
    const char* name;
    win::UINT style;
    std::function<void(HeadlessDialogTest&, win::HWND box)> answer;
    int result;
  };
  // Escape depends on the buttons: with OK alone it answers IDOK, with a Cancel button IDCANCEL.
  const Case cases[] = {
      {"Enter", win::MB_OK | win::MB_ICONEXCLAMATION,
       [](HeadlessDialogTest& t, win::HWND) { t.backend->Key(win::VK_RETURN); }, win::IDOK},
      {"Escape on a box with only OK", win::MB_OK | win::MB_ICONEXCLAMATION,
       [](HeadlessDialogTest& t, win::HWND) { t.backend->Key(win::VK_ESCAPE); }, win::IDOK},
      {"Escape with a Cancel button", win::MB_OKCANCEL | win::MB_ICONQUESTION,
       [](HeadlessDialogTest& t, win::HWND) { t.backend->Key(win::VK_ESCAPE); }, win::IDCANCEL},
      {"a click on OK", win::MB_OK,
       [](HeadlessDialogTest& t, win::HWND box) {
         win::HWND ok = win::GetDlgItem(box, win::IDOK);
         t.backend->Click(ok, win::POINT{10, 10});
       },
       win::IDOK},
  };
  for (const Case& c : cases) {
    TearDown();
    SetUp();
    // SetUp has just made a new backend, so the presenter has to be set again for each row.
    backend->SetMessageBoxPresenter(win::bwcc::MessageBox);
    win::HWND box = nullptr;
    bool isBox = false;
    std::string caption;
    RunSteps({[&] {
      // The handle is kept for the check after the call that the window no longer exists.
      box = win::GetActiveWindow();
      isBox = win::bwcc::IsMessageBoxWindow(box);
      char text[64] = {};
      win::GetWindowText(box, text, sizeof text);
      caption = text;
      // The answer comes last, since it closes the box and the caption must be read before that.
      c.answer(*this, box);
    }});
    const int result = win::ShowMessageBox(nullptr, "Could not load image data", "Error", c.style);
    EXPECT_EQ(result, c.result) << c.name;
    EXPECT_TRUE(isBox) << c.name;
    EXPECT_EQ(caption, "Error") << c.name;
    EXPECT_FALSE(win::IsWindow(box)) << c.name << ": the box is gone";
    // The backend records each box it passes to the presenter; the new backend makes the count
    // start from zero in each row.
    ASSERT_EQ(backend->MessageBoxes().size(), 1u) << c.name;
    EXPECT_EQ(backend->MessageBoxes()[0].text, "Could not load image data") << c.name;
  }
}

TEST_F(MessageBoxWindow, ModalOverItsOwnerAndCentredOnTheScreen) {
  win::HWND owner = win::CreateWindow(win::DIALOG_CLASS, "owner", win::WS_POPUP | win::WS_VISIBLE, 10, 10, 200, 100,
                                      nullptr, nullptr, nullptr, nullptr);
  // Starts as true, so the check below also fails if the step never ran.
  bool ownerEnabled = true;
  win::RECT rect{};
  std::vector<std::string> texts;
  RunSteps({[&] {
    win::HWND box = win::GetActiveWindow();
    ownerEnabled = win::IsWindowEnabled(owner) != win::FALSE;
    win::GetWindowRect(box, &rect);
    // The texts are collected in control order, which the comparison at the end relies on: a
    // control without text, then the message, then the button.
    for (int i = 0; i < win::DialogControlCount(box); ++i) {
      char text[128] = {};
      win::GetWindowText(win::DialogControl(box, i), text, sizeof text);
      texts.push_back(text);
    }
    backend->Key(win::VK_RETURN);
  }});
  EXPECT_EQ(win::bwcc::MessageBox(owner, "This application is already running!", "Vantor CD",
                                  win::MB_OK | win::MB_ICONEXCLAMATION),
            win::IDOK);
  EXPECT_FALSE(ownerEnabled);
  // The owner must take input again once the box has closed.
  EXPECT_TRUE(win::IsWindowEnabled(owner));
  // The two edges add up to the screen's width when the box is centred, and likewise for the
  // height: a box 200 wide would span 220 to 420 on a 640 screen.
  EXPECT_EQ(rect.left + rect.right, 640);
  EXPECT_EQ(rect.top + rect.bottom, 480);
  EXPECT_EQ(texts, (std::vector<std::string>{"", "This application is already running!", "OK"}));
}

TEST_F(MessageBoxWindow, InstalledBehindTheOneRoad) {
  // Without the backend's recorder in between, the library's box is the one shown.
  const win::MessageBoxFunction before = win::SetMessageBoxFunction(nullptr);
  win::bwcc::InstallMessageBox();
  bool shown = false;
  RunSteps({[&] {
    shown = win::bwcc::IsMessageBoxWindow(win::GetActiveWindow());
    backend->Key(win::VK_RETURN);
  }});
  EXPECT_EQ(win::ShowMessageBox(nullptr, "Cannot allocate timer!", "Error", win::MB_OK | win::MB_ICONEXCLAMATION),
            win::IDOK);
  EXPECT_TRUE(shown);
  win::SetMessageBoxFunction(before);
}

}  // namespace
}  // namespace controls_test
