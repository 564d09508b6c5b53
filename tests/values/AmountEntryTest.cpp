// Tests of the checks on typed amounts.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "support/TextBuffer.h"
#include "values/AmountText.h"

namespace {

// The value a caller reads after a check has cleaned its buffer.
struct Checked {
  // What the check returned, and a copy of the text it left, since the buffer itself ends with
  // RunCheck.
  int iResult;
  std::string sLeft;
};

// The checks edit their text in place, so each run gets a fresh writable copy and never the
// literal. The cast lets checks with different result types, such as CheckCreditLimit and its
// named results, be compared as int.
template <typename Check>
Checked RunCheck(Check check, const char* szText) {
  char szBuffer[128];
  CopyInto(szBuffer, szText);
  int iResult = static_cast<int>(check(szBuffer));
  return {iResult, szBuffer};
}

TEST(AmountStrip, KeepsDigitsPointAndALeadingMinus) {
  struct Case {
    const char* szIn;
    // Here a minus survives only as the very first character typed: "--5" keeps one, while " -1"
    // loses it because a blank comes first. The cell form drops every minus.
    const char* szDialog;  // StripAmountText
    const char* szCell;    // StripToDigitsAndPoint
  };
  const Case cases[] = {
      {"1,234.56", "1234.56", "1234.56"},
      {"-5", "-5", "5"},
      {"5-", "5", "5"},
      {"1-2", "12", "12"},
      {"--5", "-5", "5"},
      {"x-5", "5", "5"},
      {"1 000", "1000", "1000"},
      {" -1", "1", "1"},
      {"$12.50abc", "12.50", "12.50"},
      {"", "", ""},
      {",,,", "", ""},
  };
  for (const Case& c : cases) {
    char szBuffer[32];
    CopyInto(szBuffer, c.szIn);
    // Compares addresses, not texts: the function must return the buffer it was given.
    EXPECT_EQ(StripAmountText(szBuffer), szBuffer);
    EXPECT_STREQ(szBuffer, c.szDialog) << c.szIn;
    // The first strip has changed the buffer, so the second must start from the typed text again.
    CopyInto(szBuffer, c.szIn);
    EXPECT_EQ(StripToDigitsAndPoint(szBuffer), szBuffer);
    EXPECT_STREQ(szBuffer, c.szCell) << c.szIn;
  }
}

TEST(ReadAmount, StandardDecimalReadingOfTheStrippedText) {
  struct Case {
    const char* szText;
    Amount dValue;
  };
  const Case cases[] = {
      {"", 0.0},     {"123", 123.0}, {"12.5.7", 12.5}, {"12.", 12.0}, {".5", 0.5},
      {".", 0.0},    {"-", 0.0},     {"-.25", -0.25},  {"-5", -5.0},  {"999999.991", 999999.99},
      {"0007", 7.0}, {"..5", 0.0},
  };
  // Reading stops at a second point, so "12.5.7" is 12.5 and "..5", with no digit before that
  // point, is 0. Texts without digits also read as 0.
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(ReadAmount(c.szText), c.dValue) << c.szText;
  }
}

TEST(ReadAmount, RoundsToTheCentOnTheTypedDigits) {
  struct Case {
    const char* szText;
    // Halves go away from zero on both sides: "0.125" gives 0.13 and "-0.005" gives -0.01. A
    // negative amount that rounds to nothing loses its sign, so "-0.004" shows "0.00".
    const char* szShown;  // the value written back with two decimals
  };
  // The doubles nearest 1.005 and 12.345 lie below the half cent, so a
  // rounding of the double would go down; the typed digits say up.
  const Case cases[] = {
      {"12.345", "12.35"},   {"1.005", "1.01"},
      {"1.004999", "1.00"},  {"0.995", "1.00"},
      {"9.999", "10.00"},    {"99.995", "100.00"},
      {"-2.675", "-2.68"},   {"-0.004", "0.00"},
      {"-0.005", "-0.01"},   {"999999.995", "1000000.00"},
      {"12.3449", "12.34"},  {"0.125", "0.13"},
      {"12.34.56", "12.34"}, {"12.50", "12.50"},
  };
  for (const Case& c : cases) {
    const Amount dValue = ReadAmount(c.szText);
    char szShown[AMOUNT_TEXT_SIZE];
    FormatAmountText(dValue, szShown);
    EXPECT_STREQ(szShown, c.szShown) << c.szText;
    // Stored as shown: reading the shown text gives the same double.
    EXPECT_EQ(ReadAmount(szShown), dValue) << c.szText;
  }
  // Far more digits than a double holds.
  std::string sHuge(400, '9');
  // Too many digits give an infinity with the typed sign, not a wrapped or cut number. A tiny
  // fraction, 400 zeros and then a 1, gives plain 0.
  EXPECT_EQ(ReadAmount(sHuge.c_str()), HUGE_VAL);
  EXPECT_EQ(ReadAmount(("-" + sHuge).c_str()), -HUGE_VAL);
  EXPECT_EQ(ReadAmount(("0." + std::string(400, '0') + "1").c_str()), 0.0);
}

TEST(CellAmountChecks, CharactersAndRange) {
  struct Case {
    const char* szText;
    // The two checks are independent, and the character check has to come first in use. "12,50" is
    // refused there, but the range check alone strips it to "1250" and finds it in range.
    int iBadChars;
    int iOutOfRange;
    // The range is judged on the value rounded to the cent, but the text keeps its typed digits.
    // "999999.989" counts as 999999.99 and passes, "999999.995" counts as 1000000.00 and does not.
    const char* szLeft;  // the cell text after the range check
    Amount dValue;       // read from what is left
  };
  const Case cases[] = {
      {"", 0, 0, "", 0.0},
      {"0", 0, 0, "0", 0.0},
      {"12.50", 0, 0, "12.50", 12.5},
      {"1,2,3", 1, 0, "123", 123.0},
      {"12,50", 1, 0, "1250", 1250.0},
      {"1,234,567", 0, 1, "1234567", 1234567.0},
      {"12,345.67", 0, 0, "12345.67", 12345.67},
      {"1 000", 0, 0, "1000", 1000.0},
      {"1 ,000", 0, 0, "1000", 1000.0},
      {"999,999.99", 0, 0, "999999.99", 999999.99},
      {"999999.99", 0, 0, "999999.99", 999999.99},
      {"1,000,000.00", 0, 1, "1000000.00", 1000000.0},
      {"999999.991", 0, 0, "999999.991", 999999.99},
      {"999999.995", 0, 1, "999999.995", 1000000.0},
      {"999999.989", 0, 0, "999999.989", 999999.99},
      {"-5", 1, 0, "5", 5.0},
      {"5-", 1, 0, "5", 5.0},
      {"12a", 1, 0, "12", 12.0},
      {"\t1", 1, 0, "1", 1.0},
      {"12.5.7", 0, 0, "12.5.7", 12.5},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CellAmountHasBadChars(c.szText), c.iBadChars) << c.szText;
    // The range check does its own stripping, so it is run on every text, also on those the
    // character check refuses. "-5" is left as "5", so a cell amount is never negative here.
    Checked checked = RunCheck(CellAmountOutOfRange, c.szText);
    EXPECT_EQ(checked.iResult, c.iOutOfRange) << c.szText;
    EXPECT_EQ(checked.sLeft, c.szLeft) << c.szText;
    EXPECT_DOUBLE_EQ(ReadAmount(checked.sLeft.c_str()), c.dValue) << c.szText;
  }
}

// Unlike the cell check, this one allows a leading minus but refuses blanks: "-5" passes and "1
// 000" does not. A second point passes in both.
TEST(DialogAmountChecks, Characters) {
  struct Case {
    const char* szText;
    int iBad;
  };
  const Case cases[] = {
      {"", 0},      {"-5", 0}, {"12.5.7", 0}, {"-", 0},   {"5-", 1}, {"1-2", 1},       {"--5", 1},
      {"1 000", 1}, {" 5", 1}, {"+5", 1},     {"1e5", 1}, {"$5", 1}, {"-1,000.00", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AmountHasBadChars(c.szText), c.iBad) << c.szText;
  }
}

// Once a comma is used, the first group has one to three digits and each later one exactly three.
// So "0,999" passes, while "1234,567" and "1,2345" fail. No comma may follow the point.
TEST(AmountChecks, CommasOnlySeparateThousandsBeforeThePoint) {
  struct Case {
    const char* szText;
    int iBad;
  };
  const Case cases[] = {
      {"1,234.50", 0},  {"1,234", 0},    {"12,345,678", 0}, {"999,999.99", 0}, {"1,000.", 0},
      {"12,50", 1},     {"1,2,3", 1},    {",123", 1},       {"1,", 1},         {"1,000,", 1},
      {"1234,567", 1},  {"1,23,456", 1}, {"1,2345", 1},     {"1,,234", 1},     {"1.234,56", 1},
      {"1,234.5,6", 1}, {"12.34,", 1},   {",", 1},          {"1234.50", 0},    {"0,999", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AmountHasBadChars(c.szText), c.iBad) << c.szText;
    EXPECT_EQ(CellAmountHasBadChars(c.szText), c.iBad) << c.szText;
    // A leading minus must not change the verdict on the commas. The cell check is left out
    // because it refuses the minus itself.
    EXPECT_EQ(AmountHasBadChars(("-" + std::string(c.szText)).c_str()), c.iBad) << "-" << c.szText;
  }
}

TEST(DialogAmountChecks, RangesOfEachEntry) {
  struct Case {
    const char* szText;
    // All limits apply after rounding to the cent. "-9,999,999.995" becomes -10,000,000.00 and
    // falls outside, while "-0.004" becomes 0 and is not negative even for the credit limit.
    int iStatement;  // CheckStatementAmount: -9,999,999.99 to 999,999.99
    int iBalance;    // CheckBalanceAmount: -9,999,999.99 to 9,999,999.99
    int iLimit;      // CheckCreditLimit: 0 to 999,999.99, 2 below 0
    // One expected text serves all three checks: they remove the commas but keep the minus and the
    // unrounded digits.
    const char* szLeft;
  };
  const Case cases[] = {
      {"", 0, 0, AMOUNT_IN_RANGE, ""},
      {"0", 0, 0, AMOUNT_IN_RANGE, "0"},
      {"-0", 0, 0, AMOUNT_IN_RANGE, "-0"},
      {"999,999.99", 0, 0, AMOUNT_IN_RANGE, "999999.99"},
      {"1000000", 1, 0, AMOUNT_TOO_LARGE, "1000000"},
      {"999999.991", 0, 0, AMOUNT_IN_RANGE, "999999.991"},
      {"999999.995", 1, 0, AMOUNT_TOO_LARGE, "999999.995"},
      {"9,999,999.99", 1, 0, AMOUNT_TOO_LARGE, "9999999.99"},
      {"10000000", 1, 1, AMOUNT_TOO_LARGE, "10000000"},
      {"-0.01", 0, 0, AMOUNT_NEGATIVE, "-0.01"},
      {"-9999999.99", 0, 0, AMOUNT_NEGATIVE, "-9999999.99"},
      {"-9,999,999.991", 0, 0, AMOUNT_NEGATIVE, "-9999999.991"},
      {"-9,999,999.995", 1, 1, AMOUNT_NEGATIVE, "-9999999.995"},
      {"-0.004", 0, 0, AMOUNT_IN_RANGE, "-0.004"},
      {"-10000000", 1, 1, AMOUNT_NEGATIVE, "-10000000"},
      {"12.5.7", 0, 0, AMOUNT_IN_RANGE, "12.5.7"},
  };
  for (const Case& c : cases) {
    // Each call starts from the typed text, so no check sees what another has already stripped.
    Checked statement = RunCheck(CheckStatementAmount, c.szText);
    Checked balance = RunCheck(CheckBalanceAmount, c.szText);
    Checked limit = RunCheck(CheckCreditLimit, c.szText);
    EXPECT_EQ(statement.iResult, c.iStatement) << c.szText;
    EXPECT_EQ(balance.iResult, c.iBalance) << c.szText;
    EXPECT_EQ(limit.iResult, c.iLimit) << c.szText;
    EXPECT_EQ(statement.sLeft, c.szLeft) << c.szText;
    EXPECT_EQ(balance.sLeft, c.szLeft) << c.szText;
    EXPECT_EQ(limit.sLeft, c.szLeft) << c.szText;
  }
}

TEST(DialogAmountChecks, ValueIsRoundedToTheCent) {
  // An array and not a pointer to a literal, because CheckBalanceAmount removes the comma in
  // place.
  char szText[] = "1,234.567";
  // The order matters: the commas can only be judged before the range check removes them, and
  // ReadAmount expects the stripped text, here "1234.567".
  ASSERT_EQ(AmountHasBadChars(szText), 0);
  ASSERT_EQ(CheckBalanceAmount(szText), 0);
  EXPECT_EQ(ReadAmount(szText), 1234.57);
}

}  // namespace
