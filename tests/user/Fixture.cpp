/*
 * Gives each window-manager test a clean platform and a log of the messages its windows receive.
 * The constructor resets the platform, registers two logging classes and empties the log; windows
 * of those classes then write to it through RecordingProc. The log is one static vector shared by
 * all tests, so entries last until someone clears it.
 */
#include "Fixture.h"

#include "platform/reset/PlatformReset.h"

namespace win::testing {

std::vector<Received>& Log() {
  static std::vector<Received> log;
  return log;
}

std::vector<Received> LogOf(UINT message) {
  std::vector<Received> found;
  for (const Received& entry : Log()) {
    if (entry.message == message) found.push_back(entry);
  }
  return found;
}

namespace {

LRESULT RecordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Logged before the default handling, so messages that DefWindowProc sends in turn come after
  // the one that caused them.
  Log().push_back({window, message, wParam, lParam});
  return DefWindowProc(window, message, wParam, lParam);
}

void RegisterRecorders() {
  WNDCLASS windowClass;
  windowClass.lpfnWndProc = &RecordingProc;
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  windowClass.lpszClassName = kRecorder;
  RegisterClass(&windowClass);
  windowClass.style = CS_DBLCLKS;
  windowClass.lpszClassName = kDblRecorder;
  RegisterClass(&windowClass);
}

}  // namespace

UserTest::UserTest() : screen(std::make_unique<headless::HeadlessBackend>()) {
  ResetPlatform();
  RegisterRecorders();
  Log().clear();
}

UserTest::~UserTest() {
  // The platform is reset first, while the backend still exists.
  ResetPlatform();
  screen.reset();
}

HWND UserTest::Popup(int x, int y, int width, int height, HWND owner, const char* className) {
  return CreateWindow(className, "popup", WS_POPUP | WS_VISIBLE, x, y, width, height, owner, nullptr,
                      GetProgramInstance(), nullptr);
}

// A child window has no menu, so CreateWindow takes its id in the menu argument.
HWND UserTest::Child(HWND parent, int id, int x, int y, int width, int height) {
  return CreateWindow(kRecorder, "", WS_CHILD | WS_VISIBLE, x, y, width, height, parent,
                      reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(id)), GetProgramInstance(), nullptr);
}

}  // namespace win::testing
