// Tests of the text forms of amounts.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "support/CommaLocale.h"
#include "support/TextBuffer.h"
#include "values/AmountText.h"

namespace {

// Returns a std::string so that EXPECT_EQ compares the characters and not the addresses.
std::string Formatted(Amount dValue) {
  char szText[AMOUNT_TEXT_SIZE];
  FormatAmountText(dValue, szText);
  return szText;
}

std::string WithCommas(const char* szText) {
  char szBuffer[AMOUNT_TEXT_SIZE + 8];
  // The filler shows how far the function writes. "1000000.00" has its terminator at index 10, two
  // commas move it to 12, and index 13 must still hold "#".
  std::memset(szBuffer, '#', sizeof szBuffer);
  CopyInto(szBuffer, szText);
  EXPECT_EQ(InsertThousandsCommas(szBuffer), szBuffer);
  // Two commas at most: the terminator moves two places at most.
  EXPECT_EQ(szBuffer[std::strlen(szText) + 3], '#') << "wrote more than two places past the text";
  return szBuffer;
}

// This rounds the double and not typed digits, so 2.675 gives "2.67" here although ReadAmount
// takes the text "2.675" to 2.68. The limit is applied before rounding: 9999999.991 becomes stars,
// though it would round to 9999999.99.
TEST(FormatAmountText, TwoDecimalsOrStars) {
  struct Case {
    Amount dValue;
    const char* szText;
  };
  const Case cases[] = {
      {0.0, "0.00"},
      {1234.5, "1234.50"},
      {0.125, "0.12"},  // the binary value of 0.125 is exact: ties go to even, as "%1.2f" does
      {0.005, "0.01"},  // 0.005 is slightly above, so it rounds up
      {2.675, "2.67"},  // 2.675 is slightly below
      {-1000.0, "-1000.00"},
      {999999.999, "1000000.00"},
      {9999999.99, "9999999.99"},
      {-9999999.99, "-9999999.99"},
      {9999999.991, "*******.**"},
      {10000000.0, "*******.**"},
      {-10000000.0, "-*******.**"},
      {1e300, "*******.**"},
      {-HUGE_VAL, "-*******.**"},
      {HUGE_VAL, "*******.**"},
      // A damaged file's value that is not a number shows as one too large.
      {std::nan(""), "*******.**"},
      {-std::nan(""), "*******.**"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Formatted(c.dValue), c.szText) << c.dValue;
  }
}

TEST(FormatAmountText, MatchesPrintfForOrdinaryValues) {
  // Steps of 13.377 from -20,000 to 20,000, counted as whole steps.
  for (int iStep = 0; iStep <= 2990; ++iStep) {
    // Each value is computed from its step number, so rounding errors do not add up over the loop.
    // The last one is 19997.23.
    const double dValue = -20000.0 + 13.377 * iStep;
    char szPrintf[64];
    std::snprintf(szPrintf, sizeof szPrintf, "%1.2f", dValue);
    ASSERT_EQ(Formatted(dValue), szPrintf);
  }
}

TEST(InsertThousandsCommas, PutsCommasBeforeThousandsAndMillions) {
  struct Case {
    const char* szIn;
    const char* szOut;
  };
  const Case cases[] = {
      {"0.00", "0.00"},
      {"999.99", "999.99"},
      {"-999.99", "-999.99"},
      {"-100.00", "-100.00"},
      {"1234.56", "1,234.56"},
      {"-1000.00", "-1,000.00"},
      {"123456.78", "123,456.78"},
      {"-123456.78", "-123,456.78"},
      {"1000000.00", "1,000,000.00"},
      {"9999999.99", "9,999,999.99"},
      {"-9999999.99", "-9,999,999.99"},
      {"*******.**", "*,***,***.**"},
      {"-*******.**", "-*,***,***.**"},
      {"", ""},
  };
  // The minus does not count as a digit, so "-100.00" gets no comma. Stars are grouped like seven
  // digits, which lets an amount too large go through the same call.
  for (const Case& c : cases) {
    EXPECT_EQ(WithCommas(c.szIn), c.szOut) << c.szIn;
  }
}

TEST(InsertThousandsCommas, NeverWritesMoreThanTwoPlacesPastTheText) {
  char szBuffer[16];
  std::memset(szBuffer, '#', sizeof szBuffer);
  CopyInto(szBuffer, "-9999999.99");  // 11 characters, 12 with the terminator
  InsertThousandsCommas(szBuffer);
  EXPECT_STREQ(szBuffer, "-9,999,999.99");
  // The 11 characters grow to 13 and the terminator lands at index 13, so 14 and 15 must be
  // untouched.
  EXPECT_EQ(szBuffer[14], '#');
  EXPECT_EQ(szBuffer[15], '#');
}

TEST(FormatAmountText, DisplayFormsWithCommas) {
  struct Case {
    Amount dValue;
    const char* szShown;
  };
  const Case cases[] = {
      {0.0, "0.00"},
      {-0.5, "-0.50"},
      {1234567.891, "1,234,567.89"},
      {-5000000.0, "-5,000,000.00"},
      {20000000.0, "*,***,***.**"},
      {-20000000.0, "-*,***,***.**"},
  };
  for (const Case& c : cases) {
    // The commas are inserted in this same buffer, so AMOUNT_TEXT_SIZE must leave room for them:
    // "-*,***,***.**" takes 14 places with its terminator.
    char szText[AMOUNT_TEXT_SIZE];
    FormatAmountText(c.dValue, szText);
    EXPECT_STREQ(InsertThousandsCommas(szText), c.szShown) << c.dValue;
  }
}

TEST(FormatAmountText, DecimalPointStaysAPointInACommaLocale) {
  CommaLocale locale;
  // Without a locale that uses a decimal comma the checks below would pass without proving
  // anything, so the test is skipped.
  if (!locale.Active()) GTEST_SKIP() << "no de_DE locale could be built";
  EXPECT_EQ(Formatted(1234.5), "1234.50");
  EXPECT_DOUBLE_EQ(ReadAmount("1234.56"), 1234.56);
  char szCell[] = "1,000.50";
  // Strips the cell text to "1000.50" in place. A reading that followed the locale would stop at
  // the point and give 1000 on the next line.
  EXPECT_EQ(CellAmountOutOfRange(szCell), 0);
  EXPECT_DOUBLE_EQ(ReadAmount(szCell), 1000.5);
}

}  // namespace
