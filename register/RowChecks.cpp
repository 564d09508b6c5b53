// The checks on the current row before the cursor or a command may leave it.
#include "register/RowChecks.h"

#include "register/BalancePass.h"
#include "register/EditingController.h"
#include "register/RegisterGrid.h"
#include "storage/AccountState.h"

int CommitOrDiscardNewRow() {
  if (bAccountOpen == 0) return 1;
  BalancePass::Scope scope;
  GridRow& row = TheRegisterGrid.CurrentRow();
  TransactionNode* pNode = TheRegisterGrid.CurrentNode();
  TransactionList& list = TheTransactionList;
  if (pNode != nullptr && pNode == list.pTail) {
    row.CheckDate();
    if (row.iDateState != DATE_STATE_EMPTY) return 1;
    if (row.IsEmpty() == 0) {
      // Reports the row's first fault, at the latest its empty date.
      row.Store(*pNode->pTransaction, TheEditingController.LeavingColumn(row));
      return 0;
    }
    // A blank last line that is all the account holds stays: an account
    // needs one transaction.
    if (list.pHead == list.pTail) return 1;
    // A blank line appended after the last save, which ended with the
    // transaction before it, was never written: the file already holds the
    // account without it, and writing it again would change no byte.
    const bool bNeverWritten = list.pSaveCursor != nullptr && list.pSaveCursor == pNode->pPrev;
    TheRegisterGrid.UnlinkNode(pNode);
    row.Clear();
    if (TheRegisterGrid.iCurRow > 0) TheRegisterGrid.iCurRow -= 1;
    iLastFilledRow = TheRegisterGrid.iCurRow;
    if (!bNeverWritten) SaveAccount();
    return 1;
  }
  row.CheckDate();
  if (row.iDateState != DATE_STATE_VALID) {
    row.ValidateDate();
    return 0;
  }
  return 1;
}

int CheckNewRowComplete() {
  if (bAccountOpen == 0) return 0;
  GridRow& row = TheRegisterGrid.CurrentRow();
  TransactionNode* pNode = TheRegisterGrid.CurrentNode();
  if (pNode == nullptr || pNode != TheTransactionList.pTail) return 1;
  row.CheckDate();
  if (row.iDateState == DATE_STATE_EMPTY && row.IsEmpty() == 0) {
    row.ValidateDate();
    return 0;
  }
  return 1;
}

int CommitAllRows() {
  if (bAccountOpen == 0) return 1;
  BalancePass::Scope scope;
  GridRow& current = TheRegisterGrid.CurrentRow();
  current.ValidateDate();
  if (current.iDateState != DATE_STATE_VALID) {
    TheRegisterGrid.SetFocusCell(-1, -1);
    return 0;
  }
  for (int i = 0; i < GRID_ROW_COUNT; ++i) {
    TransactionNode* pNode = apRowNode[i];
    if (pNode == nullptr) break;
    GridRow& row = TheRegisterGrid.Row(i);
    if (row.Store(*pNode->pTransaction, TheEditingController.LeavingColumn(row)) != STORE_DONE) return 0;
  }
  return 1;
}
