/*
 * Sends 400 pseudo-random clicks, letters and keys to each of two dialogs and checks their state
 * along the way. The steps are queued first and run while DialogBoxParam holds the dialog open;
 * each one checks what the earlier input left behind and then sends one input of its own.
 * FillLists gives the lists content when the dialog starts, and StayingProcedure answers OK and
 * Cancel so that the run can go on.
 */
#include <random>
#include <string>
#include <vector>

#include "HeadlessDialog.h"

namespace controls_test {
namespace {

using RandomInput = HeadlessDialogTest;

// Serves both dialogs, so it addresses the lists of both. In setup 101 and 102 are check boxes,
// and they receive LB_ADDSTRING too.
void FillLists(win::HWND dialog) {
  for (int i = 1; i <= 30; ++i) {
    // The leading zero makes text order equal number order: "02. Piece" comes before "10. Piece".
    std::string entry = i < 10 ? "0" : "";
    entry += std::to_string(i) + ". Piece";
    for (int id : {101, 102, 112}) {
      win::SendDlgItemMessage(dialog, id, win::LB_ADDSTRING, 0, reinterpret_cast<win::LPARAM>(entry.c_str()));
    }
  }
  // The test compares the length of the title in setup with this same 20, so the two must change
  // together.
  win::SendDlgItemMessage(dialog, 110, win::EM_LIMITTEXT, 20, 0);
}

// Records the dialog like RecordingProcedure, but keeps it open on OK and
// Cancel, so that the input goes on reaching it.
win::BOOL StayingProcedure(win::HWND dialog, win::UINT message, win::WPARAM wParam, win::LPARAM lParam) {
  // The recording comes first, so OK and Cancel are recorded as well; only the answer to them is
  // replaced.
  const win::BOOL handled = RecordingProcedure(dialog, message, wParam, lParam);
  const bool okOrCancel =
      message == win::WM_COMMAND && (win::LOWORD(wParam) == win::IDOK || win::LOWORD(wParam) == win::IDCANCEL);
  return okOrCancel ? win::TRUE : handled;
}

// Whatever the user does, the dialog stays whole: the focus is on one of its
// controls (or nowhere), every list's selection is an entry or none, and no
// edit holds more than its limit after typing. Run under the sanitizers, this
// also finds any access out of bounds.
TEST_F(RandomInput, TheDialogsStayWhole) {
  const win::UINT keys[] = {win::VK_RETURN,
                            win::VK_ESCAPE,
                            win::VK_TAB,
                            win::VK_LEFT,
                            win::VK_RIGHT,
                            win::VK_UP,
                            win::VK_DOWN,
                            win::VK_HOME,
                            win::VK_END,
                            win::VK_BACK,
                            win::VK_DELETE,
                            win::VK_PRIOR,
                            win::VK_NEXT,
                            win::VK_SPACE,
                            win::VK_INSERT,
                            'C',
                            'V',
                            'X'};
  struct Case {
    const char* name;
    std::vector<int> lists;
  };
  for (const Case& c : {Case{"setup", {112}}, Case{"program", {101, 102}}}) {
    const char* name = c.name;
    const std::vector<int>& lists = c.lists;
    // The fixture is renewed by hand because both dialogs run within one test. The framework's own
    // SetUp came before this pair and its TearDown follows the loop, so the calls stay balanced.
    TearDown();
    SetUp();
    TheRecord().onInit = FillLists;
    // The fixed seed, set again for each dialog, lets a failure be repeated by its step number.
    std::mt19937 random(1234);
    int checked = 0;
    std::vector<Step> steps;
    for (int i = 0; i < 400; ++i) {
      // The step number is copied because the loop goes on changing it. The rest is held by
      // reference and must outlive the dialog, which it does as DialogBoxParam is called in the
      // same scope.
      steps.push_back([&, i] {
        win::HWND dialog = TheRecord().dialog;
        win::HWND focus = win::GetFocus();
        EXPECT_TRUE(focus == nullptr || focus == dialog || win::GetParent(focus) == dialog) << name << " step " << i;
        for (int id : lists) {
          win::HWND list = win::GetDlgItem(dialog, id);
          const auto selection = win::SendMessage(list, win::LB_GETCURSEL, 0, 0);
          EXPECT_GE(selection, -1) << name << " step " << i;
          // An empty list passes too: no selection is -1, which is below a count of 0.
          EXPECT_LT(selection, win::SendMessage(list, win::LB_GETCOUNT, 0, 0)) << name << " step " << i;
        }
        if (win::HWND title = win::GetDlgItem(dialog, 110); title != nullptr && std::string(name) == "setup") {
          EXPECT_LE(win::GetWindowTextLength(title), 20) << "step " << i;
        }
        // Counts the steps that ran, not the inputs sent, as a step may still return early below.
        ++checked;
        win::RECT client{};
        win::GetClientRect(dialog, &client);
        // The sizes are divisors below, so a zero must not get past this point.
        if (client.right <= 0 || client.bottom <= 0) {
          ADD_FAILURE() << name << ": the dialog went away at step " << i;
          return;
        }
        // The remainder keeps the point inside: a width of 300 gives 0 to 299.
        const win::POINT point{static_cast<int>(random() % static_cast<unsigned>(client.right)),
                               static_cast<int>(random() % static_cast<unsigned>(client.bottom))};
        switch (random() % 5) {
          case 0:
            backend->Click(dialog, point);
            break;
          case 1:
            backend->DoubleClick(dialog, point);
            break;
          case 2:
            backend->Type(std::string(1, static_cast<char>('a' + random() % 26)));
            break;
          case 3:
            backend->Key('A' + random() % 26, false, false, true);
            break;
          default: {
            const win::UINT key = keys[random() % std::size(keys)];
            // C, V and X always set the third argument. For them the last random number isn't even
            // drawn, so the key chosen also shifts the sequence for later steps.
            backend->Key(key, random() % 3 == 0, key == 'C' || key == 'V' || key == 'X' || random() % 5 == 0);
            break;
          }
        }
      });
    }
    RunSteps(std::move(steps));
    win::DialogBoxParam(nullptr, name, nullptr, StayingProcedure, 0);
    // Without this, a dialog that closed early would skip its remaining checks and still pass.
    EXPECT_EQ(checked, 400) << name;
  }
}

}  // namespace
}  // namespace controls_test
