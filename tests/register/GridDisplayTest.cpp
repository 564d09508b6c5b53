// What the grid shows: the display forms of dates, amounts and balances,
// paging when an account is opened, and the two views.
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "register/RegisterGrid.h"
#include "register/model/RegisterState.h"
#include "support/register/RegisterFixture.h"
#include "values/DateValue.h"

namespace {

using Cell = std::pair<int, int>;

// Opens small accounts through the fixture and compares the text of the grid's cells and total
// boxes with literal strings. RowTexts joins the six cells of a row (mark, date, description,
// charge, credit, balance) with bars, so an empty row reads "|||||". OpenAccount leaves the grid
// in View Current, where reconciled lines are hidden, and Redisplay(0) changes to View All. The
// paging tests also read the row-to-list bookkeeping: iFirstShown is a list index, while
// iLastFilledRow and the focused cell count grid rows.
class GridDisplayTest : public RegisterFixture {};

TEST_F(GridDisplayTest, DisplayFormsOfOneTransaction) {
  // MakeTransaction writes proper strings, so the terminators are overwritten afterwards: the
  // description is filled to its last byte and both bytes of the mark are taken. The row is then
  // expected to show 89 letters and a mark of just "X".
  Transaction unterminated = MakeTransaction("", "20070101", "", 1.0, 0.0);
  std::memset(unterminated.szDescription, 'A', sizeof unterminated.szDescription);
  unterminated.szMark[0] = 'X';
  unterminated.szMark[1] = 'Y';
  const struct Case {
    const char* szName;
    Transaction record;
    std::string sRow;
    // With one transaction the new balance equals the balance of its row, which is charge less
    // credit. 1e300 less 1e300 is 0.00, so the balance can be shown although both amounts appear
    // as stars.
    const char* szNewBalance;
  } aCases[] = {
      {"a charge with commas", MakeTransaction("", "20070101", "Coffee", 1234.5, 0.0),
       "|01/01/07|Coffee|1,234.50||1,234.50", "1,234.50"},
      {"a credit gives a negative balance", MakeTransaction("", "20070101", "Refund", 0.0, 1234.5),
       "|01/01/07|Refund||1,234.50|-1,234.50", "-1,234.50"},
      {"no amounts", MakeTransaction("", "20070101", "Note", 0.0, 0.0), "|01/01/07|Note|||0.00", "0.00"},
      {"no date", MakeTransaction("", "", "Undated", 1.0, 0.0), "||Undated|1.00||1.00", "1.00"},
      {"a balance beyond the display", MakeTransaction("", "20070101", "Big", 10000000.0, 0.0),
       "|01/01/07|Big|10,000,000.00||*,***,***.**", "*,***,***.**"},
      {"amounts only a damaged file holds", MakeTransaction("", "20070101", "Huge", 1e300, 1e300),
       "|01/01/07|Huge|*,***,***.**|*,***,***.**|0.00", "0.00"},
      // Loading gives every text field its terminator in its last byte.
      {"fields without their terminators", unterminated, "X|01/01/07|" + std::string(89, 'A') + "|1.00||1.00",
       "1.00"},
  };
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.szName);
    OpenAccount({c.record});
    Redisplay(0);
    EXPECT_EQ(RowTexts(0), c.sRow);
    EXPECT_EQ(TotalText(1145), c.szNewBalance);
    EXPECT_EQ(RowTexts(1), "|||||");
  }
}

TEST_F(GridDisplayTest, DatesFollowTheDateFormat) {
  // The index is the format number: month/day/year, day/month/year, year/month/day,
  // year/day/month. Day 31 cannot be a month, so two swapped parts show up at once.
  const char* aszShown[] = {"12/31/04", "31/12/04", "04/12/31", "04/31/12"};
  for (int iFormat = 0; iFormat < 4; ++iFormat) {
    DateReader.SetDateFormat(iFormat);
    OpenAccount({MakeTransaction("", "20041231", "Eve", 1.0, 0.0)});
    EXPECT_EQ(CellText(0, 1), aszShown[iFormat]) << "format " << iFormat;
  }
  // Back to month/day/year, the form in which the other tests write their dates.
  DateReader.SetDateFormat(0);
}

TEST_F(GridDisplayTest, TotalsShowBalancesLimitAndAvailableCredit) {
  OpenAccount({MakeTransaction("R", "20070101", "OPENING BALANCE", 500.0, 0.0),
               MakeTransaction("", "20070102", "Shop", 25.5, 0.0),
               MakeTransaction("", "20070103", "Payment", 0.0, 100.0)},
              2000.0);
  EXPECT_EQ(TotalText(1144), "500.00");
  EXPECT_EQ(TotalText(1145), "425.50");
  EXPECT_EQ(TotalText(1146), "2,000.00");
  // The limit less the new balance: 500.00 + 25.50 - 100.00 = 425.50, and 2,000.00 - 425.50 =
  // 1,574.50.
  EXPECT_EQ(TotalText(1147), "1,574.50");
}

TEST_F(GridDisplayTest, ViewCurrentCountsFromTheOpeningBalanceAndViewAllFromZero) {
  OpenAccount({MakeTransaction("R", "20070101", "OPENING BALANCE", 500.0, 0.0),
               MakeTransaction("", "20070102", "Shop", 25.5, 0.0),
               MakeTransaction("", "20070103", "Payment", 0.0, 100.0)});
  EXPECT_EQ(RowTexts(0), "|01/02/07|Shop|25.50||525.50");
  EXPECT_EQ(RowTexts(1), "|01/03/07|Payment||100.00|425.50");
  EXPECT_EQ(RowTexts(2), "|||||");
  // In View All the reconciled line takes row 0 and pushes the others down by one. The balances
  // stay the same because 0 + 500.00 reaches the figure View Current started from.
  Redisplay(0);
  EXPECT_EQ(RowTexts(0), "R|01/01/07|OPENING BALANCE|500.00||500.00");
  EXPECT_EQ(RowTexts(1), "|01/02/07|Shop|25.50||525.50");
  EXPECT_EQ(RowTexts(2), "|01/03/07|Payment||100.00|425.50");
  EXPECT_EQ(FocusedCell(), Cell(2, 1));
}

// Opening shows the last 18 shown transactions with the cursor on the last.
TEST_F(GridDisplayTest, OpeningPagesToTheEndOfTheAccount) {
  // The first shown index is the count less 18, but not below 0: 30 gives 12, 19 gives 1, 5 gives
  // 0. The grid has 19 rows, so even a long account leaves row 18 blank on opening.
  const struct Case {
    int nTransactions;
    int iFirstShownAfter;
    int iLastFilled;
  } aCases[] = {{30, 12, 17}, {18, 0, 17}, {19, 1, 17}, {5, 0, 4}, {1, 0, 0}};
  for (const Case& c : aCases) {
    SCOPED_TRACE(std::to_string(c.nTransactions) + " transactions");
    OpenAccount(NumberedTransactions(c.nTransactions));
    EXPECT_EQ(iFirstShown, c.iFirstShownAfter);
    EXPECT_EQ(iLastFilledRow, c.iLastFilled);
    EXPECT_EQ(CellText(0, 2), "Item " + std::to_string(c.iFirstShownAfter));
    EXPECT_EQ(CellText(c.iLastFilled, 2), "Item " + std::to_string(c.nTransactions - 1));
    for (int r = c.iLastFilled + 1; r < 19; ++r) EXPECT_EQ(RowTexts(r), "|||||") << "row " << r;
    EXPECT_EQ(FocusedCell(), Cell(c.iLastFilled, 1));
    EXPECT_EQ(ScrollRange(), std::make_pair(0, c.nTransactions - 1));
    TheRegisterGrid.UpdateScrollPos();
    // Both arms come to the index of the last transaction: 12 + 17 = 29 for 30 transactions, and 4
    // for 5.
    EXPECT_EQ(ScrollPos(), c.nTransactions < 18 ? c.iLastFilled : c.iFirstShownAfter + c.iLastFilled);
  }
}

TEST_F(GridDisplayTest, ViewCurrentWithEverythingReconciledShowsABlankLine) {
  std::vector<Transaction> records = NumberedTransactions(3);
  for (Transaction& t : records) t.szMark[0] = 'R';
  OpenAccount(records);
  // The charges are 1, 2 and 3, so the carried balance is 6.00. No open line is left to show, and
  // a blank transaction is appended as the fourth record to give the cursor a place.
  EXPECT_EQ(RowTexts(0), "|||||6.00");
  EXPECT_EQ(FocusedCell(), Cell(0, 1));
  EXPECT_EQ(ListRecords().size(), 4u);
  EXPECT_EQ(TheTransactionList.pFirstShown, TheTransactionList.pTail);
}

TEST_F(GridDisplayTest, ClearGridEmptiesEveryCellAndForgetsTheNodes) {
  OpenAccount(NumberedTransactions(5));
  TheRegisterGrid.ClearGrid();
  for (int r = 0; r < 19; ++r) EXPECT_EQ(RowTexts(r), "|||||") << "row " << r;
  for (int id = 1144; id <= 1147; ++id) EXPECT_EQ(TotalText(id), "") << "box " << id;
  // A row that kept its pointer would still count as showing a transaction after its cells were
  // emptied.
  for (TransactionNode* p : apRowNode) EXPECT_EQ(p, nullptr);
}

}  // namespace
