/*
 * Exercises timers against the screen's virtual clock: a test moves the clock by hand, runs the
 * loop until idle and counts the WM_TIMER messages in the fixture's log. No real time has to pass,
 * so the periods are exact.
 */
#include "Fixture.h"

namespace win::testing {
namespace {

using TimerTest = UserTest;

TEST_F(TimerTest, FiresOncePerPeriodOnTheVirtualClock) {
  const HWND window = Popup(0, 0, 10, 10);
  ASSERT_EQ(SetTimer(window, 264, 1000, nullptr), 264u);
  screen->RunUntilIdle();
  // Messages logged while the window was being set up are dropped, so the counts start clean.
  Log().clear();

  struct Step {
    std::int64_t advanceMs;
    std::size_t expectedTotal;
  };
  // 999 ms: not yet; 1 ms more: the first; 2500 ms at once: one message only,
  // and the next period starts from then (no catching up).
  const Step steps[] = {{999, 0}, {1, 1}, {2500, 2}, {999, 2}, {1, 3}};
  for (const Step& step : steps) {
    // The clock reads 999, 1000, 3500, 4499 and 4500 ms after the steps. The late message at 3500
    // moves the next one to 4500, not to 4000.
    screen->AdvanceTime(step.advanceMs);
    screen->RunUntilIdle();
    const auto timers = LogOf(WM_TIMER);
    ASSERT_EQ(timers.size(), step.expectedTotal) << "after " << screen->NowMs() << " ms";
    for (const Received& timer : timers) EXPECT_EQ(timer.wParam, 264u);
  }
}

TEST_F(TimerTest, KillTimerStopsItAndUnknownTimersFail) {
  const HWND window = Popup(0, 0, 10, 10);
  ASSERT_NE(SetTimer(window, 7, 100, nullptr), 0u);
  // The failed call must leave timer 7 alone, since the next line still expects to find it.
  EXPECT_EQ(KillTimer(window, 8), FALSE);
  EXPECT_EQ(KillTimer(window, 7), TRUE);
  screen->AdvanceTime(500);
  screen->RunUntilIdle();
  EXPECT_TRUE(LogOf(WM_TIMER).empty());
  EXPECT_EQ(SetTimer(reinterpret_cast<HWND>(0x1234), 1, 100, nullptr), 0u);
}

TEST_F(TimerTest, TheTimerTableHasThirtyTwoSlots) {
  const HWND window = Popup(0, 0, 10, 10);
  for (UINT id = 1; id <= 32; ++id) ASSERT_EQ(SetTimer(window, id, 1000, nullptr), id);
  // All 32 slots are taken, so a new id gets 0, the failure value.
  EXPECT_EQ(SetTimer(window, 33, 1000, nullptr), 0u);
  // Setting an existing timer again needs no new slot.
  EXPECT_EQ(SetTimer(window, 5, 500, nullptr), 5u);
  DestroyWindow(window);
  const HWND other = Popup(0, 0, 10, 10);
  EXPECT_EQ(SetTimer(other, 33, 1000, nullptr), 33u) << "a destroyed window's timers free their slots";
}

TEST_F(TimerTest, TwoTimersDueTogetherComeInCreationOrder) {
  const HWND window = Popup(0, 0, 10, 10);
  // The higher id is created first, so the expected order cannot come from sorting by id.
  SetTimer(window, 2, 300, nullptr);
  SetTimer(window, 1, 300, nullptr);
  screen->AdvanceTime(300);
  screen->RunUntilIdle();
  const auto timers = LogOf(WM_TIMER);
  ASSERT_EQ(timers.size(), 2u);
  EXPECT_EQ(timers[0].wParam, 2u);
  EXPECT_EQ(timers[1].wParam, 1u);
}

}  // namespace
}  // namespace win::testing
