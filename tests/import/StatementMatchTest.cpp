// Matching statements against a register, carrying the match out, and
// naming the differences of a reconciliation that does not balance.
#include <gtest/gtest.h>

#include <cstring>

#include "import/Reconciliation.h"
#include "import/StatementApply.h"
#include "import/StatementDates.h"
#include "import/StatementMatch.h"
#include "support/AccountFixture.h"

namespace {

// Builds small registers from Row values and statements from StatementLine values, then passes
// them through MatchStatement, ApplyMatch and Reconcile. MatchStatement gives each statement line
// a state and, for a match, a pointer to the register's node; ApplyMatch changes the list by that
// result, and Reconcile compares it with a closing balance. The match points into the list, so the
// list must outlive it. Register amounts are doubles with charge and credit apart, while statement
// lines hold signed cents: a charge of 45.10 is 4510, a refund of 12.00 is -1200.
struct Row {
  const char* szMark;
  const char* szKey;
  const char* szDescription;
  double dCharge;
  double dCredit;
};

// Appends in the order given, without sorting, so a test can seed a register out of date order or
// call this twice to extend a list.
void Fill(TransactionList& list, const std::vector<Row>& aRows) {
  for (const Row& row : aRows)
    *list.AppendTransaction()->pTransaction =
        MakeTransaction(row.szMark, row.szKey, row.szDescription, row.dCharge, row.dCredit);
}

StatementLine Line(const char* szKey, std::int64_t iCents, const char* szDescription,
                   const char* szFitId = "") {
  StatementLine line;
  DateFromKey(szKey, line.date);
  line.iCents = iCents;
  line.sDescription = szDescription;
  line.sFitId = szFitId;
  return line;
}

// The period defaults to April 2024 and its last day is also the closing date. Tests about the
// period's edges pass their own days.
Statement Make(std::vector<StatementLine> aLines, const char* szStart = "20240401",
               const char* szEnd = "20240430") {
  Statement statement;
  statement.aLines = std::move(aLines);
  statement.bHasPeriod = true;
  DateFromKey(szStart, statement.start);
  DateFromKey(szEnd, statement.end);
  statement.closingDate = statement.end;
  return statement;
}

// Writes each node as mark, date key and description, so one comparison checks order, marks and
// content together. A blank row comes out as three spaces: two for the missing mark, one between
// the empty key and the empty text.
std::vector<std::string> Descriptions(TransactionList& list) {
  std::vector<std::string> a;
  for (TransactionNode* p = list.pHead; p != nullptr; p = p->pNext)
    a.push_back(std::string(p->pTransaction->szMark[0] == 'R' ? "R " : "  ") + p->pTransaction->szDateKey +
                " " + p->pTransaction->szDescription);
  return a;
}

const std::vector<Row> REGISTER = {
    {"R", "20240331", "OPENING BALANCE", 500.0, 0},
    {"", "20240402", "Cafe Luna", 45.10, 0},
    {"", "20240421", "Creperie", 11.00, 0},
    {"", "20240425", "Bus pass", 30.00, 0},
};

TEST(StatementMatch, MatchesOnAmountWithinTheWindowAndAddsTheRestInDateOrder) {
  TransactionList list;
  Fill(list, REGISTER);
  // Two lines have a register row of the same amount one day away: 4510 on the 3rd against the
  // 2nd, and 1100 on the 20th against the 21st. The refund and the payment have none and stay New.
  Statement statement =
      Make({Line("20240403", 4510, "CAFE LUNA"), Line("20240410", -1200, "BOOK STORE REFUND"),
            Line("20240415", -20000, "PAYMENT THANK YOU"), Line("20240420", 1100, "CREPERIE")});
  StatementMatch match = MatchStatement(statement, list, {});
  EXPECT_EQ(match.aLines[0].state, LineState::Matched);
  EXPECT_EQ(match.aLines[0].pRegister, list.pHead->pNext);
  EXPECT_EQ(match.aLines[1].state, LineState::New);
  EXPECT_EQ(match.aLines[2].state, LineState::New);
  EXPECT_EQ(match.aLines[3].state, LineState::Matched);
  // Bus pass is an open row inside the period that no statement line took. The opening balance is
  // not listed: it is already marked and dated before the period.
  ASSERT_EQ(match.aUnmatched.size(), 1u);
  EXPECT_STREQ(match.aUnmatched[0]->pTransaction->szDescription, "Bus pass");

  ApplySummary summary;
  // With true, the matched rows and the added ones are marked R, hence four marks for two
  // additions. Bus pass keeps its empty mark.
  ASSERT_TRUE(ApplyMatch(statement, match, list, true, summary));
  EXPECT_EQ(summary.iAdded, 2);
  EXPECT_EQ(summary.iMarked, 4);
  EXPECT_EQ(Descriptions(list),
            (std::vector<std::string>{"R 20240331 OPENING BALANCE", "R 20240402 Cafe Luna",
                                      "R 20240410 BOOK STORE REFUND", "R 20240415 PAYMENT THANK YOU",
                                      "R 20240421 Creperie", "  20240425 Bus pass"}));
  // The closing balance in cents is 50000 + 4510 - 1200 - 20000 + 1100 = 34410; the open Bus pass
  // does not count.
  ReconciliationReport report = Reconcile(statement, match, list, 34410, false);
  EXPECT_TRUE(report.bBalanced);
  EXPECT_TRUE(report.aDifferences.empty());
}

TEST(StatementMatch, OutsideTheWindowIsNotAMatch) {
  TransactionList list;
  Fill(list, {{"", "20240402", "Cafe Luna", 45.10, 0}});
  Statement statement = Make({Line("20240407", 4510, "CAFE LUNA")});
  // From the 2nd to the 7th is five days, one more than the default window takes; widening it to
  // five makes the same pair match.
  EXPECT_EQ(MatchStatement(statement, list, {}).aLines[0].state, LineState::New);
  EXPECT_EQ(MatchStatement(statement, list, {}, MatchOptions{5}).aLines[0].state, LineState::Matched);
}

TEST(StatementMatch, ReimportingAndOverlappingStatementsAddOnlyNewLines) {
  TransactionList list;
  Fill(list, REGISTER);
  Statement first =
      Make({Line("20240403", 4510, "CAFE LUNA", "F1"), Line("20240410", -1200, "BOOK STORE REFUND", "F2")});
  std::set<std::string> imported;
  StatementMatch match = MatchStatement(first, list, imported);
  ApplySummary summary;
  ASSERT_TRUE(ApplyMatch(first, match, list, false, summary));
  EXPECT_EQ(summary.iAdded, 1);
  // The ids are recorded by the caller after the lines have been applied; MatchStatement knows an
  // earlier import only through this set.
  for (const StatementLine& line : first.aLines) imported.insert(LineId(line));

  // The same file again: nothing.
  match = MatchStatement(first, list, imported);
  for (const LineMatch& m : match.aLines) EXPECT_EQ(m.state, LineState::AlreadyImported);
  ASSERT_TRUE(ApplyMatch(first, match, list, false, summary));
  // The same summary held 1 after the first run, so this also shows that ApplyMatch counts each
  // run afresh.
  EXPECT_EQ(summary.iAdded, 0);

  // A later statement that overlaps the first by one line, and a line
  // without FITID: the overlap is skipped, the rest added.
  Statement second =
      Make({Line("20240410", -1200, "BOOK STORE REFUND", "F2"), Line("20240428", 999, "LATE SHOP")});
  match = MatchStatement(second, list, imported);
  EXPECT_EQ(match.aLines[0].state, LineState::AlreadyImported);
  EXPECT_EQ(match.aLines[1].state, LineState::New);
  ASSERT_TRUE(ApplyMatch(second, match, list, false, summary));
  EXPECT_EQ(summary.iAdded, 1);
  // Four rows to begin with, one added from the first statement and one from the second.
  EXPECT_EQ(list.Count(), 6);
  // Without a FITID the line is known again by its date, amount and text.
  imported.insert(LineId(second.aLines[1]));
  EXPECT_EQ(MatchStatement(second, list, imported).aLines[1].state, LineState::AlreadyImported);
}

TEST(StatementMatch, ALatePostingGoesBeforeTheLastReconciledLine) {
  TransactionList list;
  Fill(list, {{"R", "20240331", "OPENING BALANCE", 500.0, 0},
              {"R", "20240405", "Reconciled", 10.0, 0},
              {"", "", "", 0, 0}});  // the blank last line the grid keeps
  Statement statement = Make({Line("20240402", 700, "POSTED LATE")});
  StatementMatch match = MatchStatement(statement, list, {});
  ApplySummary summary;
  ASSERT_TRUE(ApplyMatch(statement, match, list, false, summary));
  // The new line goes in by its date even though a reconciled row follows it, and the blank row
  // stays last. With false as the fourth argument, the added line gets no mark.
  EXPECT_EQ(Descriptions(list),
            (std::vector<std::string>{"R 20240331 OPENING BALANCE", "  20240402 POSTED LATE",
                                      "R 20240405 Reconciled", "   "}));
}

TEST(StatementMatch, TwoLinesOfOneAmountOnOneDayTakeOneRegisterLineEach) {
  TransactionList list;
  Fill(list, {{"", "20240410", "Coffee", 3.50, 0}, {"", "20240410", "Coffee", 3.50, 0}});
  // Three statement lines compete for two register rows of the same day and amount. A row is used
  // up by its first match, so the third line is left as New.
  Statement statement = Make(
      {Line("20240410", 350, "COFFEE"), Line("20240410", 350, "COFFEE"), Line("20240410", 350, "COFFEE")});
  StatementMatch match = MatchStatement(statement, list, {});
  EXPECT_EQ(match.aLines[0].state, LineState::Matched);
  EXPECT_EQ(match.aLines[1].state, LineState::Matched);
  EXPECT_NE(match.aLines[0].pRegister, match.aLines[1].pRegister);
  EXPECT_EQ(match.aLines[2].state, LineState::New);
}

TEST(StatementMatch, TheMostSimilarDescriptionWinsAmongEqualAmounts) {
  TransactionList list;
  // Amount and date are the same in both rows, which leaves only the description to decide. The
  // right row stands second, so taking the first fit would fail here.
  Fill(list, {{"", "20240410", "Grocer", 20.00, 0}, {"", "20240410", "Gas station", 20.00, 0}});
  Statement statement = Make({Line("20240411", 2000, "SHELL GAS STATION 123")});
  StatementMatch match = MatchStatement(statement, list, {});
  ASSERT_EQ(match.aLines[0].state, LineState::Matched);
  EXPECT_STREQ(match.aLines[0].pRegister->pTransaction->szDescription, "Gas station");
}

// Each kind of difference seeded into an otherwise balancing statement is
// named exactly once, and accounts for the whole difference.
TEST(Reconciliation, EachSeededDifferenceIsNamedOnce) {
  struct Seed {
    const char* szName;
    std::vector<Row> aRegister;  // besides the opening balance
    std::vector<StatementLine> aLines;
    NamedDifferenceKind kind;
    // In cents, what the statement counts less what the register counts for the seeded entry: 4450
    // - 4510 = -60 for a differing amount, -20000 - 20000 = -40000 for a payment entered as a
    // charge.
    std::int64_t iEffect;
  };
  // The differing amount is 4450 because plain 4150 would be 4510 with two neighbouring digits
  // swapped, and so a transposition. The transposed seed is just such a pair, 4500 and 5400.
  const std::vector<Seed> aSeeds = {
      {"missing",
       {{"", "20240403", "Cafe", 45.10, 0}},
       {Line("20240403", 4510, "CAFE"), Line("20240412", 2500, "TAXI")},
       NamedDifferenceKind::MissingFromRegister,
       2500},
      {"not on statement",
       {{"", "20240403", "Cafe", 45.10, 0}, {"R", "20240406", "Cinema", 18.00, 0}},
       {Line("20240403", 4510, "CAFE")},
       NamedDifferenceKind::NotOnStatement,
       -1800},
      {"amount differs",
       {{"", "20240403", "Cafe Luna", 45.10, 0}},
       {Line("20240403", 4150 + 300, "CAFE LUNA")},
       NamedDifferenceKind::AmountDiffers,
       -60},
      {"wrong side",
       {{"", "20240415", "Payment", 200.00, 0}},
       {Line("20240415", -20000, "PAYMENT THANK YOU")},
       NamedDifferenceKind::WrongSide,
       -40000},
      {"transposed",
       {{"", "20240403", "Hardware", 45.00, 0}},
       {Line("20240403", 5400, "HARDWARE STORE")},
       NamedDifferenceKind::Transposed,
       900},
      {"counted twice",
       {{"", "20240403", "Cafe Luna", 45.10, 0}, {"R", "20240404", "Cafe Luna", 45.10, 0}},
       {Line("20240403", 4510, "CAFE LUNA")},
       NamedDifferenceKind::CountedTwice,
       -4510},
  };
  for (const Seed& seed : aSeeds) {
    SCOPED_TRACE(seed.szName);
    TransactionList list;
    Fill(list, {{"R", "20240331", "OPENING BALANCE", 500.0, 0}});
    Fill(list, seed.aRegister);
    Statement statement = Make(seed.aLines);
    // Starts from the opening balance of 500.00 in cents and adds every statement line, so the
    // statement agrees with itself and any difference comes from the register.
    std::int64_t iClosing = 50000;
    for (const StatementLine& line : statement.aLines) iClosing += line.iCents;
    StatementMatch match = MatchStatement(statement, list, {});
    // A reconciliation that reads the statement without adding its lines.
    for (LineMatch& m : match.aLines)
      if (m.state == LineState::New) m.state = LineState::LeftOut;
    ApplySummary summary;
    ASSERT_TRUE(ApplyMatch(statement, match, list, true, summary));
    ReconciliationReport report = Reconcile(statement, match, list, iClosing, false);
    ASSERT_FALSE(report.bBalanced);
    ASSERT_EQ(report.aDifferences.size(), 1u) << report.aDifferences[0].sText;
    EXPECT_EQ(report.aDifferences[0].kind, seed.kind) << report.aDifferences[0].sText;
    EXPECT_EQ(report.aDifferences[0].iEffectCents, seed.iEffect);
    EXPECT_EQ(report.iDifferenceCents, seed.iEffect);
  }
}

TEST(Reconciliation, WhatNoLineExplainsIsNamedAsTheRemainder) {
  TransactionList list;
  Fill(list, {{"R", "20240331", "OPENING BALANCE", 490.0, 0}, {"", "20240403", "Cafe", 45.10, 0}});
  Statement statement = Make({Line("20240403", 4510, "CAFE")});
  StatementMatch match = MatchStatement(statement, list, {});
  ApplySummary summary;
  ASSERT_TRUE(ApplyMatch(statement, match, list, true, summary));
  // The register holds 49000 + 4510 = 53510 against a closing 54510. All statement lines are
  // matched, so the missing 1000 has no line to be blamed on.
  ReconciliationReport report = Reconcile(statement, match, list, 54510, false);
  ASSERT_EQ(report.aDifferences.size(), 1u);
  EXPECT_EQ(report.aDifferences[0].kind, NamedDifferenceKind::Unexplained);
  EXPECT_EQ(report.aDifferences[0].iEffectCents, 1000);
}

TEST(Reconciliation, ALineOfNothingIsNotNamed) {
  TransactionList list;
  Fill(list, {{"R", "20240331", "OPENING BALANCE", 500.0, 0}});
  Statement statement = Make({Line("20240403", 0, "INTEREST"), Line("20240405", 2000, "TAXI")});
  StatementMatch match = MatchStatement(statement, list, {});
  // Leaves both lines out, so both are candidates for a difference. The one of zero cents has no
  // effect on the balance and must not be named.
  for (LineMatch& m : match.aLines) m.state = LineState::LeftOut;
  ReconciliationReport report = Reconcile(statement, match, list, 52000, false);
  ASSERT_EQ(report.aDifferences.size(), 1u);
  // The index counts from zero, so 1 is the taxi, whose 2000 is the whole gap between 50000 and
  // 52000.
  EXPECT_EQ(report.aDifferences[0].iLine, 1);
}

TEST(Reconciliation, ABalanceWrittenWithTheOtherSignIsRecognised) {
  TransactionList list;
  Fill(list, {{"R", "20240331", "OPENING BALANCE", 100.0, 0}});
  Statement statement = Make({Line("20240403", 4510, "CAFE")});
  StatementMatch match = MatchStatement(statement, list, {});
  ApplySummary summary;
  ASSERT_TRUE(ApplyMatch(statement, match, list, true, summary));
  // The register comes to 10000 + 4510 = 14510. The last argument lets -14510 be read with its
  // sign turned; with false the same figure is taken as written and does not balance.
  ReconciliationReport report = Reconcile(statement, match, list, -14510, true);
  EXPECT_TRUE(report.bBalanced);
  EXPECT_TRUE(report.bClosingSignFlipped);
  EXPECT_FALSE(Reconcile(statement, match, list, -14510, false).bBalanced);
}

// Swapping the outer digits of 1234 gives 4231 and does not count, nor do equal numbers such as
// 1100 or numbers of different length.
TEST(StatementMatch, TranspositionsAreTwoNeighbouringDigits) {
  EXPECT_TRUE(IsTransposition(4500, 5400));
  EXPECT_TRUE(IsTransposition(1234, 1243));
  EXPECT_FALSE(IsTransposition(1234, 4231));
  EXPECT_FALSE(IsTransposition(1100, 1100));
  EXPECT_FALSE(IsTransposition(100, 1000));
}

// The window's edges across a year's end, the period's edges for the open
// lines no line holds, and a register out of date order: only the dates
// count, wherever a transaction stands in the list.
TEST(StatementMatch, TheWindowAndThePeriodEndOnTheirDaysWhereverTheListHoldsThem) {
  TransactionList list;
  Fill(list, {{"", "20240105", "Late in the list", 9.99, 0},
              {"", "20231228", "Five days before", 12.34, 0},
              {"", "20231229", "Four days before", 12.34, 0},
              {"", "20231230", "Before the period", 1.00, 0},
              {"", "20231231", "First day", 2.00, 0},
              {"", "20240106", "Four days after", 7.77, 0},
              {"", "20240107", "Five days after", 7.77, 0},
              {"", "20240103", "Last day", 3.00, 0},
              {"", "20240104", "After the period", 4.00, 0},
              {"", "2024013", "No date", 5.00, 0}});
  // The first two lines, both on 2 January, reach from 29 December to 6 January. Each has a second
  // row of its amount one day beyond that edge, which must not be taken.
  Statement statement = Make(
      {Line("20240102", 1234, "X"), Line("20240102", 777, "Y"), Line("20240101", 999, "LATE IN THE LIST")},
      "20231231", "20240103");
  const StatementMatch match = MatchStatement(statement, list, {});
  ASSERT_EQ(match.aLines[0].state, LineState::Matched);
  EXPECT_STREQ(match.aLines[0].pRegister->pTransaction->szDescription, "Four days before");
  ASSERT_EQ(match.aLines[1].state, LineState::Matched);
  EXPECT_STREQ(match.aLines[1].pRegister->pTransaction->szDescription, "Four days after");
  // The row is dated 5 January against a line of 1 January, and it stands ahead of rows with much
  // earlier dates. A search that relied on the list's order could miss it.
  ASSERT_EQ(match.aLines[2].state, LineState::Matched);  // first in the list, four days on
  std::vector<std::string> aUnmatched;
  for (const TransactionNode* p : match.aUnmatched) aUnmatched.emplace_back(p->pTransaction->szDescription);
  // Both edge days of the period are included; 30 December and 4 January fall outside it. The row
  // with a seven-digit key has no valid date and is left out too.
  EXPECT_EQ(aUnmatched, (std::vector<std::string>{"First day", "Last day"}));
}

TEST(StatementMatch, DateKeysAndTranspositionsOfAnyNumber) {
  EXPECT_EQ(DateKeyOf({2024, 4, 3}), "20240403");
  EXPECT_EQ(DateKeyOf({980, 12, 31}), "09801231");
  EXPECT_EQ(DateKeyOf({12024, 104, 7}), "20240407");  // each field cut to its width
  // The minus sign takes one of the year's four places, so -5 becomes -005.
  EXPECT_EQ(DateKeyOf({-5, 1, 1}), "-0050101");
  EXPECT_TRUE(IsTransposition(-4500, -5400));
  // The digits are compared without the sign: -4500 and -5400 are a swap, while -45 and 45 have
  // the same digits in the same order.
  EXPECT_FALSE(IsTransposition(-45, 45));
  // Sixteen digits, far beyond 32 bits, with only the last two swapped.
  EXPECT_TRUE(IsTransposition(1000000000000019, 1000000000000091));
  EXPECT_FALSE(IsTransposition(0, 0));
}

}  // namespace
