// The checks on the current row that the controller and the menu commands
// run before the cursor or a command may leave it.
#include <cstdio>
#include <string>
#include <vector>

#include "register/ControlTable.h"
#include "register/RegisterGrid.h"
#include "register/RowChecks.h"
#include "storage/AccountFingerprint.h"
#include "storage/AccountState.h"
#include "support/register/RegisterFixture.h"

namespace {

using Cell = std::pair<int, int>;

const char* const DATE_MESSAGE =
    "Enter a valid date in the following format MM/DD/YY (i.e. 12/31/04) or delete this transaction.";

class RowChecksTest : public RegisterFixture {
 protected:
  void SetCell(int iRow, int iColumn, const char* szText) {
    SetWindowTextA(ControlWindow(iRow * 6 + iColumn), szText);
  }
  // Opens five transactions and moves onto a new blank last line.
  void OpenWithBlankLine(std::vector<Transaction>& records) {
    records = NumberedTransactions(5);
    OpenAccount(records);
    Key(Qt::Key_Down);
    ASSERT_EQ(FocusedCell(), Cell(5, 1));
    ASSERT_EQ(ListRecords().size(), 6u);
  }
};

TEST_F(RowChecksTest, WithNoAccountOpen) {
  EXPECT_EQ(CommitOrDiscardNewRow(), 1);
  EXPECT_EQ(CheckNewRowComplete(), 0);
  EXPECT_EQ(CommitAllRows(), 1);
}

TEST_F(RowChecksTest, AnEmptyBlankLineIsDroppedAndTheAccountSaved) {
  std::vector<Transaction> records;
  OpenWithBlankLine(records);
  // Removed to see the save write the file again; not another program's
  // doing, which would be asked about.
  std::remove(sAccountPath.c_str());
  ForgetAccountFile();
  bModified = 1;
  EXPECT_EQ(CommitOrDiscardNewRow(), 1);
  EXPECT_EQ(ListRecords().size(), 5u);
  EXPECT_EQ(iCurRow, 4);
  EXPECT_EQ(iLastFilledRow, 4);
  EXPECT_EQ(apRowNode[5], nullptr);
  EXPECT_EQ(RowTexts(5), "|||||");
  EXPECT_EQ(SavedBytes(), AccountFileBytes(header, records));
}

// Right after a committed row the cursor stands on a blank line appended
// after the save: dropping it leaves the file as it is, unwritten. Once a
// save has written the blank line, dropping it saves again.
TEST_F(RowChecksTest, ABlankLineNeverWrittenIsDroppedWithoutASave) {
  for (bool bWrittenSince : {false, true}) {
    SCOPED_TRACE(bWrittenSince);
    const std::vector<Transaction> records = NumberedTransactions(5);
    OpenAccount(records);
    SetCell(4, 2, "Changed");
    bModified = 1;
    Key(Qt::Key_Down);
    ASSERT_EQ(FocusedCell(), Cell(5, 1));
    ASSERT_EQ(ListRecords().size(), 6u);
    if (bWrittenSince) SaveAccount();
    const std::string sBefore = SavedBytes();
    // A save from here on would write the file again (the removal is the
    // test's own, not another program's doing to be asked about).
    std::remove(sAccountPath.c_str());
    ForgetAccountFile();
    EXPECT_EQ(CommitOrDiscardNewRow(), 1);
    EXPECT_EQ(ListRecords().size(), 5u);
    EXPECT_EQ(iCurRow, 4);
    if (bWrittenSince) {
      EXPECT_EQ(SavedBytes().size(), sBefore.size() - 128);
    } else {
      EXPECT_EQ(SavedBytes(), "");
    }
  }
}

TEST_F(RowChecksTest, ABlankLineThatIsTheOnlyTransactionStays) {
  OpenAccount({});
  ASSERT_EQ(ListRecords().size(), 1u);
  EXPECT_EQ(CommitOrDiscardNewRow(), 1);
  EXPECT_EQ(ListRecords().size(), 1u);
  EXPECT_EQ(apRowNode[0], TheTransactionList.pHead);
}

TEST_F(RowChecksTest, ALastLineWithTextButNoDateIsRefused) {
  std::vector<Transaction> records;
  OpenWithBlankLine(records);
  SetCell(5, 2, "Lunch");
  ExpectMessage("Incorrect Date Format", DATE_MESSAGE);
  EXPECT_EQ(CommitOrDiscardNewRow(), 0);
  EXPECT_EQ(ListRecords().size(), 6u);
  ExpectMessage("Incorrect Date Format", DATE_MESSAGE);
  EXPECT_EQ(CheckNewRowComplete(), 0);
  SetCell(5, 1, "01/09/07");
  EXPECT_EQ(CommitOrDiscardNewRow(), 1);
  EXPECT_EQ(CheckNewRowComplete(), 1);
}

TEST_F(RowChecksTest, AnyOtherRowNeedsAValidDate) {
  OpenAccount(NumberedTransactions(5));
  Key(Qt::Key_Up);
  ASSERT_EQ(FocusedCell(), Cell(3, 1));
  EXPECT_EQ(CommitOrDiscardNewRow(), 1);
  SetCell(3, 1, "");
  ExpectMessage("Incorrect Date Format", DATE_MESSAGE);
  EXPECT_EQ(CommitOrDiscardNewRow(), 0);
  EXPECT_EQ(CheckNewRowComplete(), 1) << "only the last line is checked here";
  SetCell(3, 1, "99/99/99");
  ExpectMessage("Incorrect Date Format", DATE_MESSAGE);
  EXPECT_EQ(CommitOrDiscardNewRow(), 0);
}

TEST_F(RowChecksTest, CommitAllRowsStoresEveryShownRow) {
  OpenAccount(NumberedTransactions(4));
  SetCell(0, 2, "First");
  SetCell(2, 3, "7");
  EXPECT_EQ(CommitAllRows(), 1);
  const std::vector<Transaction> list = ListRecords();
  EXPECT_STREQ(list[0].szDescription, "First");
  EXPECT_EQ(list[2].dCharge, 7.0);
  EXPECT_STREQ(list[3].szDescription, "Item 3");
}

TEST_F(RowChecksTest, CommitAllRowsStopsAtTheFirstRefusal) {
  OpenAccount(NumberedTransactions(4));
  SetCell(3, 1, "13/01/07");
  ExpectMessage("Incorrect Date Format", DATE_MESSAGE);
  EXPECT_EQ(CommitAllRows(), 0) << "the current row's date is checked first";

  SetCell(3, 1, "01/04/07");
  SetCell(1, 0, "Q");
  SetCell(2, 2, "Never stored");
  ExpectMessage("Entry Error", "The Rectified field can only have the letter \"R\".");
  EXPECT_EQ(CommitAllRows(), 0);
  EXPECT_STREQ(ListRecords()[2].szDescription, "Item 2");
}

}  // namespace
