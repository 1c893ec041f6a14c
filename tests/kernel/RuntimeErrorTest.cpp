/*
 * Covers the text of run-time errors, the box and exit code that end the program, and the lookup
 * of the executable's name. The call site determines the address in the text, and the exit code is
 * the error number.
 */
#include "platform/kernel/RuntimeError.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "platform/kernel/MessageBoxHook.h"
#include "platform/kernel/Module.h"

namespace {

TEST(RuntimeError, TheLocationNamesTheCallSiteTheSameWayEveryTime) {
  // The two sites must stay on separate lines, because the line number becomes the offset in the
  // message.
  const win::CallSite here = win::CallSite::Current();
  const win::CallSite next = win::CallSite::Current();
  EXPECT_EQ(win::RuntimeErrorText(101, here), win::RuntimeErrorText(101, here));
  EXPECT_NE(win::RuntimeErrorText(101, here), win::RuntimeErrorText(101, next));
  EXPECT_EQ(win::LocationOf(here).offset, here.line);
  char expected[64];
  std::snprintf(expected, sizeof expected, "Runtime error 2 at %04X:%04X.", win::LocationOf(here).segment, here.line);
  EXPECT_EQ(win::RuntimeErrorText(2, here), expected);
}

// It writes to stderr because gtest's death tests match their pattern against what the child
// process prints there.
int ReportBox(win::HWND owner, const char* text, const char* caption, win::UINT style) {
  std::fprintf(stderr, "box owner=%p caption=%s style=%04X text=%s\n", static_cast<void*>(owner), caption, style, text);
  return win::IDOK;
}

TEST(RuntimeErrorDeathTest, ShowsTheSystemModalBoxThenExitsWithTheNumber) {
  EXPECT_EXIT(
      {
        win::SetMessageBoxFunction(ReportBox);
        win::RunTimeError(101);
      },
      testing::ExitedWithCode(101),
      "box owner=\\(nil\\) caption=Error style=1010 text=Runtime error 101 at [0-9A-F]{4}:[0-9A-F]{4}\\.");
  // The hook above was set in the child process, so it is not in force here and the message
  // appears as plain text.
  EXPECT_EXIT(win::CheckIo(5), testing::ExitedWithCode(5), "Error: Runtime error 5 at ");
}

TEST(Module, FileNameIsTheRunningExecutableCutToTheBuffer) {
  const std::string path = win::ModuleFileName();
  ASSERT_FALSE(path.empty());
  EXPECT_EQ(path.front(), '/');
  EXPECT_NE(path.find("kernel_tests"), std::string::npos);
  char small[8];
  // Of the 8 bytes one goes to the terminating null, so 7 characters are copied.
  EXPECT_EQ(win::GetModuleFileName(nullptr, small, sizeof small), 7);
  EXPECT_EQ(std::string(small), path.substr(0, 7));
  EXPECT_EQ(win::GetModuleFileName(nullptr, small, 0), 0);
}

}  // namespace
