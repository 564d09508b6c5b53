// New Transaction, Delete Transaction and Insert Date on the register's
// current row.
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "register/EditingController.h"
#include "register/RegisterGrid.h"
#include "register/RegisterMessages.h"
#include "register/TransactionCommands.h"
#include "shell/MainWindow.h"
#include "storage/AccountState.h"
#include "support/register/RegisterFixture.h"
#include "values/DateValue.h"

namespace {

using Cell = std::pair<int, int>;

// Helpers for running register commands on a chosen row. The tests rely on OpenAccount leaving the
// cursor in the date cell (column 1) of the last transaction shown, and on NumberedTransactions
// giving "Item i" the date January i+1, 2007 and a charge of i+1, from which the expected balances
// follow.
class TransactionCommandsTest : public RegisterFixture {
 protected:
  // Counts up from the row the cursor is on: with ten transactions opened, the cursor starts on
  // row 9 and MoveUp(2) leads to row 7.
  void MoveUp(int n) {
    for (int i = 0; i < n; ++i) Key(Qt::Key_Up);
  }
  // Pump comes after the command so that the checks see the cells and the focus once pending
  // messages are handled.
  void Run(void (*pfnCommand)()) {
    pfnCommand();
    Pump();
  }
};

TEST_F(TransactionCommandsTest, NewTransactionOnRowZeroBecomesTheHead) {
  std::vector<Transaction> records = NumberedTransactions(5);
  OpenAccount(records);
  const std::string sOpened = SavedBytes();
  MoveUp(4);
  Run(NewTransaction);
  EXPECT_EQ(FocusedCell(), Cell(0, 1));
  // The five entry cells are empty and only the balance is filled. No charge stands before the
  // first row, so it is 0.00.
  EXPECT_EQ(RowTexts(0), "|||||0.00");
  EXPECT_EQ(CellText(1, 2), "Item 0");
  EXPECT_EQ(CellText(5, 2), "Item 4");
  ASSERT_EQ(ListRecords().size(), 6u);
  EXPECT_TRUE(SameRecord(ListRecords()[0], Transaction{}));
  EXPECT_EQ(bModified, 1);
  EXPECT_EQ(SavedBytes(), sOpened) << "the empty transaction is written once it has a date";
  EXPECT_EQ(ScrollRange(), std::make_pair(0, 5));

  // Leaving the row stores the date. January 20 is later than January 5, the last of the others,
  // so the transaction goes from row 0 to row 5 and the items move up again.
  Type("01/20/07");
  Key(Qt::Key_Down);
  records.push_back(MakeTransaction("", "20070120", "", 0.0, 0.0));
  EXPECT_EQ(SavedBytes(), AccountFileBytes(header, records)) << "saved in date order";
  EXPECT_EQ(CellText(0, 2), "Item 0");
  EXPECT_EQ(CellText(5, 1), "01/20/07");
}

TEST_F(TransactionCommandsTest, NewTransactionOnRowSevenPushesTheRowsDown) {
  OpenAccount(NumberedTransactions(10));
  MoveUp(2);
  ASSERT_EQ(FocusedCell(), Cell(7, 1));
  Run(NewTransaction);
  EXPECT_EQ(FocusedCell(), Cell(7, 1));
  EXPECT_EQ(CellText(6, 2), "Item 6");
  // The blank row carries the balance of the rows above it: 1 + 2 + ... + 7 = 28.00.
  EXPECT_EQ(RowTexts(7), "|||||28.00");
  for (int r = 8; r <= 10; ++r) EXPECT_EQ(CellText(r, 2), "Item " + std::to_string(r - 1));
  EXPECT_EQ(ScrollRange(), std::make_pair(0, 10));
  EXPECT_EQ(ScrollPos(), 7);
}

TEST_F(TransactionCommandsTest, NewTransactionWaitsForAValidDate) {
  OpenAccount(NumberedTransactions(5));
  // There is no month 13, so the edit before the command cannot be stored. The command then
  // inserts nothing, and the typed text gives way to the stored date.
  Retype("13/13/07");
  Run(NewTransaction);
  EXPECT_EQ(ListRecords().size(), 5u);
  EXPECT_EQ(CellText(4, 1), "01/05/07") << "the grid was shown again from the list";
  EXPECT_EQ(FocusedCell(), Cell(4, 1));
}

TEST_F(TransactionCommandsTest, NewTransactionSavesTheEditBeforeIt) {
  std::vector<Transaction> records = NumberedTransactions(5);
  OpenAccount(records);
  MoveUp(2);
  // Tab moves from the date to the description of the same row. The new text is still only in the
  // cell when the command starts.
  Key(Qt::Key_Tab);
  Retype("Rent");
  Run(NewTransaction);
  // The file still has five records, with "Rent" third. In the grid it stands one row lower, in
  // row 3, because the undated new transaction took row 2.
  records[2] = MakeTransaction("", "20070103", "Rent", 3.0, 0.0);
  EXPECT_EQ(SavedBytes(), AccountFileBytes(header, records));
  EXPECT_EQ(CellText(3, 2), "Rent");
  EXPECT_EQ(FocusedCell(), Cell(2, 1));
}

// A command saves an edited date before it runs; the save moves the
// transaction to its place, and the rows must follow it at once: the next
// store of a row writes what the row shows into the node it stands for.
TEST_F(TransactionCommandsTest, WhatFollowsASaveThatMovedATransactionLosesNone) {
  enum Then { LEAVE_ROW, NEW_THEN_DELETE };
  const struct Case {
    const char* szName;
    Then then;
  } aCases[] = {
      {"the cursor leaves the row", LEAVE_ROW},
      {"New Transaction stores every row, then the new one is deleted", NEW_THEN_DELETE},
  };
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.szName);
    std::vector<Transaction> records = NumberedTransactions(5);
    OpenAccount(records);
    MoveUp(3);
    ASSERT_EQ(FocusedCell(), Cell(1, 1));
    Retype("01/20/07");
    ASSERT_EQ(FinishCellEdit(), 1);  // what a command runs before it starts
    Pump();
    // January 20 puts Item 1 behind Item 4, so it goes from row 1 to row 4 and Items 2 to 4 each
    // move up one row.
    const char* aszShown[] = {"Item 0", "Item 2", "Item 3", "Item 4", "Item 1"};
    for (int r = 0; r < 5; ++r) EXPECT_EQ(CellText(r, 2), aszShown[r]) << "row " << r;
    if (c.then == LEAVE_ROW) {
      Key(Qt::Key_Down);
    } else {
      // The inserted transaction is deleted again, so both cases must end with the same five
      // transactions.
      Run(NewTransaction);
      Run(DeleteTransaction);
    }
    const Transaction moved = MakeTransaction("", "20070120", "Item 1", 2.0, 0.0);
    const std::vector<Transaction> expected = {records[0], records[2], records[3], records[4], moved};
    const std::vector<Transaction> list = ListRecords();
    // Checked before the loop, which indexes both vectors by the length of the list.
    ASSERT_EQ(list.size(), expected.size());
    for (size_t i = 0; i < list.size(); ++i)
      EXPECT_TRUE(SameRecord(list[i], expected[i])) << "transaction " << i;
    EXPECT_EQ(SavedBytes(), AccountFileBytes(header, expected));
  }
}

TEST_F(TransactionCommandsTest, DeleteTransactionOnRowFour) {
  std::vector<Transaction> records = NumberedTransactions(10);
  OpenAccount(records);
  MoveUp(5);
  ASSERT_EQ(FocusedCell(), Cell(4, 1));
  Run(DeleteTransaction);
  EXPECT_EQ(FocusedCell(), Cell(3, 1)) << "the date of the row above";
  EXPECT_EQ(CellText(4, 2), "Item 5");
  EXPECT_EQ(CellText(8, 2), "Item 9");
  EXPECT_EQ(RowTexts(9), "|||||");
  // All ten charges add up to 55.00. Item 4, with its 5.00, is gone, which leaves 50.00 in the
  // last row and in the total.
  EXPECT_EQ(CellText(8, 5), "50.00");
  EXPECT_EQ(TotalText(1145), "50.00");
  records.erase(records.begin() + 4);
  EXPECT_EQ(SavedBytes(), AccountFileBytes(header, records));
  EXPECT_EQ(ScrollRange(), std::make_pair(0, 8));
}

TEST_F(TransactionCommandsTest, DeleteTransactionOnTheFirstRowShowsItsSuccessor) {
  std::vector<Transaction> records = NumberedTransactions(5);
  OpenAccount(records);
  MoveUp(4);
  // There is no row above row 0 to go to, so the cursor stays and the next transaction moves up
  // under it.
  Run(DeleteTransaction);
  EXPECT_EQ(FocusedCell(), Cell(0, 1));
  EXPECT_EQ(CellText(0, 2), "Item 1");
  records.erase(records.begin());
  EXPECT_EQ(SavedBytes(), AccountFileBytes(header, records));
}

TEST_F(TransactionCommandsTest, TheOnlyTransactionIsNeverDeleted) {
  OpenAccount(NumberedTransactions(1));
  const std::string sOpened = SavedBytes();
  ExpectMessage(DELETE_TRANSACTION_CAPTION, LAST_TRANSACTION_MESSAGE);
  Run(DeleteTransaction);
  EXPECT_EQ(ListRecords().size(), 1u);
  EXPECT_EQ(CellText(0, 2), "Item 0");
  EXPECT_EQ(FocusedCell(), Cell(0, 1));
  EXPECT_EQ(SavedBytes(), sOpened);
}

TEST_F(TransactionCommandsTest, DeletingTheLastOpenTransactionInViewCurrentLeavesABlankLine) {
  std::vector<Transaction> records = NumberedTransactions(5);
  // The R marks hide the first four transactions in View Current, so Item 4 is the only line shown
  // and appears in row 0.
  for (int i = 0; i < 4; ++i) records[i].szMark[0] = 'R';
  OpenAccount(records);
  ASSERT_EQ(FocusedCell(), Cell(0, 1));
  ASSERT_EQ(CellText(0, 2), "Item 4");
  Run(DeleteTransaction);
  // The hidden transactions still count in the balance: 1 + 2 + 3 + 4 = 10.00.
  EXPECT_EQ(RowTexts(0), "|||||10.00") << "a blank line stands in for the hidden reconciled ones";
  EXPECT_EQ(FocusedCell(), Cell(0, 1));
  EXPECT_EQ(iFirstShown, 0);
  records.pop_back();
  // Here the empty transaction is in the file, although it has no date.
  records.push_back(Transaction{});
  EXPECT_EQ(SavedBytes(), AccountFileBytes(header, records));
}

TEST_F(TransactionCommandsTest, DeletingAnOpenTransactionWithOnlyReconciledOnesAroundIt) {
  std::vector<Transaction> records = {MakeTransaction("R", "20070101", "Old", 7.0, 0.0),
                                      MakeTransaction("", "20070102", "Open", 2.0, 0.0),
                                      MakeTransaction("R", "20070103", "Later", 5.0, 0.0)};
  OpenAccount(records);
  ASSERT_EQ(CellText(0, 2), "Open");
  Run(DeleteTransaction);
  // 7.00 + 5.00 = 12.00: the blank line comes after both reconciled transactions, not in the place
  // of the deleted one, and so it is also last in the file.
  EXPECT_EQ(RowTexts(0), "|||||12.00");
  EXPECT_EQ(SavedBytes(), AccountFileBytes(header, {records[0], records[2], Transaction{}}));
}

// The last transaction shown alone in row 0 is deleted: row 0 starts one
// place earlier, and the first shown index has to follow it, or paging
// afterwards would count from a transaction that is no longer there.
TEST_F(TransactionCommandsTest, DeletingTheTailInRowZeroKeepsPagingInLine) {
  OpenAccount(NumberedTransactions(20));
  Redisplay(0);
  // Scrolls until the transaction with index 19, the last of the twenty, is alone in row 0.
  Thumb(19);
  ASSERT_EQ(CellText(0, 2), "Item 19");
  ASSERT_EQ(RowTexts(1), "|||||");
  Run(DeleteTransaction);
  EXPECT_EQ(CellText(0, 2), "Item 18");
  EXPECT_EQ(iFirstShown, 18);
  EXPECT_EQ(ScrollPos(), 18);
  // Taken before PositionFirstShown sets pFirstShown from the index, so that the comparison shows
  // whether the index and the row agree.
  TransactionNode* pShown = apRowNode[0];
  PositionFirstShown(iFirstShown);
  EXPECT_EQ(TheTransactionList.pFirstShown, pShown) << "the index names the transaction in row 0";
  Key(Qt::Key_PageUp);
  EXPECT_EQ(iFirstShown, 0);
  EXPECT_EQ(CellText(0, 2), "Item 0");
}

TEST_F(TransactionCommandsTest, InsertDatePutsTodayIntoTheDateCell) {
  std::vector<Transaction> records = NumberedTransactions(3);
  OpenAccount(records);
  // Down from the last transaction leads to the blank row 3, with the cursor in its date cell.
  Key(Qt::Key_Down);
  ProcessCellAction(CellAction{CELL_ACTION_INSERT_DATE, 0, 0, 0});
  Pump();
  char szToday[DATE_KEY_SIZE];
  DateReader.GetTodayKey(szToday);
  const std::string sToday = DateReader.DateKeyToText(szToday);
  EXPECT_EQ(CellText(3, 1), sToday);
  EXPECT_EQ(bModified, 1);
  EXPECT_EQ(ListRecords().back().szDateKey[0], '\0') << "the date is stored when the row is";
  // Leaving the row stores the date shown in the cell and writes the fourth record.
  Key(Qt::Key_Down);
  EXPECT_EQ(FocusedCell(), Cell(4, 1));
  const std::vector<Transaction> saved = SavedRecords();
  ASSERT_EQ(saved.size(), 4u);
  EXPECT_STREQ(saved[3].szDateKey, szToday);
}

TEST_F(TransactionCommandsTest, InsertDateOutsideTheDateColumnIsRefused) {
  OpenAccount(NumberedTransactions(3));
  Key(Qt::Key_Tab);
  ASSERT_EQ(FocusedCell(), Cell(2, 2));
  ExpectMessage(LOCATION_ERROR_CAPTION, LOCATION_ERROR_MESSAGE);
  ProcessCellAction(CellAction{CELL_ACTION_INSERT_DATE, 0, 0, 0});
  Pump();
  EXPECT_EQ(FocusedCell(), Cell(2, 2));
  // Neither the cell with the cursor nor the date beside it may have changed.
  EXPECT_EQ(CellText(2, 1), "01/03/07");
  EXPECT_EQ(CellText(2, 2), "Item 2");
}

}  // namespace
