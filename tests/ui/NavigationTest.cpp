// Moving through the register: the blank last line, paging, the thumb,
// reconciling in View Current, and the mouse.
#include <string>
#include <utility>
#include <vector>

#include "register/RegisterGrid.h"
#include "register/model/RegisterState.h"
#include "support/register/RegisterFixture.h"

namespace {

using Cell = std::pair<int, int>;

// The tests that provoke a refused date pass this same text to ExpectMessage, so a change in the
// wording is made here once.
const char* const DATE_MESSAGE =
    "Enter a valid date in the following format MM/DD/YY (i.e. 12/31/04) or delete this transaction.";

// The tests share a layout. Row r shows transaction iFirstShown + r, row 18 is the last grid row,
// and row 19 holds totals. Item n carries a charge of n + 1, so five transactions total 15.00 and
// nineteen total 190.00. Column 1 is the date, where the cursor stands when an account opens.
class NavigationTest : public RegisterFixture {};

TEST_F(NavigationTest, DownPastTheLastTransactionAddsABlankLineAndUpDropsIt) {
  const std::vector<Transaction> records = NumberedTransactions(19);
  OpenAccount(records);
  const std::string sOpened = SavedBytes();
  EXPECT_EQ(iFirstShown, 1);
  EXPECT_EQ(FocusedCell(), Cell(17, 1)) << "a long account opens on its last transaction in row 17";
  EXPECT_EQ(RowTexts(18), "|||||");

  // The last transaction is at index 18, shown in row 17 because the grid starts at 1. Down
  // therefore needs no scrolling: the blank line takes row 18, carries the balance on, and counts
  // as a twentieth record in the list.
  Key(Qt::Key_Down);
  EXPECT_EQ(FocusedCell(), Cell(18, 1));
  EXPECT_EQ(RowTexts(18), "|||||190.00");
  EXPECT_EQ(ListRecords().size(), 20u);
  EXPECT_EQ(ScrollRange(), std::make_pair(0, 19));

  // The blank line has no date, so Down is refused. The message is announced before the key that
  // brings it up.
  ExpectMessage("Incorrect Date Format", DATE_MESSAGE);
  Key(Qt::Key_Down);
  EXPECT_EQ(FocusedCell(), Cell(18, 1));

  // Up takes the other way out: the untouched line is discarded without a date check, and the list
  // and scroll range shrink back to nineteen.
  Key(Qt::Key_Up);
  EXPECT_EQ(FocusedCell(), Cell(17, 1));
  EXPECT_EQ(RowTexts(18), "|||||");
  EXPECT_EQ(ListRecords().size(), 19u);
  EXPECT_EQ(ScrollRange(), std::make_pair(0, 18));
  EXPECT_EQ(SavedBytes(), sOpened) << "the blank line never reached the file";
}

TEST_F(NavigationTest, DownInTheLastGridRowScrollsAndKeepsABlankLineBelow) {
  std::vector<Transaction> records = NumberedTransactions(19);
  OpenAccount(records);
  Key(Qt::Key_Down);
  Type("02/01/07");
  Key(Qt::Key_Tab);
  Type("Books");
  // The cursor is already in row 18, so the new blank line needs a scroll: iFirstShown goes from 1
  // to 2, Books (index 19) rises to row 17, and the blank line takes row 18.
  Key(Qt::Key_Down);
  EXPECT_EQ(FocusedCell(), Cell(18, 1));
  EXPECT_EQ(iFirstShown, 2) << "the grid moved up by one line";
  EXPECT_EQ(CellText(0, 2), "Item 2");
  EXPECT_EQ(RowTexts(17), "|02/01/07|Books|||190.00");
  EXPECT_EQ(RowTexts(18), "|||||190.00");
  // Books is expected with both amounts zero, which is why the balance above stays at 190.00. The
  // blank line below it is in the list but not in the saved bytes.
  records.push_back(MakeTransaction("", "20070201", "Books", 0.0, 0.0));
  EXPECT_EQ(SavedBytes(), AccountFileBytes(header, records));
}

TEST_F(NavigationTest, UpInRowZeroScrollsByOneLineOrBeeps) {
  OpenAccount(NumberedTransactions(23));
  ASSERT_EQ(iFirstShown, 5);
  // Seventeen moves bring the cursor from row 17 to row 0 with the grid still at 5; the next Up
  // has no row left and must scroll.
  for (int i = 0; i < 17; ++i) Key(Qt::Key_Up);
  EXPECT_EQ(FocusedCell(), Cell(0, 1));
  EXPECT_EQ(CellText(0, 2), "Item 5");
  Key(Qt::Key_Up);
  EXPECT_EQ(iFirstShown, 4);
  EXPECT_EQ(CellText(0, 2), "Item 4");
  EXPECT_EQ(FocusedCell(), Cell(0, 1));
  EXPECT_EQ(ScrollPos(), 4);

  // From 4 there is less than a page above, so the grid stops at 0 instead of moving a full 18
  // lines.
  Key(Qt::Key_PageUp);
  ASSERT_EQ(iFirstShown, 0);
  const size_t nBeeps = pDriver->Beeps().size();
  Key(Qt::Key_Up);
  EXPECT_EQ(pDriver->Beeps().size(), nBeeps + 1) << "nothing above the first transaction";
  EXPECT_EQ(CellText(0, 2), "Item 0");
  EXPECT_EQ(FocusedCell(), Cell(0, 1));
}

TEST_F(NavigationTest, PageUpAndPageDownMoveByEighteenLines) {
  OpenAccount(NumberedTransactions(40));
  const std::string sOpened = SavedBytes();
  ASSERT_EQ(iFirstShown, 22);
  ASSERT_EQ(FocusedCell(), Cell(17, 1));
  // Each step starts from the state the one before it left, so the order matters. The scroll
  // position is the first shown line plus the cursor's row: 4 + 17 = 21. A page up cut short at
  // the top puts the cursor in row 0, while one that lands on 0 exactly (18 - 18) keeps row 3.
  // With no further page below 36, PageDown moves the cursor to the last transaction, 39 - 36 =
  // row 3.
  const struct Step {
    Qt::Key key;
    int iFirstShownAfter;
    Cell focus;
    const char* szRow0;
    int iScrollPos;
    bool bBeep;
  } aSteps[] = {
      {Qt::Key_PageUp, 4, {17, 1}, "Item 4", 21, false},
      {Qt::Key_PageUp, 0, {0, 1}, "Item 0", 0, false},
      {Qt::Key_PageUp, 0, {0, 1}, "Item 0", 0, true},
      {Qt::Key_PageDown, 18, {0, 1}, "Item 18", 18, false},
      {Qt::Key_PageDown, 36, {0, 1}, "Item 36", 36, false},
      {Qt::Key_PageDown, 36, {3, 1}, "Item 36", 39, false},
      {Qt::Key_PageUp, 18, {3, 1}, "Item 18", 21, false},
      {Qt::Key_PageUp, 0, {3, 1}, "Item 0", 3, false},
  };
  int iStep = 0;
  for (const Step& step : aSteps) {
    SCOPED_TRACE("step " + std::to_string(iStep++));
    const size_t nBeeps = pDriver->Beeps().size();
    Key(step.key);
    EXPECT_EQ(iFirstShown, step.iFirstShownAfter);
    EXPECT_EQ(FocusedCell(), step.focus);
    EXPECT_EQ(CellText(0, 2), step.szRow0);
    EXPECT_EQ(ScrollPos(), step.iScrollPos);
    EXPECT_EQ(pDriver->Beeps().size(), nBeeps + (step.bBeep ? 1 : 0));
  }
  EXPECT_EQ(SavedBytes(), sOpened) << "moving without editing saves nothing";
}

TEST_F(NavigationTest, TheThumbRepositionsTheGrid) {
  OpenAccount(NumberedTransactions(40));
  // The dropped position becomes the top line even when too few transactions follow to fill the
  // grid: 30 to 39 take rows 0 to 9 and the rest stay empty.
  Thumb(30);
  EXPECT_EQ(iFirstShown, 30);
  EXPECT_EQ(CellText(0, 2), "Item 30");
  EXPECT_EQ(CellText(9, 2), "Item 39");
  EXPECT_EQ(RowTexts(10), "|||||");
  EXPECT_EQ(FocusedCell(), Cell(0, 1));
  EXPECT_EQ(ScrollPos(), 30);
}

TEST_F(NavigationTest, TheThumbOnAShortAccountOnlyMovesTheCursor) {
  OpenAccount(NumberedTransactions(10));
  // Ten transactions fit in the grid, so position 3 selects row 3 and nothing scrolls.
  Thumb(3);
  EXPECT_EQ(iFirstShown, 0);
  EXPECT_EQ(CellText(0, 2), "Item 0");
  EXPECT_EQ(FocusedCell(), Cell(3, 1));
  EXPECT_EQ(ScrollPos(), 3);
}

// A bar of more positions than a message's 16 bits hold: the thumb lands
// on the transaction it was let go at, in View Current counted among the
// shown ones, and at the bottom on the last.
TEST_F(NavigationTest, TheThumbReachesEveryTransactionOfALongAccount) {
  // The marked records are left out of View Current, leaving 70000 positions, 0 to 69999. Position
  // p then shows Item 10000 + p.
  constexpr int RECONCILED = 10000;
  constexpr int COUNT = 80000;
  std::vector<Transaction> records = NumberedTransactions(COUNT);
  for (int i = 0; i < COUNT; ++i) {
    records[i].dCharge = 1.0;
    if (i < RECONCILED) records[i].szMark[0] = 'R';
  }
  OpenAccount(records);
  ASSERT_EQ(ScrollRange(), std::make_pair(0, COUNT - RECONCILED - 1));
  // The drops go back and forth so that the grid must move both ways. 1.0 has to stay last,
  // because the check after the loop reads the grid it leaves behind.
  for (double dFraction : {0.5, 0.2, 0.97, 0.75, 1.0}) {
    SCOPED_TRACE(dFraction);
    const int iDropped = DragThumb(dFraction);
    // 32767 is the largest signed 16-bit value, so these drops would come out wrong if the
    // position were cut to that size.
    if (dFraction >= 0.5) {
      EXPECT_GT(iDropped, 32767);
    }
    if (dFraction == 1.0) {
      EXPECT_EQ(iDropped, COUNT - RECONCILED - 1);
    }
    EXPECT_EQ(iFirstShown, iDropped);
    EXPECT_EQ(CellText(0, 2), "Item " + std::to_string(RECONCILED + iDropped));
    EXPECT_EQ(ScrollPos(), iDropped);
    EXPECT_EQ(FocusedCell(), Cell(0, 1));
  }
  EXPECT_EQ(RowTexts(1), "|||||") << "the last transaction alone, as on a short account";
}

TEST_F(NavigationTest, TheThumbWaitsForAValidDate) {
  OpenAccount(NumberedTransactions(40));
  Retype("13/01/07");
  ExpectMessage("Incorrect Date Format", DATE_MESSAGE);
  // Had the move gone through, the grid would start at 3. The rejected month 13 holds both grid
  // and cursor where they were.
  Thumb(3);
  EXPECT_EQ(iFirstShown, 22);
  EXPECT_EQ(FocusedCell(), Cell(17, 1));
}

TEST_F(NavigationTest, ReconcilingInViewCurrentTakesTheTransactionOutOfTheView) {
  std::vector<Transaction> records = NumberedTransactions(5);
  OpenAccount(records);
  Key(Qt::Key_Up);
  Key(Qt::Key_Up);
  Click(2, 0);
  ASSERT_EQ(FocusedCell(), Cell(2, 0));
  Type("r");
  EXPECT_EQ(CellText(2, 0), "R") << "the mark cell takes capitals";
  // Leaving the row is what removes Item 2 from the view. Item 3 slides up into row 2, so the
  // cursor keeps its row number yet stands on the next transaction.
  Key(Qt::Key_Down);
  EXPECT_EQ(FocusedCell(), Cell(2, 0)) << "the next open transaction moved into the row";
  EXPECT_EQ(CellText(2, 2), "Item 3");
  // The running balance still counts the reconciled 3.00: Item 4 shows 15.00, not 12.00.
  EXPECT_EQ(RowTexts(3), "|01/05/07|Item 4|5.00||15.00");
  EXPECT_EQ(RowTexts(4), "|||||");
  EXPECT_EQ(TotalText(1144), "3.00");
  EXPECT_EQ(TotalText(1145), "15.00");
  EXPECT_EQ(ScrollRange(), std::make_pair(0, 3));
  // In the file the transaction keeps its place, and the mark alone changes.
  records[2].szMark[0] = 'R';
  EXPECT_EQ(SavedBytes(), AccountFileBytes(header, records));
}

TEST_F(NavigationTest, ADateMovedLaterPutsTheTransactionInItsPlace) {
  std::vector<Transaction> records = NumberedTransactions(5);
  OpenAccount(records);
  for (int i = 0; i < 3; ++i) Key(Qt::Key_Up);
  ASSERT_EQ(FocusedCell(), Cell(1, 1));
  Retype("01/20/07");
  Key(Qt::Key_Down);
  // The cursor goes down by row, not by transaction: once Item 1 has moved to the end, row 2 holds
  // Item 3.
  EXPECT_EQ(FocusedCell(), Cell(2, 1));
  const char* aszOrder[] = {"Item 0", "Item 2", "Item 3", "Item 4", "Item 1"};
  for (int r = 0; r < 5; ++r) EXPECT_EQ(CellText(r, 2), aszOrder[r]) << "row " << r;
  EXPECT_EQ(CellText(4, 1), "01/20/07");
  // The balance is recomputed in the new order: 1 + 3 + 4 + 5 + 2.
  EXPECT_EQ(CellText(4, 5), "15.00");
  Transaction moved = MakeTransaction("", "20070120", "Item 1", 2.0, 0.0);
  EXPECT_EQ(SavedBytes(), AccountFileBytes(header, {records[0], records[2], records[3], records[4], moved}));
}

// What a left click does depends on where it lands.
TEST_F(NavigationTest, ClicksOnCells) {
  const struct Case {
    const char* szName;
    Cell click;
    Cell focus;
    size_t nTransactions;
  } aCases[] = {
      {"another cell of the row", {4, 2}, {4, 2}, 5},
      {"another row", {1, 3}, {1, 3}, 5},
      {"the first empty row appends the blank line", {5, 2}, {5, 1}, 6},
      {"a row further down lands on the last transaction", {10, 2}, {4, 1}, 5},
      {"the balance column does nothing", {2, 5}, {4, 1}, 5},
      {"a totals box does nothing", {19, 1}, {4, 1}, 5},
  };
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.szName);
    // The account is opened afresh for each case, so every click starts from the date cell of row
    // 4 and a blank line does not carry over.
    OpenAccount(NumberedTransactions(5));
    const std::string sOpened = SavedBytes();
    Click(c.click.first, c.click.second);
    EXPECT_EQ(FocusedCell(), c.focus);
    EXPECT_EQ(ListRecords().size(), c.nTransactions);
    const auto [iRow, iColumn] = FocusedCell();
    // EM_GETSEL packs the start of the selection in the low word and its end in the high word. On
    // the blank line both are 0, which matches the empty text.
    const LRESULT sel = SendMessageA(GetFocus(), EM_GETSEL, 0, 0);
    const std::string sText = CellText(iRow, iColumn);
    EXPECT_EQ(LOWORD(sel), 0);
    EXPECT_EQ(HIWORD(sel), sText.size()) << "the whole text '" << sText << "' is selected";
    if (iColumn == 3) {
      EXPECT_EQ(sText, "2.00") << "an amount cell shows its bare number";
    }
    EXPECT_EQ(SavedBytes(), sOpened);
  }
}

// Leaving an edited row for the first empty row, or taking it out of View
// Current, still puts the edited transaction at its place in date order.
TEST_F(NavigationTest, AnEditedDateIsOrderedHoweverTheRowIsLeft) {
  enum Leave { CLICK_FIRST_EMPTY_ROW, RECONCILE_AND_DOWN };
  const struct Case {
    const char* szName;
    Leave leave;
    int iRow;
    const char* szDate;
    Transaction moved;
    std::vector<int> aOrder;  // the other transactions around it, -1 for the moved one
  } aCases[] = {
      {"a click on the first empty row",
       CLICK_FIRST_EMPTY_ROW,
       1,
       "01/20/07",
       MakeTransaction("", "20070120", "Item 1", 2.0, 0.0),
       {0, 2, 3, 4, -1}},
      {"reconciled and left with Down in View Current",
       RECONCILE_AND_DOWN,
       3,
       "12/20/06",
       MakeTransaction("R", "20061220", "Item 3", 4.0, 0.0),
       {-1, 0, 1, 2, 4}},
  };
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.szName);
    std::vector<Transaction> records = NumberedTransactions(5);
    OpenAccount(records);
    // The account opens in row 4, so reaching row 1 takes three moves and row 3 takes one.
    for (int i = 0; i < 4 - c.iRow; ++i) Key(Qt::Key_Up);
    ASSERT_EQ(FocusedCell(), Cell(c.iRow, 1));
    Retype(c.szDate);
    if (c.leave == CLICK_FIRST_EMPTY_ROW) {
      Click(5, 2);
    } else {
      // The click stays in the edited row, so the new date and the mark are both settled when Down
      // leaves it.
      Click(c.iRow, 0);
      Type("r");
      Key(Qt::Key_Down);
    }
    std::vector<Transaction> expected;
    // The indexes refer to the order before the edit, and -1 puts in the edited transaction.
    for (int i : c.aOrder) expected.push_back(i < 0 ? c.moved : records[i]);
    EXPECT_EQ(SavedBytes(), AccountFileBytes(header, expected));
  }
}

TEST_F(NavigationTest, AClickOnAnotherRowSavesTheEditedRow) {
  std::vector<Transaction> records = NumberedTransactions(5);
  OpenAccount(records);
  Key(Qt::Key_Tab);
  Retype("Tea");
  // The click both leaves the edited row, which saves it, and moves the cursor.
  Click(1, 3);
  EXPECT_EQ(FocusedCell(), Cell(1, 3));
  // The description field is written whole: no byte of "Item 4" stays.
  records[4] = MakeTransaction("", "20070105", "Tea", 5.0, 0.0);
  EXPECT_EQ(SavedBytes(), AccountFileBytes(header, records));
}

TEST_F(NavigationTest, AClickOnTheCurrentCellPlacesTheCaret) {
  OpenAccount(NumberedTransactions(5));
  Key(Qt::Key_Tab);
  ASSERT_EQ(FocusedCell(), Cell(4, 2));
  // Entering a cell selects its whole text, but a click in the cell that already has the focus
  // must not select it again.
  Click(4, 2);
  EXPECT_EQ(FocusedCell(), Cell(4, 2));
  const LRESULT sel = SendMessageA(GetFocus(), EM_GETSEL, 0, 0);
  EXPECT_EQ(LOWORD(sel), HIWORD(sel)) << "the control placed its caret: nothing selected";
}

TEST_F(NavigationTest, AClickElsewhereWaitsForAValidDate) {
  OpenAccount(NumberedTransactions(5));
  Retype("02/30/07");
  // The three clicks aim at the same row, another row and the first empty row. A bad date blocks
  // even a move within its own row, and the message comes up again for each click.
  for (Cell click : {Cell{4, 2}, Cell{1, 2}, Cell{5, 2}}) {
    ExpectMessage("Incorrect Date Format", DATE_MESSAGE);
    Click(click.first, click.second);
    EXPECT_EQ(FocusedCell(), Cell(4, 1));
  }
  // The refused click on row 5 appended no blank line.
  EXPECT_EQ(ListRecords().size(), 5u);
}

}  // namespace
