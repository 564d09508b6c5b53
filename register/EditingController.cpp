// The editing controller's entry and its handling of clicks and thumb moves.
#include "register/EditingController.h"

#include "platform/Platform.h"
#include "register/BalancePass.h"
#include "register/RegisterGrid.h"
#include "register/RowChecks.h"
#include "register/model/Balances.h"
#include "storage/AccountState.h"

EditingController Editor;

int ProcessCellAction(const CellAction& action) { return Editor.ProcessCellAction(action); }

int EditingController::ProcessCellAction(const CellAction& actionIn) {
  BalancePass::Scope scope;
  CellAction action = actionIn;
  lastAction = action;
  if (action.iKind == CELL_ACTION_INSERT_DATE) {
    Grid.CurrentRow().InsertDate();
    return 0;
  }
  Grid.iResult = 1;
  bAtTail = Grid.CurrentRowIsAtTail();

  if (action.iKind == CELL_ACTION_POSITION &&
      (action.iPhase == CELL_PHASE_CLICK || action.iPhase == CELL_PHASE_THUMB)) {
    bool bGoOnAsKey = false;
    const int iAnswer = PositionPath(action, bGoOnAsKey);
    if (!bGoOnAsKey) return iAnswer;
    lastAction = action;
  }

  const int iAnswer = KeyPath(action);
  if (iAnswer != REACHED_END) return iAnswer;
  Grid.UpdateScrollRange();
  Grid.UpdateScrollPos();
  return Grid.iResult;
}

void EditingController::Refocus() { Grid.SetFocusCell(-1, -1); }

bool EditingController::StoreCurrentRow() {
  TransactionNode* pNode = Grid.CurrentNode();
  if (pNode == nullptr) {
    // A row without a transaction has nothing to store into: the cursor
    // stays in the cell it was in before the key moved the row's column.
    GridRow& row = Grid.CurrentRow();
    if (lastAction.iKind == CELL_ACTION_KEY) row.iCol = row.iPrevCol;
    MessageBeep(0);
    return false;
  }
  GridRow& row = Grid.CurrentRow();
  row.Store(*pNode->pTransaction);
  return row.TakeError() == 0;
}

bool EditingController::StoreAndRecompute() {
  TransactionNode* pNode = Grid.CurrentNode();
  if (!StoreCurrentRow()) {
    Refocus();
    return false;
  }
  Grid.CurrentRow().ShowRecord(*pNode->pTransaction);
  if (BalancePass::Run() != BALANCE_OK) {
    Refocus();
    return false;
  }
  return true;
}

bool EditingController::CurrentStaysInView() const {
  TransactionNode* pNode = Grid.CurrentNode();
  return !(bViewCurrent != 0 && pNode != nullptr && IsReconciled(*pNode->pTransaction));
}

int EditingController::PositionPath(CellAction& action, bool& bGoOnAsKey) {
  const bool bClick = action.iPhase == CELL_PHASE_CLICK;
  if (bClick && RowOfCellIndex(action.iCell) == Grid.iCurRow) {
    if (ColumnOfCellIndex(action.iCell) == Grid.iCurCol) return 1;
    return ClickInCurrentRow(action);
  }
  if (LeaveRowForPosition() == 0) return 0;
  // A thumb move goes on in the shell, which repositions the grid.
  if (!bClick) return 1;

  const int iRow = RowOfCellIndex(action.iCell);
  const int iColumn = ColumnOfCellIndex(action.iCell);
  if (CheckTarget(action) != 0) {
    if (!StoreCurrentRow()) {
      Refocus();
      return 0;
    }
    Grid.RefreshGrid(TheTransactionList.pFirstShown);
    Grid.SetFocusCell(iRow, iColumn);
    if (bModified != 0) {
      TransactionNode* pNode = Grid.CurrentNode();
      if (pNode != nullptr) {
        Grid.CurrentRow().Store(*pNode->pTransaction);
        Grid.CurrentRow().ShowRecord(*pNode->pTransaction);
      }
      Grid.RefillBalances(TheTransactionList.pFirstShown);
      SaveAccount();
      // A mark clicked into may be about to change what the view shows.
      if (iColumn == COLUMN_MARK) {
        if (bViewCurrent != 0) {
          Grid.RefreshGrid(TheTransactionList.pFirstShown);
        } else {
          Grid.RefreshTotals();
        }
      }
    }
    Grid.SetFocusCell(iRow, iColumn);
    return 0;
  }
  if (action.iKind == CELL_ACTION_KEY) {
    Refocus();
    bGoOnAsKey = true;
  }
  return 0;
}

int EditingController::ClickInCurrentRow(const CellAction& action) {
  GridRow& row = Grid.CurrentRow();
  row.CheckDate();
  if (row.iDateState != DATE_STATE_VALID) {
    row.ValidateDate();
    return 0;
  }
  TransactionNode* pNode = Grid.CurrentNode();
  if (!StoreAndRecompute()) return 0;
  CellAction target = action;
  if (CheckTarget(target) == 0) {
    Refocus();
    return 1;
  }
  if (!StoreCurrentRow()) {
    Refocus();
    return 0;
  }
  if (bModified != 0) {
    row.Store(*pNode->pTransaction);
    row.ShowRecord(*pNode->pTransaction);
  }
  Grid.SetFocusCell(RowOfCellIndex(action.iCell), ColumnOfCellIndex(action.iCell));
  return 0;
}

int EditingController::LeaveRowForPosition() {
  GridRow& row = Grid.CurrentRow();
  row.CheckDate();
  switch (row.iDateState) {
    case DATE_STATE_VALID:
      return StoreAndRecompute() ? 1 : 0;
    case DATE_STATE_EMPTY:
      if (!bAtTail) {
        row.ValidateDate();
        return 0;
      }
      return CheckNewRowComplete();
    default:
      row.ValidateDate();
      return 0;
  }
}

int EditingController::CheckTarget(CellAction& action) {
  const int iRow = RowOfCellIndex(action.iCell);
  const int iColumn = ColumnOfCellIndex(action.iCell);
  if (iRow > iLastFilledRow + 1) return Grid.iResult;
  if (iRow >= GRID_TOTALS_ROW || iColumn == COLUMN_BALANCE || iRow < 0) {
    Grid.iResult = 0;
    return 0;
  }
  if (iColumn == COLUMN_CHARGE || iColumn == COLUMN_CREDIT) Grid.Row(iRow).Cell(iColumn).StripToNumber();
  if (iRow <= iLastFilledRow) {
    CommitOrDiscardNewRow();
    return 1;
  }
  // The first empty row: as if Down had been pressed on the last line, which
  // appends the blank line there. An edited row being left is put in its
  // place first, so that the rows still match their nodes when the last
  // line is stored.
  if (bModified != 0 && Grid.iCurRow != iLastFilledRow) Grid.RefreshGrid(TheTransactionList.pFirstShown);
  action = CellAction{CELL_ACTION_KEY, 0, CELL_KEY_DOWN, CellIndexOf(iLastFilledRow, COLUMN_DATE)};
  Grid.iCurRow = iLastFilledRow;
  Grid.iCurCol = COLUMN_DATE;
  Grid.iResult = 0;
  return 0;
}
