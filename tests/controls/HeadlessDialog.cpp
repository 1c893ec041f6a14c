/*
 * Drives modal dialogs without a user. SetUp resets the platform and builds a fresh backend;
 * RunDialog queues the test's steps, then enters the modal loop, which draws them one at a time
 * through the backend's idle handler. RecordingProcedure writes what it hears into the one Record
 * behind TheRecord, so a test sets onInit before the run and reads the rest during or after it.
 */
#include "HeadlessDialog.h"

#include <deque>

#include "platform/reset/PlatformReset.h"

namespace controls_test {

namespace {

const win::DialogTemplate* FindTemplate(const char* name) { return resources::FindDialogTemplate(name); }

}  // namespace

Record& TheRecord() {
  static Record record;
  return record;
}

win::BOOL RecordingProcedure(win::HWND dialog, win::UINT message, win::WPARAM wParam, win::LPARAM) {
  Record& record = TheRecord();
  if (message == win::WM_INITDIALOG) {
    record.dialog = dialog;
    if (record.onInit) {
      record.onInit(dialog);
    }
    // TRUE leaves the initial focus to the dialog manager.
    return win::TRUE;
  }
  record.heardDestroy = record.heardDestroy || message == win::WM_DESTROY;
  record.heardNcDestroy = record.heardNcDestroy || message == win::WM_NCDESTROY;
  if (message == win::WM_COMMAND) {
    record.commands.emplace_back(win::LOWORD(wParam), win::HIWORD(wParam));
  }
  return win::FALSE;
}

void HeadlessDialogTest::SetUp() {
  win::ResetPlatform();
  backend = std::make_unique<win::headless::HeadlessBackend>();
  win::bwcc::RegisterCustomControls();
  win::SetDialogTemplateFinder(FindTemplate);
  // This drops onInit too, so a test must set its hook after SetUp.
  TheRecord() = Record{};
}

void HeadlessDialogTest::TearDown() {
  backend.reset();
  win::ResetPlatform();
  win::SetDialogTemplateFinder(nullptr);
}

void HeadlessDialogTest::RunSteps(std::vector<Step> steps) {
  // The handler outlives this call, so it shares ownership of the queue.
  auto queue = std::make_shared<std::deque<Step>>(steps.begin(), steps.end());
  backend->SetIdleHandler([queue] {
    if (queue->empty()) {
      return false;
    }
    // The step is copied and popped before it runs, because it may open a nested dialog whose loop
    // calls this handler again; popped afterwards, the same step would start twice.
    const Step step = queue->front();
    queue->pop_front();
    step();
    return true;
  });
}

int HeadlessDialogTest::RunDialog(const char* name, std::vector<Step> steps, win::HWND owner) {
  RunSteps(std::move(steps));
  return win::DialogBoxParam(nullptr, name, owner, RecordingProcedure, 0);
}

int HeadlessDialogTest::FocusId() const {
  win::HWND focus = win::GetFocus();
  return focus == nullptr ? -99 : static_cast<int>(win::GetWindowLong(focus, win::GWL_ID));
}

win::HWND HeadlessDialogTest::Item(int id) const { return win::GetDlgItem(TheRecord().dialog, id); }

win::POINT HeadlessDialogTest::EntryPoint(int id, int index) const {
  const auto height = static_cast<int>(win::SendMessage(Item(id), win::LB_GETITEMHEIGHT, 0, 0));
  // Rows count from the first visible entry: with height 16 and top 0, entry 2 gives y = 1 + 32 +
  // 8 = 41.
  const auto top = static_cast<int>(win::SendMessage(Item(id), win::LB_GETTOPINDEX, 0, 0));
  // A pixel in from the left, below any border the list draws itself.
  return win::POINT{10, 1 + (index - top) * height + height / 2};
}

}  // namespace controls_test
