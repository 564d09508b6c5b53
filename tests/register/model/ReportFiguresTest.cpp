// The reports' figures against sums worked out here from the same
// transactions: months, the balance over time, the top descriptions.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "ModelFixture.h"
#include "register/model/ReportFigures.h"
#include "values/DateValue.h"

namespace {

// 400 transactions over about 15 months: charges of several shops typed in
// different ways, payments now and then, a blank line and a damaged amount.
std::vector<Entry> ManyMonths(std::vector<std::string>& aKeep) {
  // Spellings that differ in case, spacing or accent stand for the same shop, so the seven strings
  // name four shops: grocer, fuel stop, cafe and books.
  const char* aShops[] = {"Grocer", "GROCER ", "Fuel  Stop", "fuel stop", "Caf\xE9", "Cafe", "Books"};
  std::vector<Entry> a;
  // The entries keep c_str() pointers into these strings. Growth of the vector would move the
  // strings and could leave earlier pointers dangling, so room for all 400 is taken first, and the
  // caller must keep aKeep alive while it uses the entries.
  aKeep.reserve(400);
  for (int i = 0; i < 400; ++i) {
    const int iDay = i + 1;  // days of 2025 on, about one a day
    int iYear = 2025, iMonth = 1, iLeft = iDay;
    // Takes whole months off the day count until the rest fits in one: day 60 loses 31 and 28 and
    // becomes 20250301, and the last, day 400, becomes 20260204.
    while (iLeft > DaysInMonth(iMonth, iYear)) {
      iLeft -= DaysInMonth(iMonth, iYear);
      if (++iMonth == 13) {
        iMonth = 1;
        ++iYear;
      }
    }
    char szDate[9];
    std::snprintf(szDate, sizeof szDate, "%04d%02d%02d", iYear, iMonth, iLeft);
    aKeep.emplace_back(szDate);
    // Every ninth entry, from i = 4 on, is a payment; i = 4 credits 104.00.
    if (i % 9 == 4) {
      a.push_back({"", "", 0, 0, "", 0});
      a.back().szDate = aKeep.back().c_str();
      a.back().dCredit = 100.0 + i % 7;
      a.back().szDescription = "Payment";
    } else {
      a.push_back({"", "", 0, 0, "", 0});
      a.back().szDate = aKeep.back().c_str();
      // The amounts vary so that a misplaced entry shows in the sums: i = 14 charges 3.17 + 0.14 =
      // 3.31.
      a.back().dCharge = 3.17 * (i % 13) + 0.01 * i;
      a.back().szDescription = aShops[i % 7];
    }
  }
  return a;
}

TEST(ReportFigures, MonthsBalanceAndTopDescriptionsAgreeWithSumsWorkedOutHere) {
  std::vector<std::string> aKeep;
  TransactionList list;
  FillList(list, ManyMonths(aKeep));
  FillTransaction(*list.AppendTransaction()->pTransaction, {"", "", 0, 0, ""});  // the blank last line

  // Entries lie on both sides of this period, so the balance brought in and the cut at the end are
  // both put to the test.
  const ReportPeriod period{"20250301", "20260131"};
  const ReportFigures f = ComputeReportFigures(list, period, 3);

  std::map<std::string, std::pair<double, double>> months;
  double dBefore = 0.0, dCharges = 0.0, dCredits = 0.0, dEnd = 0.0;
  std::map<std::string, double> shops;
  int iCount = 0;
  for (const TransactionNode* p = list.pHead; p != nullptr; p = p->pNext) {
    const Transaction& t = *p->pTransaction;
    const std::string sKey = t.szDateKey;
    if (sKey.empty()) continue;
    // Keys are year, month, day with leading zeros, so comparing them as text puts them in date
    // order.
    if (sKey < period.sFromKey) {
      dBefore += t.dCharge - t.dCredit;
      continue;
    }
    if (sKey > period.sToKey) continue;
    // The first six characters are year and month; operator[] starts a new month at zero for both
    // sums.
    months[sKey.substr(0, 6)].first += t.dCharge;
    months[sKey.substr(0, 6)].second += t.dCredit;
    dCharges += t.dCharge;
    dCredits += t.dCredit;
    ++iCount;
    std::string sShop = t.szDescription;
    if (sShop == "GROCER " || sShop == "Grocer") sShop = "grocer";
    if (sShop == "Fuel  Stop" || sShop == "fuel stop") sShop = "fuel stop";
    if (sShop == "Caf\xE9" || sShop == "Cafe") sShop = "cafe";
    // Payments carry no charge and so stay out of the ranking.
    if (t.dCharge != 0.0) shops[sShop] += t.dCharge;
  }
  dEnd = dBefore + dCharges - dCredits;

  ASSERT_EQ(f.aMonths.size(), 11u) << "March 2025 to January 2026";
  EXPECT_EQ(f.aMonths.front().iYear, 2025);
  EXPECT_EQ(f.aMonths.front().iMonth, 3);
  EXPECT_EQ(f.aMonths.back().iYear, 2026);
  EXPECT_EQ(f.aMonths.back().iMonth, 1);
  for (const MonthTotals& m : f.aMonths) {
    char szMonth[8];
    std::snprintf(szMonth, sizeof szMonth, "%04d%02d", m.iYear, m.iMonth);
    // Half a cent of tolerance absorbs rounding when the same amounts are added in another order.
    EXPECT_NEAR(m.dCharges, months[szMonth].first, 0.005) << szMonth;
    EXPECT_NEAR(m.dCredits, months[szMonth].second, 0.005) << szMonth;
  }
  EXPECT_NEAR(f.dCharges, dCharges, 0.005);
  EXPECT_NEAR(f.dCredits, dCredits, 0.005);
  EXPECT_EQ(f.iTransactions, iCount);
  EXPECT_EQ(f.sFirstKey, "20250301");
  EXPECT_EQ(f.sLastKey, "20260131");
  ASSERT_FALSE(f.aBalance.empty());
  EXPECT_EQ(f.aBalance.front().sDateKey, "20250301");
  // The first point leaves out that day's own entry, although 20250301 has a charge of 22.78 (i =
  // 59).
  EXPECT_NEAR(f.aBalance.front().dBalance, dBefore, 0.005) << "the balance brought into the period";
  EXPECT_NEAR(f.aBalance.back().dBalance, dEnd, 0.005);
  EXPECT_EQ(f.aBalance.back().sDateKey, "20260131");

  // The three shops that took most, each spelling counted together.
  std::vector<std::pair<double, std::string>> aRanked;
  aRanked.reserve(shops.size());
  for (const auto& [sShop, d] : shops) aRanked.emplace_back(d, sShop);
  // Sorting through reverse iterators puts the largest sum first; the sum leads each pair, so the
  // name matters only on a tie.
  std::sort(aRanked.rbegin(), aRanked.rend());
  ASSERT_EQ(f.aTop.size(), 3u);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(f.aTop[i].dCharges, aRanked[i].first, 0.005) << aRanked[i].second;
}

TEST(ReportFigures, TheBalanceBroughtInEmptyMonthsAndDamagedAmounts) {
  TransactionList list;
  FillList(list, {{"R", "20260105", 500.0, 0, "OPENING BALANCE"},
                  {"", "20260110", 20.0, 0, "Fuel"},
                  {"", "20260110", 0, 5.0, "Refund"},
                  {"", "20260402", 30.0, 0, "Fuel"},
                  {"", "20260403", 0, 0, "Damaged"}});
  // NaN would spread through every sum it entered, so one such amount is enough to spoil a total
  // that doesn't leave it out.
  NodeAt(list, 4)->pTransaction->dCharge = std::nan("");
  // An empty end key leaves the period open, so the entries of April still count.
  const ReportFigures f = ComputeReportFigures(list, {"20260106", ""});
  ASSERT_EQ(f.aBalance.size(), 4u);
  EXPECT_EQ(f.aBalance[0].sDateKey, "20260106");
  EXPECT_DOUBLE_EQ(f.aBalance[0].dBalance, 500.0) << "the balance brought into the period";
  // Both entries of 20260110 go into one point: 500 + 20 - 5 = 515.
  EXPECT_DOUBLE_EQ(f.aBalance[1].dBalance, 515.0) << "one point a day, after all of that day";
  EXPECT_DOUBLE_EQ(f.aBalance[3].dBalance, 545.0) << "a damaged amount counts as nothing";
  ASSERT_EQ(f.aMonths.size(), 4u) << "January to April, February and March as zeros";
  EXPECT_DOUBLE_EQ(f.aMonths[1].dCharges, 0.0);
  EXPECT_DOUBLE_EQ(f.aMonths[3].dCharges, 30.0);
  // Only Fuel ranks: the opening balance lies before the period, the refund is a credit and the
  // damaged charge counts as nothing.
  ASSERT_EQ(f.aTop.size(), 1u);
  EXPECT_EQ(f.aTop[0].sDescription, "Fuel");
  EXPECT_DOUBLE_EQ(f.aTop[0].dCharges, 50.0);
  EXPECT_EQ(f.aTop[0].iCount, 2);

  EXPECT_TRUE(ComputeReportFigures(TransactionList{}, {}).aMonths.empty());
  // The twelve months include the current one, so the range starts on the first of the month
  // eleven months back, in the year before if need be.
  const ReportPeriod twelve = LastTwelveMonths("20261221");
  EXPECT_EQ(twelve.sFromKey, "20260101");
  EXPECT_EQ(twelve.sToKey, "20261221");
  EXPECT_EQ(LastTwelveMonths("20270228").sFromKey, "20260301");
}

}  // namespace
