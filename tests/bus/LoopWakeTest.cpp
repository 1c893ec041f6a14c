// Work handed to the program's loop from other threads: the loop, blocked in
// GetMessage on a headless screen running on the real clock, wakes for it and
// runs it on its own thread; a session signal arrives the same way.

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <thread>

#include "platform/backend/headless/Headless.h"
#include "platform/kernel/SessionSignals.h"
#include "platform/user/LoopTasks.h"
#include "platform/user/User.h"

namespace {

// Runs the loop until a quit; returns its exit code.
int RunLoop() {
  win::MSG message;
  while (win::GetMessage(&message, nullptr, 0, 0) != win::FALSE) {
    win::DispatchMessage(&message);
  }
  return static_cast<int>(message.wParam);
}

TEST(LoopWake, TasksFromAnotherThreadRunOnTheLoopsThreadInOrder) {
  win::headless::HeadlessBackend backend({}, win::headless::HeadlessTime::Real);
  const std::thread::id loopThread = std::this_thread::get_id();
  std::vector<int> ran;
  bool onLoopThread = true;
  std::thread other([&] {
    for (int n = 1; n <= 3; ++n) {
      win::user::RunOnLoop([&, n] {
        ran.push_back(n);
        onLoopThread = onLoopThread && std::this_thread::get_id() == loopThread;
        if (n == 3) win::PostQuitMessage(7);
      });
    }
  });
  // No timer and no input: only the wake can end this wait.
  EXPECT_EQ(RunLoop(), 7);
  other.join();
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
  EXPECT_TRUE(onLoopThread);
}

TEST(LoopWake, ASessionSignalReachesTheLoopNotAHandler) {
  win::headless::HeadlessBackend backend({}, win::headless::HeadlessTime::Real);
  int taken = 0;
  const win::SessionSignals signals([&](int signal) {
    win::user::RunOnLoop([&taken, signal] {
      taken = signal;
      win::PostQuitMessage(0);
    });
  });
  ASSERT_EQ(kill(getpid(), SIGTERM), 0);
  EXPECT_EQ(RunLoop(), 0);
  EXPECT_EQ(taken, SIGTERM);
}

TEST(LoopWake, DroppedTasksNeverRun) {
  bool ran = false;
  win::user::RunOnLoop([&] { ran = true; });
  win::user::DropLoopTasks();
  EXPECT_EQ(win::user::RunLoopTasks(), 0U);
  EXPECT_FALSE(ran);
}

}  // namespace
