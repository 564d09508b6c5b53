// Typing transactions into the register through the keyboard: whole rows
// with Tab and with Enter, amounts with commas, the refusals with their
// messages, and which of a charge and a credit a row keeps.
#include <string>
#include <utility>
#include <vector>

#include "register/RegisterMessages.h"
#include "storage/AccountState.h"
#include "support/register/RegisterFixture.h"
#include "values/AmountText.h"

namespace {

using Cell = std::pair<int, int>;

// Types into register rows and checks three things after the keys: the cursor, the text on the
// screen and the bytes of the account file. A Tab inside a row updates the record in memory, while
// the file and the balances change once the cursor leaves the row. Expected files are built from a
// copy of the opened records, changed by hand to match the typing. Columns run from 0: mark, date,
// description, charge, credit and balance. A message box has to be announced before the key that
// raises it.
const char* const DATE_MESSAGE =
    "Enter a valid date in the following format MM/DD/YY (i.e. 12/31/04) or delete this transaction.";

class RowEntryTest : public RegisterFixture {};

TEST_F(RowEntryTest, TabStoresEachCellAndSavesOnlyWhenTheRowIsLeft) {
  std::vector<Transaction> records = NumberedTransactions(5);
  OpenAccount(records);
  const std::string sOpened = SavedBytes();
  EXPECT_EQ(FocusedCell(), Cell(4, 1));

  Key(Qt::Key_Down);
  EXPECT_EQ(FocusedCell(), Cell(5, 1)) << "Down from the last transaction opens a blank line";
  // The blank line is already a record in the list, though nothing has been saved yet.
  EXPECT_EQ(ListRecords().size(), 6u);

  // Tab goes through the columns 1, 2, 3, 4 and then wraps to the mark in column 0 of the same
  // row, so five Tabs come back to the date without leaving the row.
  const struct {
    const char* szType;
    Cell focusAfterTab;
  } aSteps[] = {{"01/10/07", {5, 2}}, {"Coffee", {5, 3}}, {"12.50", {5, 4}}, {"", {5, 0}}, {"", {5, 1}}};
  for (const auto& step : aSteps) {
    Type(step.szType);
    Key(Qt::Key_Tab);
    EXPECT_EQ(FocusedCell(), step.focusAfterTab) << "after typing '" << step.szType << "'";
    EXPECT_EQ(SavedBytes(), sOpened) << "a Tab inside the row saves nothing";
  }
  EXPECT_EQ(RowTexts(5), "|01/10/07|Coffee|12.50||15.00") << "balances are shown when the row is left";
  EXPECT_EQ(TotalText(1145), "15.00");

  // Leaving the row brings the balance up to date: 15.00 + 12.50 = 27.50, and 5,000.00 - 27.50 =
  // 4,972.50.
  Key(Qt::Key_Down);
  EXPECT_EQ(FocusedCell(), Cell(6, 1));
  EXPECT_EQ(RowTexts(5), "|01/10/07|Coffee|12.50||27.50");
  EXPECT_EQ(TotalText(1145), "27.50");
  EXPECT_EQ(TotalText(1144), "0.00");
  EXPECT_EQ(TotalText(1146), "5,000.00");
  EXPECT_EQ(TotalText(1147), "4,972.50");
  // The blank line now open at row 6 is not among the expected records, so it must not reach the
  // file.
  records.push_back(MakeTransaction("", "20070110", "Coffee", 12.5, 0.0));
  EXPECT_EQ(SavedBytes(), AccountFileBytes(header, records)) << "leaving the row saved it";
  EXPECT_EQ(RowTexts(6), "|||||27.50") << "the next blank line waits under it";
  EXPECT_EQ(bModified, 0);
}

// With a charge filled in, Enter skips the credit column, since a row keeps only one of the two.
// The balance becomes 15.00 + 40.00 = 55.00.
TEST_F(RowEntryTest, EnterAfterAChargeGoesToTheNextRowsDate) {
  std::vector<Transaction> records = NumberedTransactions(5);
  OpenAccount(records);
  Key(Qt::Key_Down);
  Type("01/10/07");
  Key(Qt::Key_Return);
  EXPECT_EQ(FocusedCell(), Cell(5, 2));
  Type("Gas");
  Key(Qt::Key_Return);
  EXPECT_EQ(FocusedCell(), Cell(5, 3));
  Type("40");
  Key(Qt::Key_Return);
  EXPECT_EQ(FocusedCell(), Cell(6, 1));
  EXPECT_EQ(RowTexts(5), "|01/10/07|Gas|40.00||55.00");
  records.push_back(MakeTransaction("", "20070110", "Gas", 40.0, 0.0));
  EXPECT_EQ(SavedBytes(), AccountFileBytes(header, records));
}

TEST_F(RowEntryTest, EnterInAnEmptyChargeGoesOnToTheCredit) {
  std::vector<Transaction> records = NumberedTransactions(5);
  OpenAccount(records);
  Key(Qt::Key_Down);
  Type("01/11/07");
  Key(Qt::Key_Return);
  Type("Refund");
  Key(Qt::Key_Return);
  // This second Enter is pressed in the empty charge cell.
  Key(Qt::Key_Return);
  EXPECT_EQ(FocusedCell(), Cell(5, 4)) << "no charge: the credit may follow";
  Type("7");
  Key(Qt::Key_Return);
  EXPECT_EQ(FocusedCell(), Cell(6, 1));
  // A credit lowers the balance: 15.00 - 7.00 = 8.00.
  EXPECT_EQ(RowTexts(5), "|01/11/07|Refund||7.00|8.00");
  records.push_back(MakeTransaction("", "20070111", "Refund", 0.0, 7.0));
  EXPECT_EQ(SavedBytes(), AccountFileBytes(header, records));
}

TEST_F(RowEntryTest, AnAmountTypedWithCommasIsStoredAndShownWithThem) {
  std::vector<Transaction> records = NumberedTransactions(2);
  OpenAccount(records);
  Click(1, 3);
  EXPECT_EQ(FocusedCell(), Cell(1, 3));
  EXPECT_EQ(CellText(1, 3), "2.00") << "the cell being edited shows the bare number";
  Retype("1,234.50");
  Key(Qt::Key_Tab);
  EXPECT_EQ(FocusedCell(), Cell(1, 4));
  EXPECT_EQ(CellText(1, 3), "1,234.50");
  Click(1, 3);
  EXPECT_EQ(FocusedCell(), Cell(1, 3));
  EXPECT_EQ(CellText(1, 3), "1234.50") << "back in the cell the commas are gone for editing";
  // Up leaves the row but keeps the column. That saves the row and refreshes its balance: 1.00 +
  // 1,234.50 = 1,235.50.
  Key(Qt::Key_Up);
  EXPECT_EQ(FocusedCell(), Cell(0, 3));
  EXPECT_EQ(CellText(1, 3), "1,234.50");
  EXPECT_EQ(CellText(1, 5), "1,235.50");
  EXPECT_EQ(TotalText(1145), "1,235.50");
  records[1].dCharge = 1234.5;
  EXPECT_EQ(SavedBytes(), AccountFileBytes(header, records));
}

// Each refusal shows its message, keeps the cursor in the row and leaves the
// transaction and the file as they were.
TEST_F(RowEntryTest, RefusedEntriesShowTheirMessagesAndChangeNothing) {
  // A refused date stays in its cell as typed, while a refused amount shows only its digits: 12a
  // leaves 12 and -5 leaves 5. The cursor stays in the refused cell, except that a bad mark is
  // cleared and the cursor ends on the date.
  const struct Case {
    const char* szName;
    int iColumn;
    const char* szType;
    const char* szCaption;
    const char* szMessage;
    const char* szCellAfter;
    Cell focusAfter;
  } aCases[] = {
      {"a mark other than R", 0, "x", MARK_ERROR_CAPTION, MARK_ERROR_MESSAGE, "", {4, 1}},
      {"a date that does not exist",
       1,
       "02/30/07",
       "Incorrect Date Format",
       DATE_MESSAGE,
       "02/30/07",
       {4, 1}},
      {"a date in another shape", 1, "12-31-04", "Incorrect Date Format", DATE_MESSAGE, "12-31-04", {4, 1}},
      {"a letter in an amount", 3, "12a", AMOUNT_ERROR_CAPTION, CELL_AMOUNT_MESSAGE, "12", {4, 3}},
      {"an amount above 999,999.99",
       4,
       "1,000,000",
       AMOUNT_ERROR_CAPTION,
       CELL_AMOUNT_MESSAGE,
       "1000000",
       {4, 4}},
      {"a negative amount", 3, "-5", AMOUNT_ERROR_CAPTION, CELL_AMOUNT_MESSAGE, "5", {4, 3}},
  };
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.szName);
    const std::vector<Transaction> records = NumberedTransactions(5);
    OpenAccount(records);
    const std::string sOpened = SavedBytes();
    Click(4, c.iColumn);
    ASSERT_EQ(FocusedCell(), Cell(4, c.iColumn));
    Retype(c.szType);
    // The driver's list of beeps is compared by its growth, so sounds from opening the account or
    // from earlier cases do not count.
    const size_t nBeepsBefore = pDriver->Beeps().size();
    ExpectMessage(c.szCaption, c.szMessage);
    Key(Qt::Key_Tab);
    EXPECT_TRUE(pDriver->AllBoxesShown());
    EXPECT_EQ(FocusedCell(), c.focusAfter);
    EXPECT_EQ(CellText(4, c.iColumn), c.szCellAfter);
    if (c.iColumn == 1) {
      EXPECT_EQ(pDriver->Beeps().size(), nBeepsBefore + 1) << "the date message beeps first";
    }
    // The cell may still show the refused text, so the stored record is compared separately from
    // the screen.
    EXPECT_TRUE(SameRecord(ListRecords()[4], records[4])) << "nothing of the row was written";
    EXPECT_EQ(SavedBytes(), sOpened);
  }
}

TEST_F(RowEntryTest, TheBlankLineIsNotLeftForwardWithoutADate) {
  std::vector<Transaction> records = NumberedTransactions(3);
  OpenAccount(records);
  Key(Qt::Key_Down);
  // Each key raises its own message, so one is announced per round. The cursor must stay on the
  // blank line's date, or the next key would start from the wrong cell.
  for (Qt::Key key : {Qt::Key_Tab, Qt::Key_Return, Qt::Key_Down, Qt::Key_PageDown}) {
    ExpectMessage("Incorrect Date Format", DATE_MESSAGE);
    Key(key);
    EXPECT_EQ(FocusedCell(), Cell(3, 1)) << "key " << key;
  }
  Type("01/04/07");
  Key(Qt::Key_Tab);
  Type("Lunch");
  // Once the date is there, the row can be left without an amount, and it is saved with a charge
  // and a credit of zero.
  Key(Qt::Key_Down);
  EXPECT_EQ(FocusedCell(), Cell(4, 1));
  records.push_back(MakeTransaction("", "20070104", "Lunch", 0.0, 0.0));
  EXPECT_EQ(SavedBytes(), AccountFileBytes(header, records));
}

// One transaction holds a charge or a credit; with both filled the column
// the cursor leaves decides which one stays.
TEST_F(RowEntryTest, ChargeAndCreditBothFilledKeepTheOneTheCursorLeaves) {
  // Leaving the credit column keeps the credit; leaving the charge or the date column keeps the
  // charge. With 12.50 on file and 3 typed as a credit, the record ends with 0.0 and 3.0. The
  // amount that loses is set to zero in the record and its cell goes blank.
  const struct Case {
    const char* szName;
    double dCharge;
    double dCredit;
    int iClickColumn;  // -1: stay in the date cell
    const char* szType;
    Qt::Key leaveKey;
    double dChargeAfter;
    double dCreditAfter;
    const char* szChargeCell;
    const char* szCreditCell;
  } aCases[] = {
      {"credit typed beside a charge, left by Tab", 12.5, 0.0, 4, "3", Qt::Key_Tab, 0.0, 3.0, "", "3.00"},
      {"charge typed beside a credit, left by Tab", 0.0, 3.0, 3, "12.50", Qt::Key_Tab, 12.5, 0.0, "12.50",
       ""},
      {"credit typed beside a charge, left by Enter", 12.5, 0.0, 4, "3", Qt::Key_Return, 0.0, 3.0, "",
       "3.00"},
      {"both from the file, left by the date column", 12.5, 3.0, -1, "", Qt::Key_Tab, 12.5, 0.0, "12.50", ""},
      {"both emptied, the row still stores", 12.5, 0.0, 3, " ", Qt::Key_Tab, 0.0, 0.0, "", ""},
  };
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.szName);
    std::vector<Transaction> records = NumberedTransactions(4);
    // The split record is the last of five, so it sits in row 4 and has the cursor on its date
    // when the account opens. The case with column -1 relies on that.
    records.push_back(MakeTransaction("", "20070110", "Split", c.dCharge, c.dCredit));
    OpenAccount(records);
    if (c.iClickColumn >= 0) {
      Click(4, c.iClickColumn);
      Retype(c.szType);
    }
    Key(c.leaveKey);
    // Read after a single key: Tab keeps the cursor in the row, so the choice between the two
    // amounts must already be made when the cell is left, not when the row is.
    const Transaction stored = ListRecords()[4];
    EXPECT_EQ(stored.dCharge, c.dChargeAfter);
    EXPECT_EQ(stored.dCredit, c.dCreditAfter);
    EXPECT_EQ(CellText(4, 3), c.szChargeCell);
    EXPECT_EQ(CellText(4, 4), c.szCreditCell);
  }
}

}  // namespace
