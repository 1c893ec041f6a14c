#pragma once
// A fresh window manager on a headless screen for each test, and a recording
// window class whose procedure keeps every message it gets.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/backend/headless/Headless.h"
#include "platform/user/Desktop.h"
#include "platform/user/User.h"

namespace win::testing {

struct Received {
  HWND window = nullptr;
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
};

// Every message of the recording classes, in order.
std::vector<Received>& Log();
// The messages of `message` in the log.
std::vector<Received> LogOf(UINT message);

// "Recorder": passes everything to DefWindowProc after logging it.
// "DblRecorder": the same with CS_DBLCLKS.
inline constexpr const char* kRecorder = "Recorder";
inline constexpr const char* kDblRecorder = "DblRecorder";

class UserTest : public ::testing::Test {
 protected:
  UserTest();
  ~UserTest() override;

  // A visible frameless popup at (x, y) of that size.
  HWND Popup(int x, int y, int width, int height, HWND owner = nullptr, const char* className = kRecorder);
  HWND Child(HWND parent, int id, int x, int y, int width, int height);

  std::unique_ptr<headless::HeadlessBackend> screen;
};

}  // namespace win::testing
