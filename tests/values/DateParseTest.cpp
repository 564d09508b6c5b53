// Tests of reading typed dates in each format.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "support/TextBuffer.h"
#include "values/DateValue.h"

namespace {

struct ParseCase {
  int iFormat;
  const char* szText;
  const char* szKey;  // nullptr: refused
  int iDayOfYear;
};

const ParseCase kParseCases[] = {
    // The example date in every order, and refused in the others.
    {0, "12/31/04", "20041231", 366},
    {1, "12/31/04", nullptr, 0},
    {1, "31/12/04", "20041231", 366},
    {2, "04/12/31", "20041231", 366},
    {3, "04/31/12", "20041231", 366},
    {2, "04/31/12", nullptr, 0},
    {3, "04/12/31", nullptr, 0},
    // Leap years: every year divisible by 4, 2000 included.
    {0, "2/29/04", "20040229", 60},
    {0, "2/29/05", nullptr, 0},
    {0, "2/29/00", "20000229", 60},
    {0, "2/28/05", "20050228", 59},
    {0, "3/1/05", "20050301", 60},
    {0, "3/1/04", "20040301", 61},
    {0, "12/31/05", "20051231", 365},
    // The two-digit year rule.
    {0, "1/1/80", "19800101", 1},
    {0, "1/1/99", "19990101", 1},
    {0, "1/1/79", "20790101", 1},
    {0, "1/1/00", "20000101", 1},
    {0, "1/1/4", "20040101", 1},
    {0, "1/1/100", "21000101", 1},
    // Four digits are the year itself, within the years two digits show and
    // read back; three digits still count from 2000.
    {0, "1/1/2004", "20040101", 1},
    {0, "1/1/2024", "20240101", 1},
    {0, "12/31/1980", nullptr, 0},
    {0, "1/1/1980", "19800101", 1},
    {0, "1/1/2079", "20790101", 1},
    {1, "31/12/1999", nullptr, 0},
    {1, "1/2/1999", "19990201", 32},
    {2, "2024/3/1", "20240301", 61},
    {3, "2023/1/3", "20230301", 60},
    {2, "2023/2/9", "20230209", 40},
    {3, "1979/1/3", nullptr, 0},
    {0, "1/1/1979", nullptr, 0},
    {0, "1/1/2080", nullptr, 0},
    {0, "1/1/0024", nullptr, 0},
    {0, "1/1/7999", nullptr, 0},
    {0, "1/1/999", "29990101", 1},
    // An empty part reads as 0: a missing year is 2000, a missing day or month is refused.
    {0, "12/25/", "20001225", 360},
    {0, "/25/04", nullptr, 0},
    {0, "12//04", nullptr, 0},
    // Length, characters and "/" count.
    {0, "1/1/", nullptr, 0},
    {0, "01/01/2004", nullptr, 0},
    {0, "", nullptr, 0},
    {0, "12-31-04", nullptr, 0},
    {0, "12/31/04 ", nullptr, 0},
    {0, " 1/31/04", nullptr, 0},
    {0, "1/2/3/4", nullptr, 0},
    {0, "12.31.04", nullptr, 0},
    {0, "1a/31/04", nullptr, 0},
    {0, "123104", nullptr, 0},
    // Month and day limits.
    {0, "0/10/04", nullptr, 0},
    {0, "10/0/04", nullptr, 0},
    {0, "13/1/04", nullptr, 0},
    {0, "4/31/04", nullptr, 0},
    {0, "4/30/04", "20040430", 121},
    {0, "6/31/04", nullptr, 0},
    {0, "9/31/04", nullptr, 0},
    {0, "11/31/04", nullptr, 0},
    {0, "1/32/04", nullptr, 0},
    {0, "7/31/04", "20040731", 213},
    {0, "8/31/04", "20040831", 244},
    // Leading zeros are just digits.
    {0, "001/01/0", "20000101", 1},
    // A year beyond four digits does not fit the key.
    {2, "8000/1/1", nullptr, 0},
    {0, "1/1/8000", nullptr, 0},
    {0, "1/1/9999", nullptr, 0},
    // Parts too large for the 16-bit fields must not wrap into valid ones.
    {0, "1/65537/", nullptr, 0},
    {0, "65537/1/", nullptr, 0},
    {1, "65537/1/", nullptr, 0},
    {0, "1/65536/", nullptr, 0},
    {2, "/65537/1", nullptr, 0},
};

TEST(ParseDate, AcceptsAndRefusesTheTypedForms) {
  for (const ParseCase& c : kParseCases) {
    DateValue date;
    date.SetDateFormat(c.iFormat);
    char szText[32];
    CopyInto(szText, c.szText);
    int iResult = date.ParseDate(szText);
    SCOPED_TRACE(std::string("format ") + std::to_string(c.iFormat) + " text \"" + c.szText + "\"");
    if (c.szKey == nullptr) {
      EXPECT_EQ(iResult, 0);
      continue;
    }
    ASSERT_EQ(iResult, 1);
    EXPECT_STREQ(date.szDateKey, c.szKey);
    EXPECT_EQ(date.iDayOfYear, c.iDayOfYear);
    // The fields agree with the key.
    char szFromFields[40];
    std::snprintf(szFromFields, sizeof szFromFields, "%04d%02d%02d", date.iYear, date.iMonth, date.iDay);
    EXPECT_STREQ(szFromFields, c.szKey);
  }
}

TEST(ParseDate, FieldsDescribeTheDate) {
  DateValue date;
  char szText[] = "12/31/04";
  ASSERT_EQ(date.ParseDate(szText), 1);
  EXPECT_EQ(date.iMonth, 12);
  EXPECT_EQ(date.iDay, 31);
  EXPECT_EQ(date.iYear, 2004);
  EXPECT_EQ(date.iDayOfYear, 366);

  // A refusal clears the fields the read sets, and leaves the last key.
  char szBad[] = "13/1/04";
  EXPECT_EQ(date.ParseDate(szBad), 0);
  EXPECT_EQ(date.iDayOfYear, 0);
  EXPECT_STREQ(date.szDateKey, "20041231");
  char szWrongShape[] = "x";
  EXPECT_EQ(date.ParseDate(szWrongShape), 0);
  EXPECT_EQ(date.iDay, 0);
  EXPECT_EQ(date.iMonth, 0);
  EXPECT_EQ(date.iYear, 0);
}

TEST(ParseDate, OverwritesTheSlashesOnlyOnceTheShapeIsRight) {
  struct Case {
    const char* szText;
    bool bSplit;  // the two "/" become terminators
  };
  const Case cases[] = {
      {"12/31/04", true},    // accepted
      {"13/31/04", true},    // refused for its month, after the split
      {"2/29/05", true},     // refused for its day, after the split
      {"1/1/8000", true},    // refused for its year, after the split
      {"12-31-04", false},   // refused for a character
      {"1/1/", false},       // refused for its length
      {"1/2/3/4", false},    // refused for its "/" count
      {"12/31/04 ", false},  // refused for the blank
  };
  for (const Case& c : cases) {
    char szText[16];
    std::memset(szText, 'z', sizeof szText);
    CopyInto(szText, c.szText);
    DateValue date;
    date.ParseDate(szText);
    std::string sExpected = c.szText;
    if (c.bSplit) {
      for (char& ch : sExpected) {
        if (ch == '/') ch = '\0';
      }
    }
    EXPECT_EQ(std::string(szText, sExpected.size()), sExpected) << c.szText;
    EXPECT_EQ(szText[sExpected.size()], '\0') << c.szText;
    EXPECT_EQ(szText[sExpected.size() + 1], 'z') << "wrote past the text: " << c.szText;
  }
}

TEST(ParseDate, NullTextIsRefused) {
  DateValue date;
  EXPECT_EQ(date.ParseDate(nullptr), 0);
}

TEST(DateFormat, SetDateFormatKeepsOnlyTheFourFormats) {
  struct Case {
    int iGiven;
    int iHeld;
  };
  const Case cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 0}, {-1, 0}, {1026, 0}, {INT32_MIN, 0}};
  for (const Case& c : cases) {
    DateValue date;
    date.SetDateFormat(3);
    date.SetDateFormat(c.iGiven);
    EXPECT_EQ(date.iDateFormat, c.iHeld) << c.iGiven;
  }
}

TEST(DateFormat, NewValueIsClearedWithFormatZero) {
  DateValue date;
  EXPECT_EQ(date.iDay, 0);
  EXPECT_EQ(date.iMonth, 0);
  EXPECT_EQ(date.iYear, 0);
  EXPECT_EQ(date.iDayOfYear, 0);
  EXPECT_EQ(date.iDateFormat, 0);
  EXPECT_EQ(DateReader.iDateFormat, 0);
}

TEST(Calendar, MonthAndDayValidity) {
  struct Case {
    int iDay;
    int iMonth;
    int iYear;
    int iValidMonth;
    int iValidDay;
  };
  const Case cases[] = {
      {1, 0, 2004, 0, 0},  {1, 13, 2004, 0, 0},  {-1, 1, 2004, 1, 0},  {0, 1, 2004, 1, 1},
      {31, 1, 2004, 1, 1}, {32, 1, 2004, 1, 0},  {29, 2, 2004, 1, 1},  {30, 2, 2004, 1, 0},
      {29, 2, 2005, 1, 0}, {28, 2, 2005, 1, 1},  {29, 2, 2100, 1, 1},  {30, 4, 2004, 1, 1},
      {31, 4, 2004, 1, 0}, {31, 12, 2004, 1, 1}, {31, 11, 2004, 1, 0}, {31, -5, 2004, 0, 0},
  };
  for (const Case& c : cases) {
    DateValue date;
    date.iDay = static_cast<std::int16_t>(c.iDay);
    date.iMonth = static_cast<std::int16_t>(c.iMonth);
    date.iYear = static_cast<std::int16_t>(c.iYear);
    EXPECT_EQ(date.IsValidMonth(), c.iValidMonth) << c.iDay << "/" << c.iMonth << "/" << c.iYear;
    EXPECT_EQ(date.IsValidDay(), c.iValidDay) << c.iDay << "/" << c.iMonth << "/" << c.iYear;
  }
}

TEST(Calendar, DayOfYearCountsEveryDayOnce) {
  // Walking through two years, one of them a leap year, the ordinal day goes
  // up by one each day and ends at the year's length.
  for (int iYear : {2004, 2005}) {
    int iExpected = 0;
    for (int iMonth = 1; iMonth <= 12; ++iMonth) {
      for (int iDay = 1; iDay <= DaysInMonth(iMonth, iYear); ++iDay) {
        DateValue date;
        date.iDay = static_cast<std::int16_t>(iDay);
        date.iMonth = static_cast<std::int16_t>(iMonth);
        date.iYear = static_cast<std::int16_t>(iYear);
        date.ComputeDayOfYear();
        ASSERT_EQ(date.iDayOfYear, ++iExpected) << iYear << "-" << iMonth << "-" << iDay;
      }
    }
    EXPECT_EQ(iExpected, iYear == 2004 ? 366 : 365);
  }
  EXPECT_EQ(DaysInMonth(0, 2004), 0);
  EXPECT_EQ(DaysInMonth(13, 2004), 0);
}

TEST(Calendar, DayOfYearStaysInsideTheMonthTableForAnyMonth) {
  DateValue date;
  date.iDay = 1;
  date.iYear = 2004;
  date.iMonth = 300;
  date.ComputeDayOfYear();
  EXPECT_EQ(date.iDayOfYear, 367);
  date.iMonth = -4;
  date.ComputeDayOfYear();
  EXPECT_EQ(date.iDayOfYear, 1);
}

}  // namespace
