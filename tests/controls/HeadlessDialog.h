#pragma once
// A fixture that runs dialogs of the program's templates on the headless
// backend: each test gives the steps a user takes while a modal dialog waits
// for input, and looks at what the dialog did.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend/headless/Headless.h"
#include "platform/bwcc/Bwcc.h"
#include "platform/user/Desktop.h"
#include "platform/user/controls/Dialog.h"
#include "resources/DialogTemplates.h"

namespace controls_test {

// What the dialog procedure saw.
struct Record {
  win::HWND dialog = nullptr;
  std::vector<std::pair<int, int>> commands;  // (id, notification code)
  std::function<void(win::HWND)> onInit;
  bool heardDestroy = false;
  bool heardNcDestroy = false;
};

Record& TheRecord();

// Records WM_INITDIALOG and every WM_COMMAND; handles nothing, so the dialog
// manager's defaults apply (IDOK and IDCANCEL end the dialog).
win::BOOL RecordingProcedure(win::HWND dialog, win::UINT message, win::WPARAM wParam, win::LPARAM lParam);

class HeadlessDialogTest : public ::testing::Test {
 public:
  using Step = std::function<void()>;

  void SetUp() override;
  void TearDown() override;

  // Runs template `name` modally over `owner`; each time the dialog waits for
  // input the next step runs. When the steps are used up, input ends (the
  // dialog then closes as cancelled). Returns the dialog's result.
  int RunDialog(const char* name, std::vector<Step> steps, win::HWND owner = nullptr);
  // The same for code that runs its own modal loop (a message box).
  void RunSteps(std::vector<Step> steps);

  [[nodiscard]] int FocusId() const;
  [[nodiscard]] win::HWND Item(int id) const;
  // The client point at the centre of list entry `index` of list `id`.
  [[nodiscard]] win::POINT EntryPoint(int id, int index) const;

  std::unique_ptr<win::headless::HeadlessBackend> backend;
};

}  // namespace controls_test
