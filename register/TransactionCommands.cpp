// The Edit menu's commands on the current row's transaction.
#include "register/TransactionCommands.h"

#include <algorithm>
#include <iterator>

#include "platform/Platform.h"
#include "register/BalancePass.h"
#include "register/RegisterGrid.h"
#include "register/RegisterMessages.h"
#include "register/RowChecks.h"
#include "storage/AccountState.h"

namespace {

// The number of transactions the view shows before pNode.
int ShownBefore(const TransactionNode* pNode) {
  int iCount = 0;
  for (const TransactionNode* p = TheTransactionList.pHead; p != nullptr && p != pNode; p = p->pNext) {
    if (bViewCurrent == 0 || !IsReconciled(*p->pTransaction)) iCount += 1;
  }
  return iCount;
}

void UpdateScrollBar() {
  TheRegisterGrid.UpdateScrollRange();
  TheRegisterGrid.UpdateScrollPos();
}

}  // namespace

void NewTransaction() {
  if (bAccountOpen == 0) return;
  BalancePass::Scope scope;
  TransactionList& list = TheTransactionList;
  const int r = TheRegisterGrid.iCurRow;
  GridRow& row = TheRegisterGrid.Row(r);
  row.CheckDate();
  if (row.iDateState != DATE_STATE_VALID) {
    // No transaction goes in next to a row without a valid date.
    TheRegisterGrid.RefreshGrid(list.pFirstShown);
    TheRegisterGrid.SetFocusCell(r, -1);
    return;
  }
  CommitAllRows();
  if (bModified != 0) SaveAccount();

  TransactionNode* pNode = apRowNode[r];
  if (pNode == nullptr) {
    MessageBeep(0);
    TheRegisterGrid.SetFocusCell(-1, -1);
    return;
  }
  TransactionNode* pNew = list.CreateNode();
  if (pNew == nullptr) {
    MessageBeep(0);
    TheRegisterGrid.SetFocusCell(-1, -1);
    return;
  }
  list.InsertBefore(pNode, pNew);
  BalancePass::Changed();
  if (r == 0) list.pFirstShown = pNew;
  bModified = 1;
  TheRegisterGrid.RefreshGrid(list.pFirstShown);
  TheRegisterGrid.SetFocusCell(r, COLUMN_DATE);
  UpdateScrollBar();
}

void DeleteTransaction() {
  if (bAccountOpen == 0) return;
  BalancePass::Scope scope;
  TransactionList& list = TheTransactionList;
  const int r = TheRegisterGrid.iCurRow;
  TransactionNode* pNode = apRowNode[r];
  if (pNode == nullptr) {
    MessageBeep(0);
    TheRegisterGrid.SetFocusCell(-1, -1);
    return;
  }

  bool bTailInRowZero = false;
  TransactionNode* pNewFirst = list.pFirstShown;
  if (r == 0) {
    if (list.pHead == list.pTail) {
      ShowRegisterMessage(LAST_TRANSACTION_MESSAGE, DELETE_TRANSACTION_CAPTION);
      TheRegisterGrid.SetFocusCell(-1, -1);
      return;
    }
    if (pNode == list.pHead) {
      pNewFirst = pNode->pNext;
    } else if (pNode == list.pTail) {
      pNewFirst = pNode->pPrev;
      bTailInRowZero = true;
    } else {
      // With nothing below row 0 the refresh appends a blank transaction.
      pNewFirst = apRowNode[1];
    }
  }
  TheRegisterGrid.UnlinkNode(pNode);
  list.pFirstShown = pNewFirst;

  std::fill(std::begin(apRowNode), std::end(apRowNode), nullptr);
  TheRegisterGrid.RefreshGrid(list.pFirstShown);
  if (bTailInRowZero) {
    // Row 0 now starts at the predecessor (or at the blank line that stands
    // in for a hidden one), one place before the deleted transaction: the
    // first shown index follows, so that paging stays inside the view.
    iFirstShown = ShownBefore(list.pFirstShown);
    TheRegisterGrid.SetFocusCell(0, -1);
  } else {
    TheRegisterGrid.SetFocusCell(r - 1, COLUMN_DATE);
  }
  SaveAccount();
  UpdateScrollBar();
}
