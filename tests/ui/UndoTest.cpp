// Undo and Redo through the keys and the Edit menu: every kind of committed
// change taken back and done again with the saved file compared byte for
// byte after each step, the menu naming the step, the row being typed kept,
// re-ordering by date, hidden lines, and the history of one account only.
#include <string>
#include <utility>
#include <vector>

#include "common/ProgramGlobals.h"
#include "common/ResourceIds.h"
#include "dialogs/DialogSpec.h"
#include "platform/gui/messages/MenuTable.h"
#include "register/GridLayout.h"
#include "register/RegisterMessages.h"
#include "register/model/CreditLimit.h"
#include "register/model/RegisterState.h"
#include "storage/UndoHistory.h"
#include "support/register/RegisterFixture.h"

namespace {

using Cell = std::pair<int, int>;

const MenuItem* FindEntry(const std::vector<MenuItem>& items, UINT uId) {
  for (const MenuItem& item : items) {
    if (!item.bSeparator && item.aChildren.empty() && item.uId == uId) return &item;
    if (const MenuItem* p = FindEntry(item.aChildren, uId)) return p;
  }
  return nullptr;
}

class UndoTest : public RegisterFixture {
 protected:
  // The entry as the menu shows it, "-" in front when it is greyed.
  std::string Entry(UINT uId) const {
    const MenuObject* pMenu = MenuTable::Find(GetMenu(hMainWnd));
    const MenuItem* pItem = pMenu != nullptr ? FindEntry(pMenu->aItems, uId) : nullptr;
    if (pItem == nullptr) return "(none)";
    const bool bEnabled = pItem->pAction != nullptr ? pItem->pAction->isEnabled() : !pItem->bGrayed;
    return (bEnabled ? "" : "-") + pItem->sText;
  }
  void UndoKey() { Key(Qt::Key_Z, Qt::ControlModifier); }
  void RedoKey() { Key(Qt::Key_Y, Qt::ControlModifier); }
};

TEST_F(UndoTest, EveryKindOfChangeGoesBackAndComesAgainByteForByte) {
  OpenAccount(NumberedTransactions(5));
  EXPECT_EQ(Entry(CMD_UNDO), "-&Undo\tCtrl+Z");
  EXPECT_EQ(Entry(CMD_REDO), "-&Redo\tCtrl+Y");
  std::vector<std::string> states = {SavedBytes()};
  std::vector<std::string> labels;

  // An amount typed over, left with Down.
  Click(2, COLUMN_CHARGE);
  Retype("99.50");
  Key(Qt::Key_Down);
  states.push_back(SavedBytes());
  labels.push_back("Typing");
  // The R mark.
  Click(1, COLUMN_MARK);
  Type("R");
  Key(Qt::Key_Down);
  states.push_back(SavedBytes());
  labels.push_back("Reconcile Mark");
  // New Transaction, filled in and left.
  Click(3, COLUMN_DATE);
  Command(CMD_NEW_TRANSACTION);
  Type("01/04/24");
  Key(Qt::Key_Tab);
  Type("Late receipt");
  Key(Qt::Key_Tab);
  Type("4.25");
  Key(Qt::Key_Up);
  states.push_back(SavedBytes());
  labels.push_back("New Transaction");
  // Delete Transaction.
  Click(0, COLUMN_DESCRIPTION);
  pDriver->ExpectBox(IDYES, DELETE_TRANSACTION_CAPTION, "Are you sure?");
  Command(CMD_DELETE_TRANSACTION);
  states.push_back(SavedBytes());
  labels.push_back("Delete Transaction");
  // Credit Limit.
  pDriver->NextDialog("Edit Credit Limit").SetText(IDC_ENTRY_FIELD, "7,500.00").Press(IDOK);
  Command(CMD_CREDIT_LIMIT);
  states.push_back(SavedBytes());
  labels.push_back("Credit Limit");
  for (std::size_t i = 1; i < states.size(); ++i) ASSERT_NE(states[i], states[i - 1]) << labels[i - 1];

  for (std::size_t i = states.size() - 1; i > 0; --i) {
    SCOPED_TRACE("undo " + labels[i - 1]);
    EXPECT_EQ(Entry(CMD_UNDO), "&Undo " + labels[i - 1] + "\tCtrl+Z");
    if (i % 2 == 0) {
      UndoKey();
    } else {
      Command(CMD_UNDO);
    }
    EXPECT_EQ(SavedBytes(), states[i - 1]);
    EXPECT_EQ(Entry(CMD_REDO), "&Redo " + labels[i - 1] + "\tCtrl+Y");
  }
  EXPECT_EQ(Entry(CMD_UNDO), "-&Undo\tCtrl+Z");
  EXPECT_EQ(TheCreditLimit.GetLimit(), 5000.0);
  for (std::size_t i = 1; i < states.size(); ++i) {
    SCOPED_TRACE("redo " + labels[i - 1]);
    if (i % 2 == 0) {
      Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    } else {
      RedoKey();
    }
    EXPECT_EQ(SavedBytes(), states[i]);
  }
  EXPECT_EQ(Entry(CMD_REDO), "-&Redo\tCtrl+Y");
  EXPECT_EQ(TheCreditLimit.GetLimit(), 7500.0);
}

// A row typed with an earlier date moves to its place; Undo takes it back
// and stands on the line that changed.
TEST_F(UndoTest, UndoAcrossAReorderingByDate) {
  OpenAccount(NumberedTransactions(8));
  const std::string sBefore = SavedBytes();
  Click(6, COLUMN_DATE);
  Retype("12/31/06");
  Key(Qt::Key_Down);
  ASSERT_NE(SavedBytes(), sBefore);
  UndoKey();
  EXPECT_EQ(SavedBytes(), sBefore);
  EXPECT_EQ(FocusedCell().second, COLUMN_DATE);
  EXPECT_EQ(CellText(FocusedCell().first, COLUMN_DESCRIPTION), "Item 6");
  RedoKey();
  EXPECT_EQ(CellText(FocusedCell().first, COLUMN_DATE), "12/31/06");
}

// Ctrl+Z in a cell that holds uncommitted typing: the typing is stored and
// saved as a step of its own, then that step is taken back; nothing typed
// is lost (Redo brings it back).
TEST_F(UndoTest, TheRowBeingTypedIsCommittedFirstAndUndoneAsItsOwnStep) {
  OpenAccount(NumberedTransactions(4));
  const std::string sBefore = SavedBytes();
  Click(1, COLUMN_DESCRIPTION);
  Retype("Typed, not left");
  UndoKey();
  EXPECT_EQ(SavedBytes(), sBefore);
  EXPECT_EQ(CellText(1, COLUMN_DESCRIPTION), "Item 1");
  EXPECT_EQ(Entry(CMD_REDO), "&Redo Typing\tCtrl+Y");
  RedoKey();
  EXPECT_EQ(CellText(1, COLUMN_DESCRIPTION), "Typed, not left");
  EXPECT_EQ(SavedRecords()[1].szDescription, std::string("Typed, not left"));
}

// Undoing a change to a line that View Current hides shows View All with the
// cursor on that line.
TEST_F(UndoTest, ALineHiddenByTheViewIsShownWhenItsChangeIsUndone) {
  std::vector<Transaction> records = NumberedTransactions(6);
  OpenAccount(records);
  Click(0, COLUMN_MARK);
  Type("R");
  Key(Qt::Key_Down);
  ASSERT_EQ(CellText(0, COLUMN_DESCRIPTION), "Item 1") << "the reconciled line left View Current";
  Command(CMD_UNDO);
  EXPECT_EQ(bViewCurrent, 1) << "an open line again: View Current shows it";
  EXPECT_EQ(CellText(FocusedCell().first, COLUMN_DESCRIPTION), "Item 0");
  Command(CMD_REDO);
  EXPECT_EQ(bViewCurrent, 0) << "the line is reconciled and View Current would hide it";
  EXPECT_EQ(CellText(FocusedCell().first, COLUMN_DESCRIPTION), "Item 0");
  EXPECT_EQ(CellText(FocusedCell().first, COLUMN_MARK), "R");
}

TEST_F(UndoTest, TheHistoryBelongsToTheAccountOpened) {
  OpenAccount(NumberedTransactions(3));
  Click(1, COLUMN_CHARGE);
  Retype("12.00");
  Key(Qt::Key_Down);
  EXPECT_EQ(Entry(CMD_UNDO), "&Undo Typing\tCtrl+Z");
  OpenAccount(NumberedTransactions(2));  // another account
  EXPECT_EQ(Entry(CMD_UNDO), "-&Undo\tCtrl+Z");
  const std::string sBytes = SavedBytes();
  UndoKey();
  EXPECT_EQ(SavedBytes(), sBytes);
}

}  // namespace
