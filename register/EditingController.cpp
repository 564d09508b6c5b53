// The editing controller's entry, the commit of a row that was left, and its
// handling of clicks and thumb moves.
#include "register/EditingController.h"

#include "platform/Platform.h"
#include "register/BalancePass.h"
#include "register/RegisterGrid.h"
#include "register/RowChecks.h"
#include "register/model/Balances.h"
#include "register/model/DateOrdering.h"
#include "storage/AccountState.h"

EditingController TheEditingController;

int ProcessCellAction(const CellAction& action) { return TheEditingController.ProcessCellAction(action); }

int EditingController::ProcessCellAction(const CellAction& actionIn) {
  BalancePass::Scope scope;
  CellAction action = actionIn;
  lastAction = action;
  if (action.iKind == CELL_ACTION_INSERT_DATE) {
    TheRegisterGrid.CurrentRow().InsertDate();
    return 0;
  }
  TheRegisterGrid.iResult = 1;
  bAtTail = TheRegisterGrid.CurrentRowIsAtTail();

  if (action.iKind == CELL_ACTION_POSITION &&
      (action.iPhase == CELL_PHASE_CLICK || action.iPhase == CELL_PHASE_THUMB)) {
    bool bGoOnAsKey = false;
    const int iAnswer = PositionPath(action, bGoOnAsKey);
    if (!bGoOnAsKey) return iAnswer;
    lastAction = action;
  }

  const int iAnswer = KeyPath(action);
  if (iAnswer != REACHED_END) return iAnswer;
  TheRegisterGrid.UpdateScrollRange();
  TheRegisterGrid.UpdateScrollPos();
  return TheRegisterGrid.iResult;
}

int EditingController::LeavingColumn(const GridRow& row) const {
  return lastAction.iKind == CELL_ACTION_KEY ? row.iPrevCol : row.iCol;
}

void EditingController::Refocus() { TheRegisterGrid.SetFocusCell(-1, -1); }

bool EditingController::StoreCurrentRow() {
  GridRow& row = TheRegisterGrid.CurrentRow();
  TransactionNode* pNode = TheRegisterGrid.CurrentNode();
  if (pNode == nullptr) {
    // A row without a transaction has nothing to store into: the cursor
    // stays in the cell it was in before the key moved the row's column.
    if (lastAction.iKind == CELL_ACTION_KEY) row.iCol = row.iPrevCol;
    MessageBeep(0);
    return false;
  }
  row.Store(*pNode->pTransaction, LeavingColumn(row));
  return row.TakeError() == 0;
}

bool EditingController::LeaveRow() {
  if (StoreCurrentRow() && BalancePass::Run() == BALANCE_OK) return true;
  Refocus();
  return false;
}

bool EditingController::CommitLeftRow(bool bStaysInView) {
  if (bModified == 0) return false;
  TransactionNode* pNode = TheRegisterGrid.CurrentNode();
  if (pNode != nullptr) TheRegisterGrid.CurrentRow().ShowRecord(*pNode->pTransaction);
  // The transaction is put in its place while its row still names its node:
  // the balance refill below maps the rows to the nodes the view shows, and
  // a transaction leaving the view is no longer among them.
  SortList();
  TheRegisterGrid.RefillBalances(TheTransactionList.pFirstShown);
  SaveAccount();
  if (!bStaysInView) TheRegisterGrid.RefreshGrid(TheTransactionList.pFirstShown);
  return true;
}

bool EditingController::CurrentStaysInView() const {
  TransactionNode* pNode = TheRegisterGrid.CurrentNode();
  return !(bViewCurrent != 0 && pNode != nullptr && IsReconciled(*pNode->pTransaction));
}

int EditingController::PositionPath(CellAction& action, bool& bGoOnAsKey) {
  const bool bClick = action.iPhase == CELL_PHASE_CLICK;
  if (bClick && RowOfCellIndex(action.iCell) == TheRegisterGrid.iCurRow) {
    if (ColumnOfCellIndex(action.iCell) == TheRegisterGrid.iCurCol) return 1;
    return ClickInCurrentRow(action);
  }
  if (LeaveRowForPosition() == 0) return 0;
  // A thumb move goes on in the shell, which repositions the grid.
  if (!bClick) return 1;

  const int iRow = RowOfCellIndex(action.iCell);
  const int iColumn = ColumnOfCellIndex(action.iCell);
  if (CheckTarget(action) != 0) return ClickInOtherRow(iRow, iColumn);
  if (action.iKind == CELL_ACTION_KEY) {
    Refocus();
    bGoOnAsKey = true;
  }
  return 0;
}

int EditingController::ClickInOtherRow(int iRow, int iColumn) {
  if (!StoreCurrentRow()) {
    Refocus();
    return 0;
  }
  TheRegisterGrid.RefreshGrid(TheTransactionList.pFirstShown);
  TheRegisterGrid.SetFocusCell(iRow, iColumn);
  TransactionNode* pNode = TheRegisterGrid.CurrentNode();
  // The row clicked into is stored as it now shows before the account is
  // saved with the row that was left.
  if (bModified != 0 && pNode != nullptr) {
    GridRow& row = TheRegisterGrid.CurrentRow();
    row.Store(*pNode->pTransaction, LeavingColumn(row));
  }
  if (CommitLeftRow(true) && iColumn == COLUMN_MARK) {
    // A mark clicked into may be about to change what the view shows.
    if (bViewCurrent != 0) {
      TheRegisterGrid.RefreshGrid(TheTransactionList.pFirstShown);
    } else {
      TheRegisterGrid.RefreshTotals();
    }
  }
  TheRegisterGrid.SetFocusCell(iRow, iColumn);
  return 0;
}

int EditingController::ClickInCurrentRow(const CellAction& action) {
  GridRow& row = TheRegisterGrid.CurrentRow();
  row.CheckDate();
  if (row.iDateState != DATE_STATE_VALID) {
    row.ValidateDate();
    return 0;
  }
  TransactionNode* pNode = TheRegisterGrid.CurrentNode();
  if (!LeaveRow()) return 0;
  row.ShowRecord(*pNode->pTransaction);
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
    row.Store(*pNode->pTransaction, LeavingColumn(row));
    row.ShowRecord(*pNode->pTransaction);
  }
  TheRegisterGrid.SetFocusCell(RowOfCellIndex(action.iCell), ColumnOfCellIndex(action.iCell));
  return 0;
}

int EditingController::LeaveRowForPosition() {
  GridRow& row = TheRegisterGrid.CurrentRow();
  row.CheckDate();
  switch (row.iDateState) {
    case DATE_STATE_VALID: {
      TransactionNode* pNode = TheRegisterGrid.CurrentNode();
      if (!LeaveRow()) return 0;
      row.ShowRecord(*pNode->pTransaction);
      return 1;
    }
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
  if (iRow > iLastFilledRow + 1) return TheRegisterGrid.iResult;
  if (iRow >= GRID_TOTALS_ROW || iColumn == COLUMN_BALANCE || iRow < 0) {
    TheRegisterGrid.iResult = 0;
    return 0;
  }
  if (iColumn == COLUMN_CHARGE || iColumn == COLUMN_CREDIT)
    TheRegisterGrid.Row(iRow).Cell(iColumn).StripToNumber();
  if (iRow <= iLastFilledRow) {
    CommitOrDiscardNewRow();
    return 1;
  }
  // The first empty row: as if Down had been pressed on the last line, which
  // appends the blank line there. An edited row being left is put in its
  // place first, so that the rows still match their nodes when the last
  // line is stored.
  if (bModified != 0 && TheRegisterGrid.iCurRow != iLastFilledRow)
    TheRegisterGrid.RefreshGrid(TheTransactionList.pFirstShown);
  action = CellAction{CELL_ACTION_KEY, 0, CELL_KEY_DOWN, CellIndexOf(iLastFilledRow, COLUMN_DATE)};
  TheRegisterGrid.iCurRow = iLastFilledRow;
  TheRegisterGrid.iCurCol = COLUMN_DATE;
  TheRegisterGrid.iResult = 0;
  return 0;
}
