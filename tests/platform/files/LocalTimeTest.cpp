// Tests of the local time and the millisecond clock.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <string>
#include <thread>

#include "platform/Platform.h"
#include "support/ZoneGuard.h"

namespace {

// Checks GetLocalTime against the wall clock under several TZ values, the elapsed time seen
// through timeGetTime, and the fixed date set with SetLocalTimeForTesting. The tests that write TZ
// create a ZoneGuard first, then set the variable before each call whose result depends on it. The
// last test sets a date, reads it back and ends the override with null, in that order.
TEST(LocalTime, FollowsTheZoneInTz) {
  ZoneGuard guard;
  struct Case {
    const char* szZone;  // POSIX zone texts: no zone database needed
    int iSecondsEast;
  };
  // POSIX offsets count hours to add to local time to reach UTC, so their sign is the reverse of
  // iSecondsEast: HALF-5:30 lies east by 5 * 3600 + 30 * 60 = 19800 seconds.
  const Case cases[] = {{"UTC0", 0}, {"EAST-14", 14 * 3600}, {"WEST+11", -11 * 3600}, {"HALF-5:30", 19800}};
  for (const Case& c : cases) {
    setenv("TZ", c.szZone, 1);
    // Read twice around the call, so that a minute turning over in between
    // cannot make the test fail.
    for (int iTry = 0; iTry < 2; ++iTry) {
      std::time_t before = std::time(nullptr);
      SYSTEMTIME st{};
      GetLocalTime(&st);
      std::time_t after = std::time(nullptr);
      if (before / 60 != after / 60) continue;
      std::tm expected = WallClockEastOfUtc(before, c.iSecondsEast);
      EXPECT_EQ(st.wYear, expected.tm_year + 1900) << c.szZone;
      EXPECT_EQ(st.wMonth, expected.tm_mon + 1) << c.szZone;
      EXPECT_EQ(st.wDay, expected.tm_mday) << c.szZone;
      EXPECT_EQ(st.wDayOfWeek, expected.tm_wday) << c.szZone;
      EXPECT_EQ(st.wHour, expected.tm_hour) << c.szZone;
      EXPECT_EQ(st.wMinute, expected.tm_min) << c.szZone;
      EXPECT_LT(st.wSecond, 60);
      EXPECT_LT(st.wMilliseconds, 1000);
      break;
    }
  }
}

TEST(LocalTime, ZonesTwentyFiveHoursApartNeverShareADate) {
  ZoneGuard guard;
  setenv("TZ", "EAST-14", 1);
  SYSTEMTIME east{};
  GetLocalTime(&east);
  setenv("TZ", "WEST+11", 1);
  SYSTEMTIME west{};
  GetLocalTime(&west);
  // The zones lie 14 + 11 = 25 hours apart, more than a day, so the dates differ at any hour. At
  // 12:00 UTC on the 10th, east reads 02:00 on the 11th and west 01:00 on the 10th.
  EXPECT_FALSE(east.wYear == west.wYear && east.wMonth == west.wMonth && east.wDay == west.wDay);
}

TEST(LocalTime, MillisecondClockMovesForward) {
  DWORD dwFirst = timeGetTime();
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  DWORD dwSecond = timeGetTime();
  // Unsigned difference, as callers of a wrapping counter compute it.
  DWORD dwElapsed = dwSecond - dwFirst;
  // The sleep lasts at least 30 ms, while the upper bound leaves room for a busy machine. A wrap
  // in between does no harm: from 0xFFFFFFF0 to 0x10 the difference is still 32.
  EXPECT_GE(dwElapsed, 30u);
  EXPECT_LT(dwElapsed, 60000u);
}

}  // namespace

TEST(LocalTime, ATestCanFixTheDateAndGiveTheClockBack) {
  SYSTEMTIME fixed{};
  fixed.wYear = 1990;
  fixed.wMonth = 2;
  fixed.wDay = 28;
  SetLocalTimeForTesting(&fixed);
  SYSTEMTIME now{};
  GetLocalTime(&now);
  EXPECT_EQ(now.wYear, 1990);
  EXPECT_EQ(now.wMonth, 2);
  EXPECT_EQ(now.wDay, 28);
  SetLocalTimeForTesting(nullptr);
  GetLocalTime(&now);
  EXPECT_NE(now.wYear, 1990) << "the clock is the machine's again";
}
