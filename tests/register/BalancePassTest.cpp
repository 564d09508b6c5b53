// Within one action the register skips a balance pass when nothing it reads
// has changed; every change must still be seen by the next pass.
#include <vector>

#include "common/ResourceIds.h"
#include "register/BalancePass.h"
#include "register/ControlTable.h"
#include "register/RegisterGrid.h"
#include "register/model/Balances.h"
#include "register/model/CreditLimit.h"
#include "register/model/DateOrdering.h"
#include "support/register/RegisterFixture.h"

namespace {

class BalancePassTest : public RegisterFixture {
 protected:
  // Every node's balance and the totals as the pass left them.
  std::vector<double> Snapshot() const {
    std::vector<double> a;
    for (TransactionNode* p = TheTransactionList.pHead; p != nullptr; p = p->pNext) a.push_back(p->dBalance);
    a.push_back(dOpeningBalance);
    a.push_back(dNewBalance);
    a.push_back(iShownCount);
    return a;
  }
  // What a pass from scratch gives for the list as it is now.
  std::vector<double> Fresh() {
    RecomputeBalances();
    return Snapshot();
  }
};

TEST_F(BalancePassTest, EveryChangeWithinAnActionIsSeen) {
  // What the register itself writes: a row stored with a new mark or new
  // amounts, an amount cell left with a new amount, a transaction removed,
  // a transaction moved by the ordering.
  enum Change { MARK, CHARGE, CREDIT, AMOUNT_CELL, UNLINK, ORDER };
  for (Change change : {MARK, CHARGE, CREDIT, AMOUNT_CELL, UNLINK, ORDER}) {
    SCOPED_TRACE(static_cast<int>(change));
    OpenAccount(NumberedTransactions(6));
    BalancePass::Scope scope;
    BalancePass::Run();
    const std::vector<double> aBefore = Snapshot();
    TransactionNode* pNode = apRowNode[2];
    GridRow& row = TheRegisterGrid.Row(2);
    switch (change) {
      case MARK:
        SetWindowTextA(ControlWindow(CellIndexOf(2, COLUMN_MARK)), "R");
        EXPECT_EQ(row.Store(*pNode->pTransaction, COLUMN_MARK), STORE_DONE);
        break;
      case CHARGE:
        SetWindowTextA(ControlWindow(CellIndexOf(2, COLUMN_CHARGE)), "40.00");
        EXPECT_EQ(row.Store(*pNode->pTransaction, COLUMN_CHARGE), STORE_DONE);
        break;
      case CREDIT:
        SetWindowTextA(ControlWindow(CellIndexOf(2, COLUMN_CHARGE)), "");
        SetWindowTextA(ControlWindow(CellIndexOf(2, COLUMN_CREDIT)), "1.50");
        EXPECT_EQ(row.Store(*pNode->pTransaction, COLUMN_CREDIT), STORE_DONE);
        break;
      case AMOUNT_CELL:
        SetWindowTextA(ControlWindow(CellIndexOf(2, COLUMN_CHARGE)), "41.25");
        row.iCol = COLUMN_CHARGE;
        EXPECT_EQ(
            row.HandleAction(CellAction{CELL_ACTION_KEY, 0, CELL_KEY_TAB, CellIndexOf(2, COLUMN_CHARGE)}),
            ROW_MOVE_NEXT_CELL);
        break;
      case UNLINK:
        TheRegisterGrid.UnlinkNode(pNode);
        break;
      case ORDER:
        // The row's transaction dated after all others is carried to the tail.
        pNode->pTransaction->iYear = 2008;
        iCurRow = 2;
        SortList();
        break;
    }
    BalancePass::Run();
    const std::vector<double> aAfterRun = Snapshot();
    EXPECT_EQ(aAfterRun, Fresh());
    EXPECT_NE(aAfterRun, aBefore);
  }
}

TEST_F(BalancePassTest, OutsideAnActionEveryCallIsAPass) {
  OpenAccount(NumberedTransactions(3));
  BalancePass::Run();
  TheTransactionList.pTail->pTransaction->dCharge = 100.0;  // written by someone the register does not see
  BalancePass::Run();
  EXPECT_EQ(dNewBalance, 103.0);
}

// Between two actions only a pass run by other code, or a change of the
// list's ends, the view or the limit, can have changed what the pass reads;
// each of them makes the next action run it again.
TEST_F(BalancePassTest, BetweenActionsAnythingThatMayHaveChangedIsNoticed) {
  enum Between { NOTHING, OTHER_PASS, VIEW, LIMIT, APPEND };
  const struct Case {
    const char* szName;
    Between between;
    bool bRunsAgain;
  } aCases[] = {
      {"nothing happened", NOTHING, false},
      {"other code ran a pass", OTHER_PASS, true},
      {"the view changed", VIEW, true},
      {"the credit limit changed", LIMIT, true},
      {"a transaction was appended", APPEND, true},
  };
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.szName);
    OpenAccount(NumberedTransactions(3));
    {
      BalancePass::Scope scope;
      BalancePass::Run();
    }
    switch (c.between) {
      case NOTHING:
        break;
      case OTHER_PASS:
        TheTransactionList.pTail->pTransaction->dCharge = 100.0;
        RecomputeBalances();
        break;
      case VIEW:
        bViewCurrent = 0;
        break;
      case LIMIT:
        TheCreditLimit.SetLimit(1.0);
        break;
      case APPEND:
        TheTransactionList.AppendTransaction()->pTransaction->dCharge = 7.0;
        break;
    }
    const unsigned long iPassesBefore = iBalancePassCount;
    BalancePass::Scope scope;
    BalancePass::Run();
    EXPECT_EQ(iBalancePassCount - iPassesBefore, c.bRunsAgain ? 1u : 0u);
    const std::vector<double> aAfterRun = Snapshot();
    EXPECT_EQ(aAfterRun, Fresh());
  }
}

TEST_F(BalancePassTest, ATabThatChangesNothingRunsNoPass) {
  OpenAccount(NumberedTransactions(5));
  Key(Qt::Key_Tab);
  const unsigned long iPassesBefore = iBalancePassCount;
  Key(Qt::Key_Tab);
  Key(Qt::Key_Tab);
  EXPECT_EQ(iBalancePassCount, iPassesBefore);
  EXPECT_EQ(FocusedCell(), std::make_pair(4, 4));
}

// How many passes a user's action costs: none for a move or a date format
// that changes nothing the balances read, one for a view change (the check
// before the command shares it), one from the changed transaction on for a
// Tab out of a new amount; and the balances are then those of a whole pass.
TEST_F(BalancePassTest, EachActionRunsOnePassAtMost) {
  OpenAccount(NumberedTransactions(60));
  enum Action { PAGE_UP, PAGE_DOWN, DATE_FORMAT, VIEW_ALL_COMMAND, VIEW_CURRENT_COMMAND, CHARGE_AND_TAB };
  const struct Step {
    const char* szName;
    Action action;
    unsigned long iPasses;
  } aSteps[] = {
      {"Page Up", PAGE_UP, 0},
      {"Page Down", PAGE_DOWN, 0},
      {"a date format", DATE_FORMAT, 0},
      {"View All", VIEW_ALL_COMMAND, 1},
      {"View Current", VIEW_CURRENT_COMMAND, 1},
      {"a new charge and Tab", CHARGE_AND_TAB, 1},
  };
  for (const Step& step : aSteps) {
    SCOPED_TRACE(step.szName);
    if (step.action == CHARGE_AND_TAB) {
      TheRegisterGrid.SetFocusCell(iLastFilledRow, COLUMN_CHARGE);
      Retype("12.75");
    }
    const unsigned long iBefore = iBalancePassCount;
    switch (step.action) {
      case PAGE_UP:
        Key(Qt::Key_PageUp);
        break;
      case PAGE_DOWN:
        Key(Qt::Key_PageDown);
        break;
      case DATE_FORMAT:
        Command(CMD_DATE_FORMAT_FIRST + 1);
        break;
      case VIEW_ALL_COMMAND:
        Command(CMD_VIEW_ALL);
        break;
      case VIEW_CURRENT_COMMAND:
        Command(CMD_VIEW_CURRENT);
        break;
      case CHARGE_AND_TAB:
        Key(Qt::Key_Tab);
        break;
    }
    EXPECT_EQ(iBalancePassCount - iBefore, step.iPasses);
  }
  // (A pass from outside the register counts as news to it: this one comes
  // last.)
  const std::vector<double> aAfter = Snapshot();
  EXPECT_EQ(aAfter, Fresh());
}

}  // namespace
