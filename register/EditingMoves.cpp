// The editing controller's key path: the row's HandleAction answers a move;
// each move checks that the row may be left, commits it, and then works out
// where the cursor and the grid go.
#include <algorithm>

#include "platform/Platform.h"
#include "register/BalancePass.h"
#include "register/EditingController.h"
#include "register/RegisterGrid.h"
#include "register/RowChecks.h"
#include "register/model/Balances.h"
#include "storage/AccountState.h"

namespace {

TransactionNode* FirstShown() { return TheTransactionList.pFirstShown; }

// Re-derives the first shown node from iIndex, kept inside the view, and
// shows the grid from there.
void ShowFrom(int iIndex) {
  iFirstShown = std::max(0, std::min(iIndex, iShownCount - 1));
  PositionFirstShown(iFirstShown);
  TheRegisterGrid.RefreshGrid(FirstShown());
}

// ShowFrom for a page move: the current row stays on a filled line.
void ShowPageFrom(int iIndex) {
  ShowFrom(iIndex);
  if (TheRegisterGrid.iCurRow > iLastFilledRow) TheRegisterGrid.iCurRow = std::max(0, iLastFilledRow);
}

// The current row's Transaction shown again from its node.
void ReshowCurrentRow() {
  TransactionNode* pNode = TheRegisterGrid.CurrentNode();
  if (pNode != nullptr) TheRegisterGrid.CurrentRow().ShowRecord(*pNode->pTransaction);
}

}  // namespace

int EditingController::KeyPath(const CellAction& action) {
  GridRow& row = TheRegisterGrid.CurrentRow();
  TheRegisterGrid.iCurCol = row.iCol;
  if (action.iKind == CELL_ACTION_KEY && CheckNewRowComplete() == 0) return 1;
  switch (row.HandleAction(action)) {
    case ROW_MOVE_NEXT_ROW:
      // Enter goes on to the next row's date; Down keeps the column.
      return MoveNextRow(action.iKind == CELL_ACTION_KEY && action.iKey == CELL_KEY_ENTER);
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

void EditingController::AppendBlankLine() {
  BalancePass::Appended(TheTransactionList.AppendTransaction());
  TheRegisterGrid.iCurCol = COLUMN_DATE;
}

void EditingController::DropBlankLastLine() {
  TransactionList& list = TheTransactionList;
  if (list.pHead == list.pTail) return;
  TheRegisterGrid.UnlinkNode(list.pTail);
  TheRegisterGrid.CurrentRow().Clear();
  iLastFilledRow -= 1;
  TheRegisterGrid.iCurRow -= 1;
  // The view now shows one transaction fewer; the scroll range follows it.
  BalancePass::Run();
}

void EditingController::LeaveBlankLastLineUp(bool bPage) {
  TransactionList& list = TheTransactionList;
  if (TheRegisterGrid.iCurRow == 0 && iFirstShown == 0) {
    MessageBeep(0);
  } else if (TheRegisterGrid.iCurRow > 0 && (!bPage || iFirstShown == 0)) {
    DropBlankLastLine();
    if (bPage) TheRegisterGrid.iCurRow = 0;
  } else if (!bPage) {
    // Up in row 0: the grid scrolls and the blank line stays.
    ShowFrom(iFirstShown - 1);
  } else if (list.pHead != list.pTail) {
    const int iTarget = iFirstShown < GRID_PAGE_ROWS ? 0 : iFirstShown - GRID_PAGE_ROWS;
    TheRegisterGrid.UnlinkNode(list.pTail);
    BalancePass::Run();
    ShowPageFrom(iTarget);
  }
  TheRegisterGrid.SetFocusCell(TheRegisterGrid.iCurRow, bPage ? COLUMN_DATE : TheRegisterGrid.iCurCol);
}

int EditingController::MoveNextRow(bool bEnter) {
  if (!LeaveRow()) return 0;
  const bool bStaysInView = CurrentStaysInView();
  if (TheRegisterGrid.iCurRow == GRID_LAST_ROW) {
    // The grid scrolls by one line; at the end of the list a new blank line
    // waits in the last row.
    CommitLeftRow(bStaysInView);
    if (apRowNode[GRID_LAST_ROW] != nullptr) iFirstShown += 1;
    ShowFrom(iFirstShown);
    if (apRowNode[GRID_LAST_ROW] == nullptr) {
      AppendBlankLine();
      BalancePass::Run();
      ShowFrom(iFirstShown);
    }
  } else {
    CommitLeftRow(bStaysInView);
    if (bStaysInView) TheRegisterGrid.iCurRow = std::min(TheRegisterGrid.iCurRow + 1, GRID_LAST_ROW);
    if (apRowNode[TheRegisterGrid.iCurRow] == nullptr) {
      AppendBlankLine();
      bEnter = true;
    }
    TheRegisterGrid.RefreshGrid(FirstShown());
  }
  TheRegisterGrid.SetFocusCell(TheRegisterGrid.iCurRow, bEnter ? COLUMN_DATE : TheRegisterGrid.iCurCol);
  return REACHED_END;
}

void EditingController::MovePreviousRow() {
  if (bAtTail && TheRegisterGrid.CurrentRow().iDateState == DATE_STATE_EMPTY) {
    LeaveBlankLastLineUp(false);
    return;
  }
  if (LeaveRow()) {
    CommitLeftRow(CurrentStaysInView());
    if (TheRegisterGrid.iCurRow > 0) {
      TheRegisterGrid.iCurRow -= 1;
      TheRegisterGrid.RefreshGrid(FirstShown());
    } else if (iFirstShown > 0) {
      ShowFrom(iFirstShown - 1);
    } else {
      MessageBeep(0);
    }
    if (apRowNode[0] != nullptr && apRowNode[0] == TheTransactionList.pTail)
      TheRegisterGrid.iCurCol = COLUMN_DATE;
  }
  TheRegisterGrid.SetFocusCell(TheRegisterGrid.iCurRow, TheRegisterGrid.iCurCol);
}

int EditingController::MovePageDown() {
  if (!LeaveRow()) return 0;
  CommitLeftRow(CurrentStaysInView());
  if (iLastFilledRow < GRID_LAST_ROW) {
    TheRegisterGrid.iCurRow = std::max(0, iLastFilledRow);
    ReshowCurrentRow();
  } else {
    ShowPageFrom(iFirstShown + GRID_PAGE_ROWS);
  }
  TheRegisterGrid.SetFocusCell(TheRegisterGrid.iCurRow, COLUMN_DATE);
  return REACHED_END;
}

int EditingController::MovePageUp() {
  if (bAtTail && TheRegisterGrid.CurrentRow().iDateState == DATE_STATE_EMPTY) {
    LeaveBlankLastLineUp(true);
    return REACHED_END;
  }
  if (!LeaveRow()) return 0;
  CommitLeftRow(CurrentStaysInView());
  if (iFirstShown >= GRID_PAGE_ROWS) {
    ShowPageFrom(iFirstShown - GRID_PAGE_ROWS);
  } else if (iFirstShown > 0) {
    TheRegisterGrid.iCurRow = 0;
    ShowFrom(0);
  } else if (TheRegisterGrid.iCurRow > 0) {
    ReshowCurrentRow();
    TheRegisterGrid.iCurRow = 0;
  } else {
    MessageBeep(0);
  }
  TheRegisterGrid.SetFocusCell(TheRegisterGrid.iCurRow, COLUMN_DATE);
  return REACHED_END;
}

int EditingController::MoveDateAccepted() {
  if (!LeaveRow()) return 0;
  if (bModified != 0) ReshowCurrentRow();
  Refocus();
  return REACHED_END;
}

int EditingController::MoveNextCell() {
  if (!StoreCurrentRow()) {
    Refocus();
    return 0;
  }
  ReshowCurrentRow();
  if (BalancePass::Run() == BALANCE_OK) {
    Refocus();
  } else {
    TheRegisterGrid.SetFocusCell(TheRegisterGrid.iCurRow, TheRegisterGrid.iCurCol);
  }
  return REACHED_END;
}
