// The editing controller's key path: the row's HandleAction decides a move,
// and the controller stores, saves, pages and refocuses accordingly.
#include <algorithm>

#include "platform/Platform.h"
#include "register/BalancePass.h"
#include "register/EditingController.h"
#include "register/RegisterGrid.h"
#include "register/RowChecks.h"
#include "register/model/Balances.h"
#include "register/model/DateOrdering.h"
#include "storage/AccountState.h"

namespace {

TransactionNode* FirstShown() { return TheTransactionList.pFirstShown; }

// Re-derives the first shown node from iIndex, kept inside the view, and
// shows the grid from there.
void ShowFrom(int iIndex) {
  iFirstShown = std::max(0, std::min(iIndex, iShownCount - 1));
  PositionFirstShown(iFirstShown);
  Grid.RefreshGrid(FirstShown());
}

// ShowFrom for a page move: the current row stays on a filled line.
void ShowPageFrom(int iIndex) {
  ShowFrom(iIndex);
  if (Grid.iCurRow > iLastFilledRow) Grid.iCurRow = std::max(0, iLastFilledRow);
}

}  // namespace

int EditingController::KeyPath(const CellAction& action) {
  GridRow& row = Grid.CurrentRow();
  Grid.iCurCol = row.iCol;
  if (action.iKind == CELL_ACTION_KEY && CheckNewRowComplete() == 0) return 1;
  row.HandleAction(action);
  switch (row.iMove) {
    case ROW_MOVE_NEXT_ROW:
      return MoveNextRow(action);
    case ROW_MOVE_PREVIOUS_ROW:
      MovePreviousRow();
      return REACHED_END;
    case ROW_MOVE_PAGE_DOWN:
      return MovePageDown();
    case ROW_MOVE_PAGE_UP:
      return MovePageUp();
    case ROW_MOVE_DATE_ACCEPTED:
      return MoveDateAccepted();
    case ROW_MOVE_NEXT_CELL:
      return MoveNextCell();
    case ROW_MOVE_AMOUNT_REFUSED:
      Refocus();
      return REACHED_END;
    default:
      return REACHED_END;
  }
}

void EditingController::SaveAfterLeaving(bool bStaysInView) {
  if (bModified == 0) return;
  TransactionNode* pNode = Grid.CurrentNode();
  if (pNode != nullptr) Grid.CurrentRow().ShowRecord(*pNode->pTransaction);
  // A transaction leaving the view is put in its place while its row still
  // names its node: the balance refill below maps the rows to the nodes that
  // stay in the view, and saving orders only the current row's node.
  if (!bStaysInView) SortList();
  Grid.RefillBalances(FirstShown());
  SaveAccount();
  if (!bStaysInView) Grid.RefreshGrid(FirstShown());
}

void EditingController::DropBlankLastLine() {
  TransactionList& list = TheTransactionList;
  if (list.pHead == list.pTail) return;
  Grid.UnlinkNode(list.pTail);
  Grid.CurrentRow().Clear();
  iLastFilledRow -= 1;
  Grid.iCurRow -= 1;
  // The view now shows one transaction fewer; the scroll range follows it.
  BalancePass::Run();
}

int EditingController::MoveNextRow(const CellAction& action) {
  if (!StoreCurrentRow()) {
    Refocus();
    return 0;
  }
  // Enter goes on to the next row's date; Down keeps the column.
  const bool bEnter = action.iKind == CELL_ACTION_KEY && action.iKey == CELL_KEY_ENTER;
  if (Grid.iCurRow == GRID_LAST_ROW) {
    // The grid scrolls by one line; at the end of the list a new blank line
    // waits in the last row.
    Grid.RefreshGrid(FirstShown());
    if (bModified != 0) {
      TransactionNode* pNode = apRowNode[GRID_LAST_ROW];
      if (pNode != nullptr) {
        Grid.Row(GRID_LAST_ROW).ShowRecord(*pNode->pTransaction);
        Grid.Row(GRID_LAST_ROW).ShowBalance(pNode->dBalance);
      }
      SaveAccount();
    }
    if (apRowNode[GRID_LAST_ROW] != nullptr) iFirstShown += 1;
    ShowFrom(iFirstShown);
    if (apRowNode[GRID_LAST_ROW] == nullptr) {
      TheTransactionList.AppendTransaction();
      BalancePass::Changed();
      Grid.iCurCol = COLUMN_DATE;
      BalancePass::Run();
      ShowFrom(iFirstShown);
    }
    Grid.RefreshGrid(FirstShown());
    Grid.SetFocusCell(Grid.iCurRow, bEnter ? COLUMN_DATE : Grid.iCurCol);
    return REACHED_END;
  }

  const bool bStaysInView = CurrentStaysInView();
  SaveAfterLeaving(bStaysInView);
  if (bStaysInView) Grid.iCurRow = std::min(Grid.iCurRow + 1, GRID_LAST_ROW);
  if (apRowNode[Grid.iCurRow] == nullptr) {
    TheTransactionList.AppendTransaction();
    BalancePass::Changed();
    Grid.RefreshGrid(FirstShown());
    Grid.iCurCol = COLUMN_DATE;
    Grid.SetFocusCell(Grid.iCurRow, COLUMN_DATE);
  } else {
    Grid.RefreshGrid(FirstShown());
    Grid.SetFocusCell(Grid.iCurRow, bEnter ? COLUMN_DATE : Grid.iCurCol);
  }
  return REACHED_END;
}

void EditingController::MovePreviousRow() {
  GridRow& row = Grid.CurrentRow();
  if (bAtTail && row.iDateState == DATE_STATE_EMPTY) {
    // Leaving the empty blank last line upward drops it again.
    if (Grid.iCurRow > 0) {
      DropBlankLastLine();
    } else if (iFirstShown > 0) {
      ShowFrom(iFirstShown - 1);
    } else {
      MessageBeep(0);
    }
    Grid.SetFocusCell(Grid.iCurRow, Grid.iCurCol);
    return;
  }

  TransactionNode* pNode = Grid.CurrentNode();
  if (pNode == nullptr) {
    MessageBeep(0);
    Refocus();
    return;
  }
  row.Store(*pNode->pTransaction);
  const bool bStaysInView = CurrentStaysInView();
  if (row.iDateState != DATE_STATE_INVALID && BalancePass::Run() == BALANCE_OK) {
    SaveAfterLeaving(bStaysInView);
    if (Grid.iCurRow > 0) {
      Grid.iCurRow -= 1;
      Grid.RefreshGrid(FirstShown());
    } else if (iFirstShown > 0) {
      ShowFrom(iFirstShown - 1);
    } else {
      MessageBeep(0);
    }
    if (apRowNode[0] != nullptr && apRowNode[0] == TheTransactionList.pTail) Grid.iCurCol = COLUMN_DATE;
  }
  Grid.SetFocusCell(Grid.iCurRow, Grid.iCurCol);
}

int EditingController::MovePageDown() {
  if (!StoreCurrentRow()) {
    Refocus();
    return 0;
  }
  const bool bStaysInView = CurrentStaysInView();
  if (BalancePass::Run() == BALANCE_OK) {
    SaveAfterLeaving(bStaysInView);
    if (iLastFilledRow < GRID_LAST_ROW) {
      Grid.iCurRow = std::max(0, iLastFilledRow);
      TransactionNode* pNode = Grid.CurrentNode();
      if (pNode != nullptr) Grid.CurrentRow().ShowRecord(*pNode->pTransaction);
    } else {
      ShowPageFrom(iFirstShown + GRID_PAGE_ROWS);
    }
  }
  Grid.SetFocusCell(Grid.iCurRow, COLUMN_DATE);
  return REACHED_END;
}

int EditingController::MovePageUp() {
  GridRow& row = Grid.CurrentRow();
  TransactionList& list = TheTransactionList;
  if (bAtTail && row.iDateState == DATE_STATE_EMPTY) {
    if (Grid.iCurRow == 0 && iFirstShown == 0) {
      MessageBeep(0);
    } else if (iFirstShown == 0) {
      DropBlankLastLine();
      Grid.iCurRow = 0;
    } else if (list.pHead != list.pTail) {
      const int iTarget = iFirstShown < GRID_PAGE_ROWS ? 0 : iFirstShown - GRID_PAGE_ROWS;
      Grid.UnlinkNode(list.pTail);
      BalancePass::Run();
      ShowPageFrom(iTarget);
    }
    Grid.SetFocusCell(Grid.iCurRow, COLUMN_DATE);
    return REACHED_END;
  }

  if (!StoreCurrentRow()) {
    Refocus();
    return 0;
  }
  const bool bStaysInView = CurrentStaysInView();
  if (row.iDateState != DATE_STATE_INVALID && BalancePass::Run() == BALANCE_OK) {
    SaveAfterLeaving(bStaysInView);
    if (iFirstShown < GRID_PAGE_ROWS) {
      if (iFirstShown == 0 && Grid.iCurRow == 0) {
        MessageBeep(0);
      } else if (iFirstShown == 0) {
        TransactionNode* pNode = Grid.CurrentNode();
        if (pNode != nullptr) Grid.CurrentRow().ShowRecord(*pNode->pTransaction);
        Grid.iCurRow = 0;
      } else {
        Grid.iCurRow = 0;
        ShowFrom(0);
      }
    } else {
      ShowPageFrom(iFirstShown - GRID_PAGE_ROWS);
    }
  }
  Grid.SetFocusCell(Grid.iCurRow, COLUMN_DATE);
  return REACHED_END;
}

int EditingController::MoveDateAccepted() {
  if (!StoreCurrentRow()) {
    Refocus();
    return 0;
  }
  GridRow& row = Grid.CurrentRow();
  if (row.iDateState != DATE_STATE_INVALID && BalancePass::Run() == BALANCE_OK && bModified != 0) {
    row.ShowRecord(*Grid.CurrentNode()->pTransaction);
  }
  Refocus();
  return REACHED_END;
}

int EditingController::MoveNextCell() {
  if (!StoreCurrentRow()) {
    Refocus();
    return 0;
  }
  Grid.CurrentRow().ShowRecord(*Grid.CurrentNode()->pTransaction);
  if (BalancePass::Run() == BALANCE_OK) {
    Refocus();
  } else {
    Grid.SetFocusCell(Grid.iCurRow, Grid.iCurCol);
  }
  return REACHED_END;
}
