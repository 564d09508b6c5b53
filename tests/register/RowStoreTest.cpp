// Storing a grid row into its Transaction: each field's check, what a
// refusal leaves behind, and which of a charge and a credit is kept.
#include <string>
#include <vector>

#include "register/ControlTable.h"
#include "register/EditingController.h"
#include "register/RegisterGrid.h"
#include "register/RegisterMessages.h"
#include "storage/AccountState.h"
#include "support/register/RegisterFixture.h"
#include "values/AmountText.h"

namespace {

// Types texts into the cells of a grid row, stores the row into its Transaction and checks the
// record, the cells and the error state that result. SetRow fills the cells, and StoreRow sets the
// columns and the last action from which the controller works out the column being left. That
// column decides which amount is kept when both are filled. Store writes mark, date, description
// and amounts in that order, so a refusal leaves the earlier fields changed and the later ones as
// they were.
const std::string LONG_TEXT(93, 'd');
// What remains of the 93 typed characters: the last four are dropped without a message, and the
// store still succeeds.
const std::string CUT_TEXT(89, 'd');

const char* const DATE_MESSAGE =
    "Enter a valid date in the following format MM/DD/YY (i.e. 12/31/04) or delete this transaction.";

// The five cells a user can type into, from left to right. The sixth cell, the balance, is
// computed and so is missing here.
struct RowTexts5 {
  const char* szMark;
  const char* szDate;
  const char* szDescription;
  const char* szCharge;
  const char* szCredit;
};

class RowStoreTest : public RegisterFixture {
 protected:
  // The texts a user would have typed, put straight into the row's cells.
  void SetRow(int iRow, const RowTexts5& texts) {
    // The order must match the column numbers 0 to 4, because the index is used as the column.
    // Controls are numbered six to a row, so the credit of row 2 is control 2 * 6 + 4 = 16.
    const char* asz[] = {texts.szMark, texts.szDate, texts.szDescription, texts.szCharge, texts.szCredit};
    for (int c = 0; c < 5; ++c) SetWindowTextA(ControlWindow(iRow * 6 + c), asz[c]);
  }
  // The row is left from iLeaving by a key (or, with bByKey false, by a click
  // while the row's column is iLeaving).
  int StoreRow(int iRow, int iLeaving, bool bByKey) {
    GridRow& row = TheRegisterGrid.Row(iRow);
    // A key has already moved the cursor on when the row is stored, so the column left is in
    // iPrevCol and iCol is one further. With a click iCol still holds the column being left.
    row.iPrevCol = iLeaving;
    row.iCol = bByKey ? iLeaving + 1 : iLeaving;
    TheEditingController.lastAction = bByKey ? CellAction{CELL_ACTION_KEY, 0, CELL_KEY_TAB, 0}
                                             : CellAction{CELL_ACTION_POSITION, CELL_PHASE_CLICK, 0, 0};
    // Store writes straight into the record in the list, so the row must be showing a transaction:
    // apRowNode[iRow] is dereferenced without a check.
    const int iResult = row.Store(*apRowNode[iRow]->pTransaction, TheEditingController.LeavingColumn(row));
    Pump();
    return iResult;
  }
};

TEST_F(RowStoreTest, EachFieldIsCheckedAndWritten) {
  const struct Case {
    const char* szName;
    RowTexts5 texts;
    int iLeaving;
    const char* szCaption;  // nullptr: stored
    const char* szMessage;
    Transaction expected;  // the Transaction afterwards
    // The cells can differ from both the typed text and the record. A refused X is blanked, "RX"
    // stays as typed although just R is stored, and when both amounts are filled the cell of the
    // dropped one is emptied. A refused amount stays in its cell for the user to correct.
    const char* szMarkCell;
    const char* szChargeCell;
    const char* szCreditCell;
  } aCases[] = {
      {"a plain charge",
       {"", "02/03/07", "Fuel", "1,250.00", ""},
       3,
       nullptr,
       nullptr,
       MakeTransaction("", "20070203", "Fuel", 1250.0, 0.0),
       "",
       "1,250.00",
       ""},
      {"a reconciled credit",
       {"R", "02/03/07", "Pay", "", "60"},
       4,
       nullptr,
       nullptr,
       MakeTransaction("R", "20070203", "Pay", 0.0, 60.0),
       "R",
       "",
       "60"},
      {"blanks read as an empty amount",
       {"", "02/03/07", "Note", "   ", ""},
       2,
       nullptr,
       nullptr,
       MakeTransaction("", "20070203", "Note", 0.0, 0.0),
       "",
       "   ",
       ""},
      {"a description is cut after 89 characters",
       {"", "02/03/07", LONG_TEXT.c_str(), "1", ""},
       2,
       nullptr,
       nullptr,
       MakeTransaction("", "20070203", CUT_TEXT.c_str(), 1.0, 0.0),
       "",
       "1",
       ""},
      {"X in the mark writes nothing",
       {"X", "02/03/07", "Fuel", "9", ""},
       0,
       MARK_ERROR_CAPTION,
       MARK_ERROR_MESSAGE,
       MakeTransaction("", "20070103", "Item 2", 3.0, 0.0),
       "",
       "9",
       ""},
      {"only the first letter of the mark counts",
       {"RX", "02/03/07", "Fuel", "9", ""},
       0,
       nullptr,
       nullptr,
       MakeTransaction("R", "20070203", "Fuel", 9.0, 0.0),
       "RX",
       "9",
       ""},
      {"R with an empty date keeps the R",
       {"R", "", "Fuel", "9", ""},
       1,
       "Incorrect Date Format",
       DATE_MESSAGE,
       MakeTransaction("R", "20070103", "Item 2", 3.0, 0.0),
       "R",
       "9",
       ""},
      {"an amount above the range after mark, date and description",
       {"", "02/03/07", "Fuel", "1000000", ""},
       3,
       AMOUNT_ERROR_CAPTION,
       CELL_AMOUNT_MESSAGE,
       MakeTransaction("", "20070203", "Fuel", 3.0, 0.0),
       "",
       "1000000",
       ""},
      {"a letter in the credit",
       {"", "02/03/07", "Fuel", "", "5x"},
       4,
       AMOUNT_ERROR_CAPTION,
       CELL_AMOUNT_MESSAGE,
       MakeTransaction("", "20070203", "Fuel", 3.0, 0.0),
       "",
       "",
       "5x"},
      {"both amounts, the credit being left",
       {"", "02/03/07", "Swap", "12.50", "3.00"},
       4,
       nullptr,
       nullptr,
       MakeTransaction("", "20070203", "Swap", 0.0, 3.0),
       "",
       "",
       "3.00"},
      {"both amounts, the charge being left",
       {"", "02/03/07", "Swap", "12.50", "3.00"},
       3,
       nullptr,
       nullptr,
       MakeTransaction("", "20070203", "Swap", 12.5, 0.0),
       "",
       "12.50",
       ""},
      {"both amounts, the description being left",
       {"", "02/03/07", "Swap", "12.50", "3.00"},
       2,
       nullptr,
       nullptr,
       MakeTransaction("", "20070203", "Swap", 12.5, 0.0),
       "",
       "12.50",
       ""},
  };
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.szName);
    // A fresh account for each case, since a store changes the record. Row 2 starts as "Item 2" of
    // 01/03/07 with a charge of 3.00, and those are the values a refused field must still have.
    OpenAccount(NumberedTransactions(3));
    SetRow(2, c.texts);
    // Announced before the store, because the message comes up while Store is running.
    if (c.szCaption != nullptr) ExpectMessage(c.szCaption, c.szMessage);
    const int iResult = StoreRow(2, c.iLeaving, true);
    EXPECT_EQ(iResult, c.szCaption == nullptr ? STORE_DONE : STORE_REFUSED);
    EXPECT_EQ(TheRegisterGrid.Row(2).TakeError(), c.szCaption == nullptr ? 0 : 1);
    // The date state also turns invalid when the mark or an amount is refused. The case with X in
    // the mark has a good date and still expects DATE_STATE_INVALID.
    EXPECT_EQ(TheRegisterGrid.Row(2).iDateState,
              c.szCaption == nullptr ? DATE_STATE_VALID : DATE_STATE_INVALID);
    EXPECT_TRUE(SameRecord(ListRecords()[2], c.expected));
    EXPECT_EQ(CellText(2, 0), c.szMarkCell);
    EXPECT_EQ(CellText(2, 3), c.szChargeCell);
    EXPECT_EQ(CellText(2, 4), c.szCreditCell);
  }
}

TEST_F(RowStoreTest, AClickDecidesByTheColumnTheCursorIsIn) {
  OpenAccount(NumberedTransactions(3));
  SetRow(2, {"", "02/03/07", "Swap", "12.50", "3.00"});
  // Column 4 is the credit, so 3.00 is kept and the charge of 12.50 is dropped, as when a key
  // leaves the same column.
  EXPECT_EQ(StoreRow(2, 4, false), STORE_DONE);
  EXPECT_TRUE(SameRecord(ListRecords()[2], MakeTransaction("", "20070203", "Swap", 0.0, 3.0)));
}

// A balance that cannot be shown refuses the row; the amount just stored
// stays, so the totals show the star form until it is corrected.
TEST_F(RowStoreTest, ABalanceBeyondTheDisplayRefusesTheRow) {
  const struct Case {
    const char* szName;
    const char* szMark;
    const char* szMessage;
  } aCases[] = {
      {"the ending balance", "", ENDING_OVERFLOW_MESSAGE},
      {"the opening balance", "R", OPENING_OVERFLOW_MESSAGE},
  };
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.szName);
    // View Current shows the open "Big" in row 0; typing R into it would
    // carry the opening balance past the display.
    OpenAccount({MakeTransaction("R", "20070101", "Carried", 9500000.0, 0.0),
                 MakeTransaction("", "20070102", "Big", 1.0, 0.0)},
                500000.0);
    // The reconciled line is hidden, so grid row 0 is list record 1. The record read back below
    // depends on this.
    ASSERT_EQ(CellText(0, 2), "Big");
    SetRow(0, {c.szMark, "01/02/07", "Big", "600000", "2"});
    // With either mark the sum is 9,500,000 + 600,000 = 10,100,000, beyond the 9,999,999.99 that
    // can be shown. The limit of 500,000 keeps the available credit at -9,600,000, which still
    // fits; otherwise its own overflow would replace the result tested here.
    ExpectMessage(DATA_ENTRY_ERROR_CAPTION, c.szMessage);
    // Leaving column 3 makes the charge the amount to keep, so it is the charge that is tried
    // against the balance.
    EXPECT_EQ(StoreRow(0, 3, true), STORE_REFUSED);
    EXPECT_EQ(TheRegisterGrid.Row(0).TakeError(), 1);
    const Transaction stored = ListRecords()[1];
    EXPECT_EQ(stored.dCharge, 600000.0) << "the amount just stored stays";
    EXPECT_EQ(stored.dCredit, 2.0) << "the other one gets its typed value back";
  }
}

TEST_F(RowStoreTest, CheckDateAndValidateDate) {
  const struct Case {
    const char* szDate;
    int iCheckState;
    // CheckDate sets bModified back to 0 for an empty date but leaves it alone for a wrong one.
    // The flag is set to 1 before the call so that the difference can be seen.
    bool bClearsModified;
    bool bMessage;
  } aCases[] = {
      {"01/31/07", DATE_STATE_VALID, false, false},
      {"1/1/7", DATE_STATE_VALID, false, false},
      {"02/29/07", DATE_STATE_INVALID, false, true},
      {"01/31/07 ", DATE_STATE_INVALID, false, true},
      {"", DATE_STATE_EMPTY, true, true},
  };
  for (const Case& c : aCases) {
    SCOPED_TRACE(std::string("date '") + c.szDate + "'");
    OpenAccount(NumberedTransactions(2));
    SetWindowTextA(ControlWindow(1 * 6 + 1), c.szDate);
    bModified = 1;
    TheRegisterGrid.Row(1).CheckDate();
    EXPECT_EQ(TheRegisterGrid.Row(1).iDateState, c.iCheckState);
    EXPECT_EQ(bModified, c.bClearsModified ? 0 : 1);
    EXPECT_EQ(CellText(1, 1), c.szDate) << "the check reads a copy";
    if (c.bMessage) ExpectMessage("Incorrect Date Format", DATE_MESSAGE);
    TheRegisterGrid.Row(1).ValidateDate();
    Pump();
    // CheckDate tells an empty date from an invalid one, while ValidateDate ends with both as
    // invalid and shows the same message for them.
    EXPECT_EQ(TheRegisterGrid.Row(1).iDateState, c.bMessage ? DATE_STATE_INVALID : DATE_STATE_VALID);
  }
}

TEST_F(RowStoreTest, IsEmptyLooksAtEverythingButTheDate) {
  const struct Case {
    // A description counts as soon as it holds a single blank. An amount is judged after
    // stripping, so " , " and "x" become empty, while "5x" still holds a 5 and "0" counts as an
    // entry.
    RowTexts5 texts;
    int bEmpty;
  } aCases[] = {
      {{"", "01/01/07", "", "", ""}, 1},
      {{"", "", "", " , ", ",,"}, 1},
      {{"", "", " ", "", ""}, 0},
      {{"R", "", "", "", ""}, 0},
      {{"", "", "", "0", ""}, 0},
      {{"", "", "", "", "5x"}, 0},
      // An amount cell is stripped to digits and the point as it is read.
      {{"", "", "", "", "x"}, 1},
  };
  // One account serves all cases, because IsEmpty stores nothing and SetRow overwrites all five
  // cells.
  OpenAccount(NumberedTransactions(1));
  for (const Case& c : aCases) {
    SetRow(0, c.texts);
    EXPECT_EQ(TheRegisterGrid.Row(0).IsEmpty(), c.bEmpty)
        << "description '" << c.texts.szDescription << "' charge '" << c.texts.szCharge << "' credit '"
        << c.texts.szCredit << "'";
  }
}

}  // namespace
