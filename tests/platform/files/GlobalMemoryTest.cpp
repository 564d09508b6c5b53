// Tests of the global memory blocks.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/Platform.h"

namespace {

TEST(GlobalMemory, BlocksAreZeroedLockableAndFreedOnce) {
  for (std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{4096}}) {
    HGLOBAL h = GlobalAlloc(GPTR, size);
    ASSERT_NE(h, nullptr);
    auto* p = static_cast<unsigned char*>(GlobalLock(h));
    ASSERT_NE(p, nullptr);
    for (std::size_t i = 0; i < size; ++i) ASSERT_EQ(p[i], 0u);
    std::memset(p, 0xAB, size);
    EXPECT_EQ(GlobalLock(h), p);   // fixed memory: the same block every time
    EXPECT_TRUE(GlobalUnlock(h));  // still locked once
    EXPECT_FALSE(GlobalUnlock(h));
    EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
    EXPECT_EQ(GlobalFree(h), nullptr);
    // Freed: the handle is now unknown.
    EXPECT_EQ(GlobalLock(h), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_EQ(GlobalFree(h), h);
  }
  int local = 0;
  EXPECT_EQ(GlobalLock(&local), nullptr);
  EXPECT_FALSE(GlobalUnlock(&local));
  EXPECT_EQ(GlobalFree(nullptr), nullptr);
}

}  // namespace
