// The register's commands as the user reaches them: the Edit menu's
// entries, the Alt+D accelerator and the scroll bar.
#include <string>
#include <utility>
#include <vector>

#include "common/ResourceIds.h"
#include "register/RegisterMessages.h"
#include "register/model/RegisterState.h"
#include "support/register/RegisterFixture.h"
#include "values/DateValue.h"

namespace {

using Cell = std::pair<int, int>;

// Sends menu commands, an accelerator and scroll codes to an open register, then reads back the
// focused cell and the rows. Each test opens its own numbered account, where record i is Item i
// with a charge of i + 1, and the cursor starts on the last one's date. Cells are {row, column},
// counted from 0.
class RegisterCommandsTest : public RegisterFixture {};

TEST_F(RegisterCommandsTest, AltDPutsTodayIntoTheDateCell) {
  OpenAccount(NumberedTransactions(3));
  Key(Qt::Key_Down);
  Key(Qt::Key_D, Qt::AltModifier);
  char szToday[DATE_KEY_SIZE];
  DateReader.GetTodayKey(szToday);
  EXPECT_EQ(CellText(3, 1), DateReader.DateKeyToText(szToday));
  EXPECT_EQ(FocusedCell(), Cell(3, 1));
}

TEST_F(RegisterCommandsTest, NewTransactionFromTheMenu) {
  OpenAccount(NumberedTransactions(10));
  Key(Qt::Key_Up);
  Key(Qt::Key_Up);
  // Two steps up from row 9 put the cursor on row 7. The blank line takes that row and shows the
  // balance above it, 1 + 2 + ... + 7 = 28.00.
  Command(CMD_NEW_TRANSACTION);
  EXPECT_EQ(FocusedCell(), Cell(7, 1));
  EXPECT_EQ(RowTexts(7), "|||||28.00");
  EXPECT_EQ(CellText(8, 2), "Item 7");
}

TEST_F(RegisterCommandsTest, DeleteTransactionAsksFirst) {
  const struct Case {
    int iAnswer;
    size_t nLeft;
    Cell focus;
    const char* szRow2;
  } aCases[] = {{IDYES, 4, {1, 1}, "Item 3"}, {IDNO, 5, {2, 1}, "Item 2"}};
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.iAnswer == IDYES ? "Yes" : "No");
    std::vector<Transaction> records = NumberedTransactions(5);
    OpenAccount(records);
    Key(Qt::Key_Up);
    Key(Qt::Key_Up);
    pDriver->ExpectBox(c.iAnswer, DELETE_TRANSACTION_CAPTION, "Are you sure?");
    Command(CMD_DELETE_TRANSACTION);
    EXPECT_EQ(ListRecords().size(), c.nLeft);
    EXPECT_EQ(FocusedCell(), c.focus);
    EXPECT_EQ(CellText(2, 2), c.szRow2);
    // After a Yes, Item 3 moves up into row 2; after a No, the file must still hold all five.
    if (c.iAnswer == IDYES) records.erase(records.begin() + 2);
    EXPECT_EQ(SavedBytes(), AccountFileBytes(header, records));
  }
}

TEST_F(RegisterCommandsTest, TheScrollBarActsLikeTheKeys) {
  OpenAccount(NumberedTransactions(40));
  // Each step starts where the last one left the list, so the order matters. A page is 18 records:
  // from 0 it reaches 18, but from 4 upwards it stops at 0.
  const struct Step {
    int iCode;
    int iFirstShownAfter;
    Cell focus;
  } aSteps[] = {
      {SB_PAGEUP, 4, {17, 1}},   {SB_LINEUP, 4, {16, 1}},   {SB_PAGEUP, 0, {0, 1}},
      {SB_PAGEDOWN, 18, {0, 1}}, {SB_LINEDOWN, 18, {1, 1}}, {SB_THUMBTRACK, 18, {1, 1}},
  };
  for (const Step& step : aSteps) {
    Scroll(step.iCode);
    EXPECT_EQ(iFirstShown, step.iFirstShownAfter) << "code " << step.iCode;
    EXPECT_EQ(FocusedCell(), step.focus) << "code " << step.iCode;
  }
}

}  // namespace
