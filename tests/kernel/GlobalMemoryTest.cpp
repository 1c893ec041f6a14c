/*
 * Checks that global blocks keep their contents between locks, that freed or invented handles are
 * refused, and that forced allocation failures run out after the number asked for.
 */
#include "platform/kernel/GlobalMemory.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(GlobalMemory, ZeroInitialisedMovableBlockKeepsItsBytes) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 100000);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(GlobalSize(block), 100000u);
  auto* bytes = static_cast<unsigned char*>(GlobalLock(block));
  ASSERT_NE(bytes, nullptr);
  EXPECT_EQ(bytes[0], 0);
  EXPECT_EQ(bytes[99999], 0);
  bytes[70000] = 42;
  // The result 0 means the lock count has dropped to zero, not that the call failed.
  EXPECT_EQ(GlobalUnlock(block), 0);
  bytes = static_cast<unsigned char*>(GlobalLock(block));
  EXPECT_EQ(bytes[70000], 42);
  GlobalUnlock(block);
  EXPECT_EQ(GlobalFree(block), nullptr);
}

TEST(GlobalMemory, UnknownHandlesFailWithoutTouchingMemory) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 16);
  ASSERT_EQ(GlobalFree(block), nullptr);
  EXPECT_EQ(GlobalLock(block), nullptr);
  EXPECT_EQ(GlobalSize(block), 0u);
  // GlobalFree returns null on success and the handle itself on failure.
  EXPECT_EQ(GlobalFree(block), block);
  EXPECT_EQ(GlobalLock(reinterpret_cast<HGLOBAL>(0x1234567)), nullptr);
}

TEST(GlobalMemory, FailedAllocationsAreCountedThenStop) {
  // The counter is shared by the process. Two failing calls use it up, so later tests allocate
  // normally.
  GlobalFailAllocations(2);
  EXPECT_EQ(GlobalAlloc(GHND, 8), nullptr);
  EXPECT_EQ(GlobalAlloc(GHND, 8), nullptr);
  HGLOBAL third = GlobalAlloc(GHND, 8);
  EXPECT_NE(third, nullptr);
  GlobalFree(third);
}

}  // namespace
