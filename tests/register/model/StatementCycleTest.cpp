// The statement cycle's dates across month and year ends, short months and
// leap years, the minimum payment rule, and the figures of the statement due.
#include <gtest/gtest.h>

#include "ModelFixture.h"
#include "register/model/StatementCycle.h"

namespace {

CycleSettings Cycle(int iClosing, int iDueDay, int iDaysAfter, double dPercent = 2.0, double dFloor = 25.0) {
  CycleSettings cycle;
  cycle.iClosingDay = iClosing;
  cycle.iDueDay = iDueDay;
  cycle.iDueDaysAfter = iDaysAfter;
  cycle.dMinimumPercent = dPercent;
  cycle.dMinimumFloor = dFloor;
  return cycle;
}

TEST(StatementCycle, DayNumbersRoundTripAndCountLeapDays) {
  for (const char* szKey : {"20000229", "20261231", "20270101", "19991231", "21000301", "20280229"}) {
    EXPECT_EQ(DayNumberToKey(KeyToDayNumber(szKey)), szKey);
  }
  EXPECT_EQ(KeyToDayNumber("20280301") - KeyToDayNumber("20280228"), 2);
  EXPECT_EQ(KeyToDayNumber("21000301") - KeyToDayNumber("21000228"), 1) << "2100 is no leap year";
  EXPECT_EQ(KeyToDayNumber("20270101") - KeyToDayNumber("20261231"), 1);
  EXPECT_FALSE(IsCalendarKey("20270229"));
  EXPECT_TRUE(IsCalendarKey("20280229"));
}

TEST(StatementCycle, ClosingDatesAcrossMonthEndsAndShortMonths) {
  struct Case {
    int iClosing;
    const char* szToday;
    const char* szLast;
    const char* szNext;
  };
  const Case aCases[] = {
      {15, "20261221", "20261215", "20270115"},  // into the next year
      {15, "20261215", "20261215", "20270115"},  // the closing day itself
      {15, "20261214", "20261115", "20261215"},
      {15, "20270105", "20261215", "20270115"},  // back over the year end
      {31, "20270215", "20270131", "20270228"},  // February closes on its last day
      {31, "20270228", "20270228", "20270331"},
      {30, "20280229", "20280229", "20280330"},  // leap year
      {31, "20261130", "20261130", "20261231"},
      {1, "20260301", "20260301", "20260401"},
  };
  for (const Case& c : aCases) {
    const CycleSettings cycle = Cycle(c.iClosing, 10, 0);
    EXPECT_EQ(ClosingOnOrBefore(cycle, c.szToday), c.szLast) << c.iClosing << " " << c.szToday;
    EXPECT_EQ(NextClosingAfter(cycle, c.szLast), c.szNext) << c.iClosing << " " << c.szToday;
  }
  EXPECT_EQ(ClosingOnOrBefore(CycleSettings{}, "20261221"), "") << "no cycle";
}

TEST(StatementCycle, DueDatesByDayOrByDaysAfterClosing) {
  struct Case {
    int iDueDay;
    int iDaysAfter;
    const char* szClosing;
    const char* szDue;
  };
  const Case aCases[] = {
      {10, 0, "20261215", "20270110"},  // a due day in the next month and year
      {25, 0, "20261215", "20261225"},  // later the same month
      {15, 0, "20261215", "20270115"},  // the closing day itself is not the due day
      {31, 0, "20270131", "20270228"},  // a short month's last day
      {0, 25, "20270131", "20270225"}, {0, 25, "20280210", "20280306"},  // through 29 February
      {0, 21, "20261215", "20270105"},
  };
  for (const Case& c : aCases) {
    EXPECT_EQ(DueDateFor(Cycle(15, c.iDueDay, c.iDaysAfter), c.szClosing), c.szDue) << c.szClosing;
  }
}

TEST(StatementCycle, MinimumPaymentIsAPercentageWithAFloorButNeverAboveTheBalance) {
  const CycleSettings cycle = Cycle(15, 10, 0, 2.0, 25.0);
  EXPECT_DOUBLE_EQ(MinimumPaymentFor(cycle, 5000.0), 100.0);
  EXPECT_DOUBLE_EQ(MinimumPaymentFor(cycle, 1000.0), 25.0);
  EXPECT_DOUBLE_EQ(MinimumPaymentFor(cycle, 1234.56), 25.0);
  EXPECT_DOUBLE_EQ(MinimumPaymentFor(cycle, 1301.0), 26.02);
  EXPECT_DOUBLE_EQ(MinimumPaymentFor(cycle, 10.0), 10.0);
  EXPECT_DOUBLE_EQ(MinimumPaymentFor(cycle, 0.0), 0.0);
  EXPECT_DOUBLE_EQ(MinimumPaymentFor(cycle, -50.0), 0.0) << "a credit balance owes nothing";
}

TEST(StatementCycle, FiguresOfTheStatementDueCountOnlyCreditsAfterItsClosing) {
  TransactionList list;
  FillList(list, {{"R", "20261201", 1000.0, 0, "charges"},
                  {"", "20261210", 0, 200.0, "paid before closing"},
                  {"", "20261216", 0, 10.0, "refund"},
                  {"", "20261218", 0, 300.0, "payment"},
                  {"", "20261220", 50.0, 0, "charge"},
                  {"", "", 0, 0, ""}});
  const CycleSettings cycle = Cycle(15, 10, 0, 2.0, 25.0);
  CycleFigures f = ComputeCycleFigures(cycle, "20261221", true, "20261215", 1000.0, list);
  EXPECT_TRUE(f.bHaveStatement);
  EXPECT_DOUBLE_EQ(f.dPaymentsSince, 310.0);
  EXPECT_DOUBLE_EQ(f.dStillDue, 690.0);
  EXPECT_DOUBLE_EQ(f.dMinimumDue, 0.0) << "the payments covered the minimum";
  EXPECT_EQ(f.sDueKey, "20270110");
  EXPECT_EQ(f.iDaysLeft, 20);
  EXPECT_EQ(f.sLastClosingKey, "20261215");
  EXPECT_EQ(f.sNextClosingKey, "20270115");

  // Past the due date with nothing paid: the days left go below zero.
  TransactionList unpaid;
  FillList(unpaid, {{"R", "20261201", 1000.0, 0, "charges"}});
  f = ComputeCycleFigures(cycle, "20270112", true, "20261215", 1000.0, unpaid);
  EXPECT_DOUBLE_EQ(f.dStillDue, 1000.0);
  EXPECT_DOUBLE_EQ(f.dMinimumDue, 25.0);
  EXPECT_EQ(f.iDaysLeft, -2);

  // No statement yet: only the cycle's own dates.
  f = ComputeCycleFigures(cycle, "20270228", false, "", 0.0, list);
  EXPECT_FALSE(f.bHaveStatement);
  EXPECT_EQ(f.sLastClosingKey, "20270215");
  EXPECT_EQ(f.sNextClosingKey, "20270315");
  EXPECT_EQ(f.iDaysToNextClosing, 15);
  EXPECT_FALSE(ComputeCycleFigures(CycleSettings{}, "20270228", true, "20270215", 5.0, list).bHaveStatement);
}

}  // namespace
