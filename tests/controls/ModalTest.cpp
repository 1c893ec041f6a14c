/*
 * Tests the modal loop itself: what happens to the owner while a dialog runs, how dialogs nest,
 * and how Enter, Escape, WM_CLOSE and a quit request end them. The owner is a plain window whose
 * procedure counts timers, presses and idle messages in the static log. The steps run inside the
 * modal loop, and nested dialogs draw from the same queue, so the order of the steps decides which
 * dialog gets a key.
 */
#include <vector>

#include "HeadlessDialog.h"

namespace controls_test {
namespace {

using ModalDialog = HeadlessDialogTest;

struct OwnerLog {
  int timers = 0;
  int presses = 0;
  int idles = 0;
};

// A window procedure is a plain function and cannot reach the test object, so the counts live in a
// static.
OwnerLog& Log() {
  static OwnerLog log;
  return log;
}

win::LRESULT OwnerProcedure(win::HWND window, win::UINT message, win::WPARAM wParam, win::LPARAM lParam) {
  switch (message) {
    case win::WM_TIMER:
      ++Log().timers;
      return 0;
    case win::WM_LBUTTONDOWN:
      ++Log().presses;
      return 0;
    // The dialog manager sends this to the owner when a modal dialog has run out of messages.
    case win::WM_ENTERIDLE:
      ++Log().idles;
      return 0;
    default:
      return win::DefWindowProc(window, message, wParam, lParam);
  }
}

win::HWND MakeOwner() {
  win::WNDCLASS windowClass;
  windowClass.lpfnWndProc = OwnerProcedure;
  windowClass.lpszClassName = "owner";
  win::RegisterClass(&windowClass);
  return win::CreateWindow("owner", "Owner", win::WS_POPUP | win::WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr, nullptr,
                           nullptr);
}

TEST_F(ModalDialog, TheOwnersTimerRunsButItsInputIsIgnored) {
  // The static log outlives a test, so the counts start again here.
  Log() = OwnerLog{};
  win::HWND owner = MakeOwner();
  // The period is 1000 ms, so the three advances of 1000 below give three timer messages.
  ASSERT_NE(win::SetTimer(owner, 264, 1000, nullptr), 0u);
  bool ownerEnabledMeanwhile = true;
  const int result = RunDialog(
      "program",
      // One second at a time: a late timer fires once, as timers do.
      {[&] { backend->AdvanceTime(1000); }, [&] { backend->AdvanceTime(1000); }, [&] { backend->AdvanceTime(1000); },
       [&] {
         ownerEnabledMeanwhile = win::IsWindowEnabled(owner) != win::FALSE;
         // The owner's corner lies outside the dialog, which stands at 18,18 units.
         backend->Click(owner, win::POINT{2, 2});
       },
       [&] { backend->Key(win::VK_RETURN); }},
      owner);
  // The press on the owner is dropped because the dialog disabled it, yet its timer messages still
  // arrive: the modal loop dispatches for the other windows too.
  EXPECT_EQ(result, win::IDOK);
  EXPECT_EQ(Log().timers, 3);
  EXPECT_EQ(Log().presses, 0);
  EXPECT_GT(Log().idles, 0) << "the owner hears when the dialog waits";
  EXPECT_FALSE(ownerEnabledMeanwhile);
  EXPECT_TRUE(win::IsWindowEnabled(owner));
  // A null handle would also fail IsWindow, so the first half makes sure there was a dialog at
  // all.
  EXPECT_EQ(TheRecord().dialog != nullptr && win::IsWindow(TheRecord().dialog) == win::FALSE, true)
      << "the dialog is destroyed when it ends";
  // Framework objects let go of the window on its last message.
  EXPECT_TRUE(TheRecord().heardDestroy);
  EXPECT_TRUE(TheRecord().heardNcDestroy);
}

TEST_F(ModalDialog, NestedDialogsEndInnermostFirst) {
  win::HWND owner = MakeOwner();
  int inner = 0;
  win::HWND outerDialog = nullptr;
  bool outerEnabledDuringInner = true;
  const int outer = RunDialog("setup",
                              {[&] {
                                 // Saved before the inner dialog opens, since that one uses the
                                 // same procedure and overwrites the handle in the Record.
                                 outerDialog = TheRecord().dialog;
                                 // This call does not return until the inner dialog has ended. Its
                                 // loop takes the second step from the shared queue, and Enter
                                 // closes the inner dialog with IDOK.
                                 inner = win::DialogBoxParam(nullptr, "program", outerDialog, RecordingProcedure, 0);
                               },
                               [&] {
                                 outerEnabledDuringInner = win::IsWindowEnabled(outerDialog) != win::FALSE;
                                 backend->Key(win::VK_RETURN);
                               }},
                              owner);
  // The inner dialog took the first Enter through the same steps: the outer
  // one ended when input ran out.
  EXPECT_EQ(inner, win::IDOK);
  // The queue is empty by the time the outer dialog waits again, which ends it as cancelled.
  EXPECT_EQ(outer, win::IDCANCEL);
  EXPECT_FALSE(outerEnabledDuringInner);
  EXPECT_TRUE(win::IsWindowEnabled(owner));
}

TEST_F(ModalDialog, AQuitRequestEndsTheDialogAndReachesTheOuterLoop) {
  const int result = RunDialog("program", {[] { win::PostQuitMessage(7); }});
  EXPECT_EQ(result, win::IDCANCEL);
  win::MSG message;
  // The dialog's loop has taken the quit message, so it must post it again for the loop outside;
  // the exit code 7 travels in wParam.
  ASSERT_TRUE(win::PeekMessage(&message, nullptr, 0, 0, win::PM_REMOVE));
  EXPECT_EQ(message.message, win::WM_QUIT);
  EXPECT_EQ(message.wParam, 7u);
}

TEST_F(ModalDialog, AControlAsOwnerDisablesItsDialog) {
  bool outerEnabled = true;
  win::HWND outer = nullptr;
  RunDialog("setup", {[&] {
                        outer = TheRecord().dialog;
                        // The owner given here is a control. Disabling just that control would
                        // leave the rest of the outer dialog open to input, so the dialog around
                        // it must be disabled.
                        win::DialogBoxParam(nullptr, "program", win::GetDlgItem(outer, 103), RecordingProcedure, 0);
                      },
                      [&] {
                        // The inner dialog's loop runs this step, so it sees the outer dialog
                        // while the inner one is open.
                        outerEnabled = win::IsWindowEnabled(outer) != win::FALSE;
                        backend->Key(win::VK_ESCAPE);
                      }});
  EXPECT_FALSE(outerEnabled);
}

TEST_F(ModalDialog, TheSystemMenusCloseIsCancel) {
  // The close is posted, so it reaches the dialog through the loop's own queue after the step has
  // returned.
  const int result = RunDialog("welcome", {[&] { win::PostMessage(TheRecord().dialog, win::WM_CLOSE, 0, 0); }});
  EXPECT_EQ(result, win::IDCANCEL);
  // The close arrives at the procedure as the same command a click on Cancel would send.
  EXPECT_EQ(TheRecord().commands, (std::vector<std::pair<int, int>>{{win::IDCANCEL, win::BN_CLICKED}}));
}

TEST_F(ModalDialog, EnterOnTheWelcomeNoticeIsOk) {
  int focus = 0;
  const int result = RunDialog("welcome", {[&] {
                                 // The focus must be read before Enter, which ends the dialog.
                                 focus = FocusId();
                                 backend->Key(win::VK_RETURN);
                               }});
  EXPECT_EQ(focus, 1) << "no visible tab stop: the OK button takes the focus";
  EXPECT_EQ(result, win::IDOK);
}

}  // namespace
}  // namespace controls_test
