// Work that waits until the screen is up: it runs once the paints and the
// input have been handled, and what it queues waits for the next idle moment.

#include <algorithm>

#include "Fixture.h"
#include "platform/kernel/IdleTasks.h"

namespace win::testing {
namespace {

using IdleTaskTest = UserTest;

TEST_F(IdleTaskTest, RunsAfterThePaintsAndThePostedMessages) {
  const HWND window = Popup(0, 0, 10, 10);
  ASSERT_TRUE(screen->Click(window, {5, 5}));
  ASSERT_EQ(PostMessage(window, WM_USER, 1, 0), TRUE);
  std::vector<UINT> before;
  RunWhenIdle([&] {
    for (const Received& received : Log()) before.push_back(received.message);
  });
  screen->RunUntilIdle();
  const auto seen = [&](UINT message) { return std::find(before.begin(), before.end(), message) != before.end(); };
  EXPECT_TRUE(seen(WM_PAINT));
  EXPECT_TRUE(seen(WM_USER));
  EXPECT_TRUE(seen(WM_LBUTTONUP));
  EXPECT_FALSE(IdleTasksWaiting());
}

TEST_F(IdleTaskTest, ALookAtSomeMessagesOnlyLeavesItWaitingWhileOthersAreQueued) {
  const HWND window = Popup(0, 0, 10, 10);
  ASSERT_EQ(PostMessage(window, WM_USER, 1, 0), TRUE);
  bool ran = false;
  RunWhenIdle([&] { ran = true; });
  MSG message;
  EXPECT_EQ(PeekMessage(&message, nullptr, WM_KEYDOWN, WM_KEYUP, PM_REMOVE), FALSE);
  EXPECT_FALSE(ran);
  screen->RunUntilIdle();
  EXPECT_TRUE(ran);
}

TEST_F(IdleTaskTest, ATaskQueuedByOneRunsAtTheNextIdleMomentAndDroppedOnesNever) {
  std::vector<int> ran;
  RunWhenIdle([&] {
    ran.push_back(1);
    RunWhenIdle([&] { ran.push_back(3); });
  });
  RunWhenIdle([&] { ran.push_back(2); });
  EXPECT_EQ(RunIdleTasks(), 2U);
  EXPECT_EQ(ran, (std::vector<int>{1, 2}));
  screen->RunUntilIdle();
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));

  RunWhenIdle([&] { ran.push_back(4); });
  DropIdleTasks();
  screen->RunUntilIdle();
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
}

}  // namespace
}  // namespace win::testing
