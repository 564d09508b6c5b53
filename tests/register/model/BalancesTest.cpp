// Tests of the running balances, the totals and their out-of-range results.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "ModelFixture.h"
#include "common/MessageReporter.h"
#include "register/model/Balances.h"
#include "register/model/RegisterState.h"
#include "support/RecordingDriver.h"

namespace {

// Runs the balance computation on fixed and generated transaction lists and checks node balances,
// totals, result and reported messages. A node's balance is (charge - credit) + previous balance,
// with tiny residues set to zero, and the last such sum is the new balance from which the
// available credit follows. Compute gives each call its own list, limit and reporter, so those
// tests share no state. Generated lists hold the whole pass against a plain reference, then hold
// the partial pass and the pass fed in runs against the whole pass. The OpenAccountBalances tests
// use the program-wide values and reset them before and after.
struct Outcome {
  BalanceResult result;
  BalanceTotals totals;
  std::vector<double> aBalances;
  std::vector<std::string> asReports;
  double dAvailable;
};

// Everything is copied into the Outcome because the list, the limit and the reporter end with this
// call. The limit has to be set before the pass, which works out the available credit as its last
// step.
Outcome Compute(const std::vector<Entry>& entries, ViewMode mode, double dLimit) {
  TransactionList list;
  FillList(list, entries);
  CreditLimit limit;
  limit.SetLimit(dLimit);
  RecordingReporter reporter;
  Outcome outcome{};
  outcome.result = RecomputeBalances(list, mode, limit, reporter, outcome.totals);
  for (TransactionNode* pNode = list.pHead; pNode != nullptr; pNode = pNode->pNext)
    outcome.aBalances.push_back(pNode->dBalance);
  outcome.asReports = reporter.asTexts;
  outcome.dAvailable = limit.GetAvailable();
  return outcome;
}

// The fields are mark, date, charge, credit and description. Taken in order, the three entries
// give running balances of 500.00, 525.50 and 425.50.
const Entry kOpening{"R", "20070101", 500.00, 0, "OPENING BALANCE"};
const Entry kCharge{"", "20070105", 25.50, 0, "charge"};
const Entry kCredit{"", "20070110", 0, 100.00, "credit"};

TEST(RecomputeBalances, RunningBalancesAndTotalsInBothViews) {
  struct Case {
    const char* szName;
    std::vector<Entry> entries;
    ViewMode mode;
    // In list order, which need not be the order of computing. In "reconciled last, current" the
    // second node gets 10.00 first, and then the first node gets 10.00 + 25.50 = 35.50.
    std::vector<double> aBalances;
    double dOpening;
    // With nothing open in View Current the new balance is the opening balance, as in the last
    // case: 1000.00 with no line shown.
    double dNew;
    int iShown;
    double dAvailable;  // limit 2000
  };
  const Case aCases[] = {
      {"opening only, current", {kOpening}, VIEW_CURRENT, {500.00}, 500.00, 500.00, 0, 1500.00},
      {"opening only, all", {kOpening}, VIEW_ALL, {500.00}, 500.00, 500.00, 1, 1500.00},
      {"two open, current",
       {kOpening, kCharge, kCredit},
       VIEW_CURRENT,
       {500.00, 525.50, 425.50},
       500.00,
       425.50,
       2,
       1574.50},
      {"two open, all",
       {kOpening, kCharge, kCredit},
       VIEW_ALL,
       {500.00, 525.50, 425.50},
       500.00,
       425.50,
       3,
       1574.50},
      // A reconciled line after open ones: View All counts from 0 at the head,
      // View Current from the opening balance, and the reconciled line keeps
      // its value of the opening pass.
      {"reconciled last, current",
       {kCharge, {"R", "20070201", 10.00, 0, "late R"}},
       VIEW_CURRENT,
       {35.50, 10.00},
       10.00,
       35.50,
       1,
       1964.50},
      {"reconciled last, all",
       {kCharge, {"R", "20070201", 10.00, 0, "late R"}},
       VIEW_ALL,
       {25.50, 35.50},
       10.00,
       35.50,
       2,
       1964.50},
      {"single, all",
       {{"", "20070105", 12.25, 2.00, "both amounts"}},
       VIEW_ALL,
       {10.25},
       0.00,
       10.25,
       1,
       1989.75},
      {"nothing open, current",
       {kOpening, kOpening},
       VIEW_CURRENT,
       {500.00, 1000.00},
       1000.00,
       1000.00,
       0,
       1000.00},
  };
  for (const Case& c : aCases) {
    const Outcome outcome = Compute(c.entries, c.mode, 2000.00);
    EXPECT_EQ(outcome.result, BALANCE_OK) << c.szName;
    // Asserted, not just expected, because the loop below indexes both vectors up to the expected
    // size.
    ASSERT_EQ(outcome.aBalances.size(), c.aBalances.size()) << c.szName;
    for (std::size_t i = 0; i < c.aBalances.size(); ++i)
      EXPECT_DOUBLE_EQ(outcome.aBalances[i], c.aBalances[i]) << c.szName << " node " << i;
    EXPECT_DOUBLE_EQ(outcome.totals.dOpeningBalance, c.dOpening) << c.szName;
    EXPECT_DOUBLE_EQ(outcome.totals.dNewBalance, c.dNew) << c.szName;
    EXPECT_EQ(outcome.totals.iShownCount, c.iShown) << c.szName;
    EXPECT_DOUBLE_EQ(outcome.dAvailable, c.dAvailable) << c.szName;
    EXPECT_TRUE(outcome.asReports.empty()) << c.szName;
  }
}

TEST(RecomputeBalances, ChargeMinusCreditIsAddedToThePreviousBalanceInThatOrder) {
  // (charge - credit) + previous and previous + charge - credit round apart
  // for these values; the balance must come out as the first.
  const double dPrevious = 0.1;
  // Doubles near 1e16 lie 2 apart. Charge less credit is exactly 2, and adding 0.1 gives 2.1. In
  // the other order 0.1 + 1e16 rounds back to 1e16, and the result is 2.0.
  const double dCharge = 1e16;
  const double dCredit = 1e16 - 2.0;
  const Outcome outcome =
      Compute({{"", "20070101", dPrevious, 0, "a"}, {"", "20070102", dCharge, dCredit, "b"}}, VIEW_ALL, 0);
  ASSERT_EQ(outcome.aBalances.size(), 2u);
  EXPECT_EQ(outcome.aBalances[1], (dCharge - dCredit) + dPrevious);
  // Makes sure that these values really tell the two orders apart; without it the check above
  // could pass for either.
  EXPECT_NE((dCharge - dCredit) + dPrevious, (dPrevious + dCharge) - dCredit);
}

// The rules walked the plain way: the reconciled transactions first, then
// the view's own walk. The register's single walks must agree to the bit.
Outcome ReferenceCompute(const std::vector<Entry>& entries, ViewMode mode) {
  // The available credit is not worked out here and stays 0; the caller derives that finding from
  // the new balance.
  Outcome outcome{};
  std::vector<Transaction> aList(entries.size());
  for (std::size_t i = 0; i < entries.size(); ++i) FillTransaction(aList[i], entries[i]);
  outcome.aBalances.assign(entries.size(), 0.0);
  // Snapping happens at each step and not just at the end, because a residue carried along would
  // change the bits of later balances.
  auto next = [](const Transaction& t, double dPrevious) {
    return SnapBalance((t.dCharge - t.dCredit) + dPrevious);
  };
  outcome.result = BALANCE_OK;
  double dRunning = 0.0;
  for (std::size_t i = 0; i < aList.size(); ++i) {
    // The first walk takes the reconciled lines alone. Their last balance is the opening balance,
    // and one of them out of range sets the opening result, which the second walk may replace.
    if (!IsReconciled(aList[i])) continue;
    dRunning = next(aList[i], dRunning);
    outcome.aBalances[i] = dRunning;
    if (IsBalanceOutOfRange(dRunning)) outcome.result = BALANCE_OPENING_OUT_OF_RANGE;
  }
  outcome.totals.dOpeningBalance = dRunning;
  // View Current goes on from the opening balance, while View All starts again at zero since it
  // adds the reconciled lines once more.
  if (mode == VIEW_ALL) dRunning = 0.0;
  for (std::size_t i = 0; i < aList.size(); ++i) {
    // A hidden reconciled line is neither counted nor touched, so it keeps its balance from the
    // first walk.
    if (mode == VIEW_CURRENT && IsReconciled(aList[i])) continue;
    ++outcome.totals.iShownCount;
    // In View Current a line whose mark is neither R nor empty is counted but adds nothing, and
    // its row gets the balance reached before it. View All adds every line whatever its mark.
    if (mode == VIEW_ALL || IsOpenTransaction(aList[i])) {
      dRunning = next(aList[i], dRunning);
      if (IsBalanceOutOfRange(dRunning)) outcome.result = BALANCE_ENDING_OUT_OF_RANGE;
    }
    outcome.aBalances[i] = dRunning;
  }
  outcome.totals.dNewBalance = dRunning;
  return outcome;
}

TEST(RecomputeBalances, AgreesWithTheRulesWalkedOneAtATime) {
  // Marks in every order, with amounts that leave binary residue and with
  // balances that cross the display limit now and then.
  const char* const aMarks[] = {"R", "", "X"};
  // Four charges of 2,500,000.00 make 10,000,000.00, just past what can be shown, while the small
  // amounts supply the residues.
  const double aAmounts[] = {0.10, 0.20, 0.30, 19.99, 2500000.00, 0.0};
  // A fixed seed gives the same 300 lists on each run, so a list number in a failure can be found
  // again.
  unsigned iSeed = 12345;
  auto random = [&iSeed](unsigned iBound) {
    // Unsigned arithmetic wraps by definition, so the overflow here is harmless. The upper bits
    // are used because the low bits of such a generator repeat in short cycles.
    iSeed = iSeed * 1103515245u + 12345u;
    return (iSeed >> 16) % iBound;
  };
  for (int iList = 0; iList < 300; ++iList) {
    std::vector<Entry> entries;
    // From 0 to 11 entries, so empty lists are tried as well.
    const unsigned iLength = random(12);
    const bool bReconciledFirst = iList % 2 == 0;
    for (unsigned i = 0; i < iLength; ++i) {
      const char* szMark = aMarks[random(3)];
      // Even-numbered lists have R in their first half and none after it. The odd ones keep the
      // mark drawn above, so reconciled lines can follow open ones.
      if (bReconciledFirst) szMark = i < iLength / 2 ? "R" : (random(5) == 0 ? "X" : "");
      // Braces are evaluated from left to right, so the two draws for charge and credit come in a
      // fixed order and the lists do not depend on the compiler.
      entries.push_back({szMark, "20070101", aAmounts[random(6)], aAmounts[random(6)], "t"});
    }
    for (ViewMode mode : {VIEW_CURRENT, VIEW_ALL}) {
      const Outcome expected = ReferenceCompute(entries, mode);
      const Outcome actual = Compute(entries, mode, 0.0);
      // With a limit of 0 the available credit is the new balance negated. Its overflow is found
      // last and replaces an opening or ending finding, so it is looked at first here.
      const BalanceResult expectedResult = IsBalanceOutOfRange(-expected.totals.dNewBalance)
                                               ? BALANCE_AVAILABLE_OUT_OF_RANGE
                                               : expected.result;
      ASSERT_EQ(actual.result, expectedResult) << "list " << iList << " view " << mode;
      // Compared exactly, with no tolerance: a different order of additions or a missed snap would
      // fail.
      ASSERT_EQ(actual.aBalances, expected.aBalances) << "list " << iList << " view " << mode;
      ASSERT_EQ(actual.totals.dOpeningBalance, expected.totals.dOpeningBalance) << "list " << iList;
      ASSERT_EQ(actual.totals.dNewBalance, expected.totals.dNewBalance)
          << "list " << iList << " view " << mode;
      ASSERT_EQ(actual.totals.iShownCount, expected.totals.iShownCount)
          << "list " << iList << " view " << mode;
    }
  }
}

TEST(SnapBalance, ValuesStrictlyInsideTheToleranceBecomeZero) {
  struct Case {
    double dValue;
    double dExpected;
  };
  // The tolerance is 0.001 with its ends left out: 0.0009999 becomes zero, while 0.001 and -0.001
  // stay. A single cent is ten times as large and is not touched.
  const Case aCases[] = {{0.0000001, 0.0}, {-0.0009, 0.0}, {0.0009999, 0.0}, {-0.001, -0.001},
                         {0.001, 0.001},   {0.01, 0.01},   {-5.0, -5.0}};
  for (const Case& c : aCases) {
    const double dSnapped = SnapBalance(c.dValue);
    EXPECT_EQ(dSnapped, c.dExpected) << c.dValue;
    if (c.dExpected == 0.0) {
      // -0.0 equals 0.0 in the comparison above, so the sign has to be checked by itself. The case
      // of -0.0009 would show a zero that kept its minus.
      EXPECT_FALSE(std::signbit(dSnapped)) << "snapped to exactly +0: " << c.dValue;
    }
  }
}

TEST(RecomputeBalances, ResidueOfCentSumsIsStoredAsZero) {
  // 0.10 + 0.20 - 0.30 leaves about 5.5e-17 in binary.
  const Outcome outcome = Compute(
      {{"", "20070101", 0.10, 0, "a"}, {"", "20070102", 0.20, 0, "b"}, {"", "20070103", 0, 0.30, "c"}},
      VIEW_ALL, 0);
  ASSERT_EQ(outcome.aBalances.size(), 3u);
  EXPECT_EQ(outcome.aBalances[2], 0.0);
  EXPECT_EQ(outcome.totals.dNewBalance, 0.0);
  // Shows that the plain sum is not zero, so the zeros above come from the snapping.
  EXPECT_NE((0.10 + 0.20) - 0.30, 0.0);
}

TEST(IsBalanceOutOfRange, TheDisplayLimitItselfCanBeShown) {
  struct Case {
    double dValue;
    bool bOut;
  };
  // The limit is 9,999,999.99 on both sides of zero, and half a cent more is already out. NaN
  // needs its own case because it compares false with any number, so a plain "greater than the
  // limit" would let it through.
  const Case aCases[] = {{9999999.99, false},
                         {-9999999.99, false},
                         {9999999.995, true},
                         {-9999999.995, true},
                         {0.0, false},
                         {std::numeric_limits<double>::infinity(), true},
                         {std::numeric_limits<double>::quiet_NaN(), true}};
  for (const Case& c : aCases) EXPECT_EQ(IsBalanceOutOfRange(c.dValue), c.bOut) << c.dValue;
}

TEST(RecomputeBalances, ALaterOutOfRangeFindingReplacesAnEarlierOne) {
  // The first two entries add up to 9,999,999.00 + 1.00 = 10,000,000.00, one cent beyond what can
  // be shown.
  const Entry kHugeR{"R", "20070101", 9999999.00, 0, "huge R"};
  const Entry kSmallR{"R", "20070102", 1.00, 0, "tips it over"};
  const Entry kOpen{"", "20070103", 5.00, 0, "open"};
  struct Case {
    const char* szName;
    std::vector<Entry> entries;
    ViewMode mode;
    // Chosen to decide whether the available credit overflows too. With 10,000,010.00 the balance
    // of 10,000,005.00 leaves 5.00, while a limit of 0 leaves -10,000,005.00, which is out of
    // range.
    double dLimit;
    BalanceResult expected;
    // Just the available credit sends a message to the reporter. An opening or ending overflow is
    // told by the result alone, so those cases expect 0.
    std::size_t iReports;
  };
  const Case aCases[] = {
      {"reconciled beyond", {kHugeR, kSmallR}, VIEW_CURRENT, 10000000.00, BALANCE_OPENING_OUT_OF_RANGE, 0},
      {"then an open one beyond",
       {kHugeR, kSmallR, kOpen},
       VIEW_CURRENT,
       10000010.00,
       BALANCE_ENDING_OUT_OF_RANGE,
       0},
      {"then the available credit",
       {kHugeR, kSmallR, kOpen},
       VIEW_CURRENT,
       0,
       BALANCE_AVAILABLE_OUT_OF_RANGE,
       1},
      {"all: the reconciled line counts as shown",
       {kHugeR, kSmallR},
       VIEW_ALL,
       10000000.00,
       BALANCE_ENDING_OUT_OF_RANGE,
       0},
      // Open credits between keep every View All balance in range while the
      // reconciled ones alone go beyond: only the opening balance is out.
      {"all: reconciled sum beyond, running balances not",
       {kHugeR, {"", "20070101", 0, 5.00, "credit"}, kSmallR},
       VIEW_ALL,
       10000000.00,
       BALANCE_OPENING_OUT_OF_RANGE,
       0},
      {"exactly at the limit",
       {{"", "20070101", 9999999.99, 0, "edge"}},
       VIEW_ALL,
       9999999.99,
       BALANCE_OK,
       0},
      {"a credit balance at the limit",
       {{"", "20070101", 0, 9999999.99, "refund"}},
       VIEW_CURRENT,
       0,
       BALANCE_OK,
       0},
  };
  for (const Case& c : aCases) {
    const Outcome outcome = Compute(c.entries, c.mode, c.dLimit);
    EXPECT_EQ(outcome.result, c.expected) << c.szName;
    EXPECT_EQ(outcome.asReports.size(), c.iReports) << c.szName;
  }
}

TEST(RecomputeBalances, OutOfRangeValuesAreStillStoredAndCarriedOn) {
  const Outcome outcome = Compute(
      {{"", "20070101", 9999999.00, 0, "a"}, {"", "20070102", 1.00, 0, "b"}, {"", "20070103", 0, 2.00, "c"}},
      VIEW_CURRENT, 10000000.00);
  // The finding stays although the last balance, 10,000,000.00 - 2.00 = 9,999,998.00, is back in
  // range. The limit leaves 2.00 available, so nothing replaces it.
  EXPECT_EQ(outcome.result, BALANCE_ENDING_OUT_OF_RANGE);
  ASSERT_EQ(outcome.aBalances.size(), 3u);
  EXPECT_DOUBLE_EQ(outcome.aBalances[1], 10000000.00);
  EXPECT_DOUBLE_EQ(outcome.aBalances[2], 9999998.00);
  EXPECT_DOUBLE_EQ(outcome.totals.dNewBalance, 9999998.00);
}

TEST(RecomputeBalances, AMarkOnlyAFileCanHoldIsLeftOutOfTheReconciledAndOpenSums) {
  const std::vector<Entry> entries = {kOpening, {"X", "20070102", 40.00, 0, "odd"}, kCharge};
  const Outcome current = Compute(entries, VIEW_CURRENT, 2000.00);
  EXPECT_DOUBLE_EQ(current.totals.dOpeningBalance, 500.00);
  // The 40.00 of the odd line is left out: 500.00 + 25.50 = 525.50.
  EXPECT_DOUBLE_EQ(current.totals.dNewBalance, 525.50);
  // View Current shows it, so it is counted, and its row carries the balance
  // reached before it rather than whatever an earlier pass left there.
  EXPECT_EQ(current.totals.iShownCount, 2);
  ASSERT_EQ(current.aBalances.size(), 3u);
  EXPECT_DOUBLE_EQ(current.aBalances[1], 500.00);

  // View All does add the odd line: 500.00 + 40.00 = 540.00, and with the charge of 25.50 the new
  // balance is 565.50.
  const Outcome all = Compute(entries, VIEW_ALL, 2000.00);
  EXPECT_DOUBLE_EQ(all.totals.dOpeningBalance, 500.00);
  EXPECT_DOUBLE_EQ(all.totals.dNewBalance, 565.50);
  EXPECT_EQ(all.totals.iShownCount, 3);
  EXPECT_DOUBLE_EQ(all.aBalances[1], 540.00);
}

TEST(CreditLimit, OverflowIsReportedAndTheAvailableCreditIsWhatCannotBeShown) {
  struct Case {
    double dLimit;
    double dNewBalance;
    // 1 when the available credit can be shown, 0 when it cannot. In both cases GetAvailable
    // returns the new value.
    int iExpected;
    double dAvailable;  // after the call, starting from 123.00
  };
  const Case aCases[] = {
      {2000.00, 500.00, 1, 1500.00},
      {0.00, -9999999.99, 1, 9999999.99},
      {0.00, 9999999.99, 1, -9999999.99},
      {0.00, -10000000.00, 0, 10000000.00},
      {5000000.00, -5000000.00, 0, 10000000.00},
      {0.00, 10000000.00, 0, -10000000.00},
  };
  for (const Case& c : aCases) {
    CreditLimit limit;
    RecordingReporter reporter;
    limit.SetLimit(0.0);
    // 0 less -123.00 leaves 123.00 available, so a later call that failed to store its value would
    // be noticed. It is in range and reports nothing, which keeps the count of messages below at
    // one.
    ASSERT_EQ(limit.ComputeAvailable(-123.00, reporter), 1);
    limit.SetLimit(c.dLimit);
    EXPECT_EQ(limit.GetLimit(), c.dLimit);
    EXPECT_EQ(limit.ComputeAvailable(c.dNewBalance, reporter), c.iExpected)
        << c.dLimit << " " << c.dNewBalance;
    // Limit less new balance, also when that cannot be shown: 5,000,000 + 5,000,000 = 10,000,000
    // is stored although the call returns 0.
    EXPECT_DOUBLE_EQ(limit.GetAvailable(), c.dAvailable) << c.dLimit << " " << c.dNewBalance;
    if (c.iExpected == 0) {
      ASSERT_EQ(reporter.asTexts.size(), 1u);
      EXPECT_EQ(reporter.asTexts[0], "The available credit will be too large to display correctly.");
    } else {
      EXPECT_TRUE(reporter.asTexts.empty());
    }
  }
}

TEST(CreditLimit, EachCauseOfAnOverflowIsToldOnce) {
  CreditLimit limit;
  RecordingReporter reporter;
  limit.SetLimit(5000000.00);
  // The passes of one open and one close: the same cause, told once.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(limit.ComputeAvailable(-5000000.00, reporter), 0);
  // Three passes with the same limit and the same new balance give one message between them,
  // though each of them returns 0.
  EXPECT_EQ(reporter.asTexts.size(), 1u);
  // Another new balance that cannot be shown either is another cause.
  EXPECT_EQ(limit.ComputeAvailable(-6000000.00, reporter), 0);
  EXPECT_EQ(reporter.asTexts.size(), 2u);
  // Back in range and out again: told again.
  EXPECT_EQ(limit.ComputeAvailable(0.00, reporter), 1);
  EXPECT_EQ(limit.ComputeAvailable(-6000000.00, reporter), 0);
  EXPECT_EQ(reporter.asTexts.size(), 3u);
  // A new limit (another account, the Credit Limit command) starts again.
  limit.SetLimit(5000000.00);
  // Setting the limit forgets the cause even though the amount is the same 5,000,000.00 as before.
  EXPECT_EQ(limit.ComputeAvailable(-6000000.00, reporter), 0);
  EXPECT_EQ(reporter.asTexts.size(), 4u);
  // A new balance that is not a number: told once, shown in stars.
  const double dNaN = std::numeric_limits<double>::quiet_NaN();
  // NaN does not equal itself, so comparing it plainly with the remembered new balance would take
  // the second call for a new cause and report it twice.
  EXPECT_EQ(limit.ComputeAvailable(dNaN, reporter), 0);
  EXPECT_EQ(limit.ComputeAvailable(dNaN, reporter), 0);
  EXPECT_EQ(reporter.asTexts.size(), 5u);
  EXPECT_TRUE(std::isnan(limit.GetAvailable()));
}

// The open account's form: the program's list, view, limit and reporter.
class OpenAccountBalances : public ::testing::Test {
 protected:
  // These tests work on values that outlive them, so list, view and limit are put into a known
  // state first, whatever ran before.
  void SetUp() override {
    TheTransactionList.FreeAll();
    bViewCurrent = VIEW_CURRENT;
    TheCreditLimit.SetLimit(0.0);
  }
  void TearDown() override {
    TheTransactionList.FreeAll();
    bViewCurrent = VIEW_CURRENT;
    TheCreditLimit.SetLimit(0.0);
    // Setting the limit is followed by a computation so that the available credit returns to 0.00
    // as well. The value is in range and produces no message.
    TheCreditLimit.ComputeAvailable(0.0, recorder);
  }
  RecordingReporter recorder;
};

TEST_F(OpenAccountBalances, TotalsGoToTheProgramWideValues) {
  FillList(TheTransactionList, {kOpening, kCharge, kCredit});
  TheCreditLimit.SetLimit(2000.00);
  // Switching the view changes just the count here: the reconciled line is hidden in View Current,
  // giving 2 lines against 3, while the balances agree.
  for (int iView : {VIEW_CURRENT, VIEW_ALL}) {
    bViewCurrent = iView;
    EXPECT_EQ(RecomputeBalances(), BALANCE_OK);
    EXPECT_DOUBLE_EQ(dOpeningBalance, 500.00);
    EXPECT_DOUBLE_EQ(dNewBalance, 425.50);
    EXPECT_EQ(iShownCount, iView == VIEW_CURRENT ? 2 : 3);
    EXPECT_DOUBLE_EQ(TheCreditLimit.GetAvailable(), 1574.50);
  }
}

TEST_F(OpenAccountBalances, EveryPassIsCountedWithItsResult) {
  FillList(TheTransactionList, {kOpening});
  // The counter runs on for the whole program, so the difference is tested and not its absolute
  // value.
  const unsigned long iBefore = iBalancePassCount;
  TheCreditLimit.SetLimit(1000.00);
  EXPECT_EQ(RecomputeBalances(), BALANCE_OK);
  EXPECT_EQ(iLastBalanceResult, BALANCE_OK);
  // The charge is changed in the list itself, so the second pass finds a reconciled sum out of
  // range. The limit is raised to the same amount, which leaves 0.00 available and lets the
  // opening finding stand.
  TheTransactionList.pHead->pTransaction->dCharge = 10000000.00;
  TheCreditLimit.SetLimit(10000000.00);
  EXPECT_EQ(RecomputeBalances(), BALANCE_OPENING_OUT_OF_RANGE);
  EXPECT_EQ(iLastBalanceResult, BALANCE_OPENING_OUT_OF_RANGE);
  // The pass that ended out of range is counted like the good one.
  EXPECT_EQ(iBalancePassCount, iBefore + 2);
}

TEST_F(OpenAccountBalances, AvailableCreditOverflowShowsTheDataEntryMessage) {
  // Must exist before the pass, since it records the message box that the program's own reporter
  // puts up.
  RecordingDriver driver;
  FillList(TheTransactionList, {{"", "20070101", 0, 9000000.00, "refund"}});
  TheCreditLimit.SetLimit(2000000.00);
  // 2,000,000.00 less -9,000,000.00 is 11,000,000.00, too large to show, while the new balance
  // itself is in range.
  EXPECT_EQ(RecomputeBalances(), BALANCE_AVAILABLE_OUT_OF_RANGE);
  ASSERT_EQ(driver.aBoxes.size(), 1u);
  EXPECT_EQ(driver.aBoxes[0].sText, "The available credit will be too large to display correctly.");
  EXPECT_EQ(driver.aBoxes[0].sCaption, "Data Entry Error");
  EXPECT_EQ(driver.aBoxes[0].uType & MB_ICONMASK, MB_ICONINFORMATION);
  // The type packs icon and buttons into separate bit groups, so each is masked out. MB_OK is 0
  // and could not be found by testing for a set bit.
  EXPECT_EQ(driver.aBoxes[0].uType & MB_TYPEMASK, MB_OK);
  // The totals are computed all the same.
  EXPECT_DOUBLE_EQ(dNewBalance, -9000000.00);
}

}  // namespace

// After one transaction's amounts change (or a blank line is appended), the
// pass from that transaction on must leave every balance, total, count and
// result exactly as a whole pass does: reconciled lines first and mixed in
// later, marks only a file holds, sums that snap to zero, a run out of range.
TEST(BalancesFrom, LeaveWhatAWholePassLeaves) {
  unsigned iSeed = 777;
  auto Random = [&iSeed](int n) {
    iSeed = iSeed * 1103515245u + 12345u;
    return static_cast<int>((iSeed >> 8) % static_cast<unsigned>(n));
  };
  for (ViewMode mode : {VIEW_ALL, VIEW_CURRENT}) {
    for (int iList = 0; iList < 40; ++iList) {
      SCOPED_TRACE(iList);
      TransactionList list;
      // At least one transaction, because the changes below pick an existing node by its index.
      const int n = 1 + Random(60);
      for (int i = 0; i < n; ++i) {
        // The repeated empty marks make open lines the most frequent. Odd-numbered lists draw from
        // the first four entries and so hold no X.
        const char* aszMarks[] = {"R", "", "", "", "X"};
        // The credit is drawn from the first five amounts, so 3,000,000.00 occurs as a charge
        // only. Four such charges make 12,000,000.00 and take the run out of range.
        const double aAmounts[] = {0.0, 0.1, 0.2, 0.3, 12.5, 3000000.0};
        FillTransaction(*list.AppendTransaction()->pTransaction,
                        {aszMarks[Random(iList % 2 == 0 ? 5 : 4)], "20070101", aAmounts[Random(6)],
                         aAmounts[Random(5)], "t"});
      }
      CreditLimit limit;
      limit.SetLimit(5000.0);
      RecordingReporter reporter;
      BalanceTotals totals;
      // A pass from a node onwards builds on the balances before that node and on the earlier
      // totals and result, so one whole pass has to come first.
      BalanceResult result = RecomputeBalances(list, mode, limit, reporter, totals);
      // The totals and the result of one partial pass are the starting point of the next, so an
      // error would be carried through the changes that follow.
      for (int iChange = 0; iChange < 30; ++iChange) {
        TransactionNode* pFrom = nullptr;
        // Tells the pass how many transactions were appended since the last one: 1 for a new blank
        // line, 0 when existing amounts changed.
        int iAdded = 0;
        if (Random(6) == 0) {
          pFrom = list.AppendTransaction();
          iAdded = 1;
        } else {
          pFrom = NodeAt(list, Random(list.Count()));
          const double aAmounts[] = {0.0, 0.1, 0.7, 99.99, -0.1};
          // Just the amounts change, not the mark, so the line stays in the same sums and the
          // number of shown lines stays the same.
          pFrom->pTransaction->dCharge = aAmounts[Random(5)];
          pFrom->pTransaction->dCredit = aAmounts[Random(5)];
        }
        result = RecomputeBalancesFrom(list, pFrom, iAdded, mode, limit, reporter, totals, result);
        // The balances and the available credit are copied now, because the whole pass below
        // writes into the same nodes and the same limit.
        std::vector<double> aFrom;
        for (TransactionNode* p = list.pHead; p != nullptr; p = p->pNext) aFrom.push_back(p->dBalance);
        const double dAvailable = limit.GetAvailable();

        BalanceTotals whole;
        const BalanceResult wholeResult = RecomputeBalances(list, mode, limit, reporter, whole);
        std::vector<double> aWhole;
        for (TransactionNode* p = list.pHead; p != nullptr; p = p->pNext) aWhole.push_back(p->dBalance);
        ASSERT_EQ(result, wholeResult) << iChange;
        ASSERT_EQ(aFrom, aWhole) << iChange;
        ASSERT_EQ(totals.dOpeningBalance, whole.dOpeningBalance);
        ASSERT_EQ(totals.dNewBalance, whole.dNewBalance);
        ASSERT_EQ(totals.iShownCount, whole.iShownCount);
        ASSERT_EQ(dAvailable, limit.GetAvailable());
      }
    }
  }
}

namespace {

// Every node's balance, the totals, the result and the available credit, as
// bits.
struct PassBits {
  // BitsOf fills these members by position, so their order matters to it. Compared as bits, +0 and
  // -0 differ and a NaN equals the same NaN, unlike with doubles.
  BalanceResult result;
  std::vector<std::uint64_t> aBalances;
  std::uint64_t uOpening, uNew, uAvailable;
  int iShown;
  bool operator==(const PassBits&) const = default;
};

std::uint64_t Bits(double d) {
  std::uint64_t u = 0;
  // Copying the bytes is the defined way to read a double's bits; reading it through a pointer to
  // an integer type would break the aliasing rules.
  std::memcpy(&u, &d, sizeof u);
  return u;
}

PassBits BitsOf(BalanceResult result, const TransactionList& list, const BalanceTotals& totals,
                const CreditLimit& limit) {
  PassBits bits{result,
                {},
                Bits(totals.dOpeningBalance),
                Bits(totals.dNewBalance),
                Bits(limit.GetAvailable()),
                totals.iShownCount};
  for (const TransactionNode* p = list.pHead; p != nullptr; p = p->pNext)
    bits.aBalances.push_back(Bits(p->dBalance));
  return bits;
}

}  // namespace

TEST(BalanceWalk, FedARunAtATimeAsAListIsBuiltItLeavesWhatAWholePassLeaves) {
  unsigned iSeed = 4242;
  auto Random = [&iSeed](int n) {
    iSeed = iSeed * 1103515245u + 12345u;
    return static_cast<int>((iSeed >> 8) % static_cast<unsigned>(n));
  };
  const char* const aszMarks[] = {"R", "", "", "X"};
  const double aAmounts[] = {0.0, 0.1, 0.2, 0.3, 19.99, 3000000.0, -0.1};
  for (ViewMode mode : {VIEW_ALL, VIEW_CURRENT}) {
    for (int iList = 0; iList < 200; ++iList) {
      SCOPED_TRACE("list " + std::to_string(iList) + " view " + std::to_string(mode));
      // Reconciled lines first in every other list (one walk), mixed in the
      // rest (late reconciled lines: a second walk); runs of 1 to 9.
      const int n = Random(40);
      TransactionList fed;
      BalanceWalk walk(mode);
      // The inner loop advances i, so the outer one has no step of its own. A run has at least one
      // transaction, which makes sure the loop ends.
      for (int i = 0; i < n;) {
        // Remembers the tail before the run is appended, since the walk must be given the first
        // new node and not the last old one.
        TransactionNode* pBefore = fed.pTail;
        const int iRun = std::min(n - i, 1 + Random(9));
        for (int k = 0; k < iRun; ++k, ++i) {
          // In even-numbered lists the second half draws from index 1 upwards, which leaves out
          // the R.
          const char* szMark =
              iList % 2 == 0 ? (i < n / 2 ? "R" : aszMarks[1 + Random(3)]) : aszMarks[Random(4)];
          FillTransaction(*fed.AppendTransaction()->pTransaction,
                          {szMark, "20070101", aAmounts[Random(7)], aAmounts[Random(6)], "t"});
        }
        // Feed gets just the start of the run and follows the links to the present tail. Without
        // an earlier tail the list was empty, so the run starts at the head.
        walk.Feed(pBefore != nullptr ? pBefore->pNext : fed.pHead);
      }
      CreditLimit fedLimit;
      fedLimit.SetLimit(iList % 3 == 0 ? 0.0 : 5000.0);
      RecordingReporter fedReporter;
      BalanceTotals fedTotals;
      const BalanceResult fedResult = walk.Finish(fed, fedLimit, fedReporter, fedTotals);
      // Taken before the whole pass below, which overwrites the balances in the same nodes.
      const PassBits fedBits = BitsOf(fedResult, fed, fedTotals, fedLimit);

      // A limit and a reporter of its own: a shared limit would remember the cause already told
      // and hold back the second message, and the reports could not be compared.
      CreditLimit limit;
      limit.SetLimit(iList % 3 == 0 ? 0.0 : 5000.0);
      RecordingReporter reporter;
      BalanceTotals totals;
      const BalanceResult result = RecomputeBalances(fed, mode, limit, reporter, totals);
      ASSERT_TRUE(fedBits == BitsOf(result, fed, totals, limit));
      EXPECT_EQ(fedReporter.asTexts, reporter.asTexts);
    }
  }
}

TEST(BalanceWalk, AWalkNotFedTheListAsItStandsMakesTheWholePassItself) {
  TransactionList list;
  for (const Entry& entry : {kOpening, kCharge, kCredit, kCharge})
    FillTransaction(*list.AppendTransaction()->pTransaction, entry);
  TransactionNode* pSecond = list.pHead->pNext;
  struct Case {
    const char* szName;
    // Feeds the walk in a way that does not cover the list exactly once from head to tail.
    std::function<void(BalanceWalk&)> feed;
  } const cases[] = {
      {"nothing fed", [](BalanceWalk&) {}},
      {"the head left out", [&](BalanceWalk& walk) { walk.Feed(pSecond); }},
      {"a run fed twice",
       [&](BalanceWalk& walk) {
         walk.Feed(list.pHead);
         // The first call has already gone through to the tail, so this one would add the last
         // three transactions a second time.
         walk.Feed(pSecond);
       }},
  };
  for (ViewMode mode : {VIEW_ALL, VIEW_CURRENT}) {
    CreditLimit limit;
    RecordingReporter reporter;
    BalanceTotals totals;
    const BalanceResult result = RecomputeBalances(list, mode, limit, reporter, totals);
    const PassBits whole = BitsOf(result, list, totals, limit);
    for (const Case& c : cases) {
      SCOPED_TRACE(c.szName);
      // Wipes out the balances of the pass above. Otherwise a Finish that wrote nothing would
      // still find the right values in the nodes.
      for (TransactionNode* p = list.pHead; p != nullptr; p = p->pNext) p->dBalance = -1;
      BalanceWalk walk(mode);
      c.feed(walk);
      BalanceTotals fedTotals;
      // Finish has to notice that what it was fed does not match the list and work the balances
      // out from the head, giving the same bits as the whole pass.
      const BalanceResult fedResult = walk.Finish(list, limit, reporter, fedTotals);
      EXPECT_TRUE(BitsOf(fedResult, list, fedTotals, limit) == whole);
    }
  }
}
