/*
 * Checks the range of the real clock, then that a fixed time is returned unchanged.
 */
#include "platform/kernel/TimeOfDay.h"

#include <gtest/gtest.h>

namespace {

TEST(TimeOfDay, IsTheClockOrTheFixedTimeAHostSet) {
  const win::TimeOfDay now = win::GetTimeOfDay();
  EXPECT_LT(now.hour, 24);
  EXPECT_LT(now.minute, 60);
  // 60 is allowed for a leap second.
  EXPECT_LT(now.second, 61);
  EXPECT_LT(now.hundredths, 100);
  win::SetFixedTimeOfDay(win::TimeOfDay{23, 59, 58, 99});
  const win::TimeOfDay fixed = win::GetTimeOfDay();
  // The clock is released before the checks so that later tests see real time.
  win::SetFixedTimeOfDay(std::nullopt);
  EXPECT_EQ(fixed.hour, 23);
  EXPECT_EQ(fixed.minute, 59);
  EXPECT_EQ(fixed.second, 58);
  EXPECT_EQ(fixed.hundredths, 99);
}

}  // namespace
