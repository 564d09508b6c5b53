// Tests of showing date keys in each format.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "support/ZoneGuard.h"
#include "values/DateValue.h"

namespace {

// Checks how DateValue turns eight-digit date keys into display text and back, in formats 0 to 3.
// The tests compare the shown text with literals, or feed it to ParseDate and compare the key left
// in szDateKey. DateKeyToText answers with a pointer into one buffer shared by the objects, so a
// text that has to outlast the next call is copied out first. The last test sets the TZ variable
// and goes through the shared DateReader object instead of a local one.
TEST(DateKeyToText, ShowsTheKeyInEachOrder) {
  struct Case {
    int iFormat;
    const char* szKey;
    const char* szText;
  };
  const Case cases[] = {
      {0, "20041231", "12/31/04"}, {1, "20041231", "31/12/04"}, {2, "20041231", "04/12/31"},
      {3, "20041231", "04/31/12"}, {0, "19800101", "01/01/80"}, {2, "40040101", "04/01/01"},
      {1, "20790709", "09/07/79"},
  };
  for (const Case& c : cases) {
    DateValue date;
    date.SetDateFormat(c.iFormat);
    EXPECT_STREQ(date.DateKeyToText(c.szKey), c.szText) << c.iFormat << " " << c.szKey;
  }
}

TEST(DateKeyToText, EmptyKeyIsAnsweredWithItself) {
  DateValue date;
  const char szEmpty[DATE_KEY_SIZE] = "";
  // On two char pointers EXPECT_EQ compares addresses, so this asks for the very pointer passed
  // in, not just for another empty text.
  EXPECT_EQ(date.DateKeyToText(szEmpty), szEmpty);
  EXPECT_EQ(date.DateKeyToText(nullptr), nullptr);
}

TEST(DateKeyToText, AllCallersShareOneBuffer) {
  DateValue first;
  DateValue second;
  second.SetDateFormat(1);
  const char* szA = first.DateKeyToText("20041231");
  const char* szB = second.DateKeyToText("20050102");
  EXPECT_EQ(szA, szB);
  // The pointer taken from the first object now shows the second one's date: key 20050102 in
  // format 1 is day 02, month 01, year 05.
  EXPECT_STREQ(szA, "02/01/05");
}

TEST(DateKeyToText, DamagedKeysAreReadOnlyToTheirEightCharacters) {
  DateValue date;
  // A short key: the missing characters show as "0".
  EXPECT_STREQ(date.DateKeyToText("200412"), "12/00/04");
  // With only the "2" present the last two digits of the year are missing as well, so all three
  // parts come out as 00.
  EXPECT_STREQ(date.DateKeyToText("2"), "00/00/00");
  // A key field filled to the end without its terminator, followed by bytes
  // that must not be looked at.
  const char aRecord[DATE_KEY_SIZE + 3] = {'2', '0', '0', '4', '0', '7', '1', '5', 'X', 'Y', 'Z', '\0'};
  // The X stands where the terminator belongs, so the text has to come from 2004, 07 and 15 alone.
  EXPECT_STREQ(date.DateKeyToText(aRecord), "07/15/04");
}

TEST(DateKeyToText, DisplayTextReadsBackToTheSameKeyInEveryFormat) {
  for (int iFormat = 0; iFormat < DATE_FORMAT_COUNT; ++iFormat) {
    DateValue date;
    date.SetDateFormat(iFormat);
    int iChecked = 0;
    // A run of exactly one hundred years gives each two-digit year a single meaning, so the
    // century lost in the display can be recovered.
    for (int iYear = 1980; iYear <= 2079; ++iYear) {
      for (int iMonth = 1; iMonth <= 12; ++iMonth) {
        for (int iDay = 1; iDay <= DaysInMonth(iMonth, iYear); ++iDay) {
          char szKey[40];  // room for any int, so the compiler sees no truncation
          std::snprintf(szKey, sizeof szKey, "%04d%02d%02d", iYear, iMonth, iDay);
          char szText[DATE_TEXT_SIZE];
          std::memcpy(szText, date.DateKeyToText(szKey), DATE_TEXT_SIZE);
          // ASSERT rather than EXPECT: the first wrong day ends the test instead of printing
          // thousands of failures.
          ASSERT_EQ(date.ParseDate(szText), 1) << iFormat << " " << szKey;
          ASSERT_STREQ(date.szDateKey, szKey) << iFormat;
          ASSERT_EQ(date.iYear, iYear);
          ++iChecked;
        }
      }
    }
    // 100 * 365 days plus the 25 leap days of 1980, 1984 up to 2076 (2000 is one of them); proves
    // that the loops ran in full.
    EXPECT_EQ(iChecked, 36525);
  }
}

TEST(DateFormatText, PatternAndExampleOfEachFormat) {
  struct Case {
    int iFormat;
    const char* szPattern;
    const char* szExample;
  };
  const Case cases[] = {
      {0, "MM/DD/YY", "12/31/04"},
      {1, "DD/MM/YY", "31/12/04"},
      {2, "YY/MM/DD", "04/12/31"},
      {3, "YY/DD/MM", "04/31/12"},
  };
  for (const Case& c : cases) {
    DateValue date;
    date.SetDateFormat(c.iFormat);
    char szPattern[DATE_TEXT_SIZE];
    char szExample[DATE_TEXT_SIZE];
    date.GetDateFormatText(szPattern, szExample);
    EXPECT_STREQ(szPattern, c.szPattern);
    EXPECT_STREQ(szExample, c.szExample);
    // The example is the display of the example date in that very format.
    EXPECT_STREQ(date.DateKeyToText("20041231"), c.szExample);
  }
}

TEST(TodayKey, IsTheLocalDate) {
  ZoneGuard guard;
  struct Case {
    const char* szZone;
    int iSecondsEast;
  };
  // TZ counts hours west of UTC, so its sign is the reverse of iSecondsEast. The outer zones lie
  // 25 hours apart and never share a date, so a key made from the UTC date would fail in at least
  // one of them.
  const Case cases[] = {{"UTC0", 0}, {"EAST-14", 14 * 3600}, {"WEST+11", -11 * 3600}};
  for (const Case& c : cases) {
    setenv("TZ", c.szZone, 1);
    for (int iTry = 0; iTry < 2; ++iTry) {
      std::time_t before = std::time(nullptr);
      char szKey[DATE_KEY_SIZE + 4];
      std::memset(szKey, '#', sizeof szKey);
      DateReader.GetTodayKey(szKey);
      std::time_t after = std::time(nullptr);
      // The offsets are whole hours, so the local date can change only when the hour does. A try
      // that straddles such a change is repeated.
      if (before / 3600 != after / 3600) continue;
      std::tm expected = WallClockEastOfUtc(before, c.iSecondsEast);
      char szExpected[16];
      std::strftime(szExpected, sizeof szExpected, "%Y%m%d", &expected);
      EXPECT_STREQ(szKey, szExpected) << c.szZone;
      EXPECT_EQ(szKey[DATE_KEY_SIZE], '#') << "wrote past the key";
      // Today's key reads back through the display in the current format.
      char szText[DATE_TEXT_SIZE];
      std::memcpy(szText, DateReader.DateKeyToText(szKey), DATE_TEXT_SIZE);
      EXPECT_EQ(DateReader.ParseDate(szText), 1);
      EXPECT_STREQ(DateReader.szDateKey, szKey);
      break;
    }
  }
}

}  // namespace
