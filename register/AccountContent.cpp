// Replacing the open register's content and showing one of its lines.
#include "register/AccountContent.h"

#include <algorithm>
#include <cstring>

#include "register/BalancePass.h"
#include "register/GridLayout.h"
#include "register/RegisterGrid.h"
#include "register/model/Balances.h"
#include "register/model/CreditLimit.h"
#include "register/model/RegisterState.h"
#include "storage/AccountState.h"

void ReplaceAccountContent(const std::vector<Transaction>& aRecords, const AccountHeader& header) {
  // The rows let go of their nodes before the list releases them.
  TheRegisterGrid.ClearGrid();
  std::fill(std::begin(apRowNode), std::end(apRowNode), nullptr);
  TransactionList& list = TheTransactionList;
  list.FreeAll();
  std::size_t iDone = 0;
  while (iDone < aRecords.size()) {
    int iGot = 0;
    const int iWanted = static_cast<int>(std::min<std::size_t>(aRecords.size() - iDone, 1024));
    Transaction* pFirst = list.AppendTransactions(iWanted, &iGot);
    if (pFirst == nullptr || iGot <= 0) break;
    std::memcpy(static_cast<void*>(pFirst), &aRecords[iDone],
                static_cast<std::size_t>(iGot) * sizeof(Transaction));
    iDone += static_cast<std::size_t>(iGot);
  }
  if (list.pHead == nullptr) list.AppendTransaction();
  TheAccountHeader = header;
  TheCreditLimit.SetLimit(header.dCreditLimit);
  // Every transaction may differ from what the last pass read.
  BalancePass::Changed();
  bModified = 0;
  SaveAccount();
}

void ShowTransactionAt(std::size_t iIndex, void (*pfnShowAll)()) {
  TransactionList& list = TheTransactionList;
  TransactionNode* pTarget = list.pHead;
  for (std::size_t i = 0; i < iIndex && pTarget != nullptr && pTarget->pNext != nullptr; ++i) {
    pTarget = pTarget->pNext;
  }
  if (pTarget == nullptr) return;
  if (bViewCurrent != 0 && IsReconciled(*pTarget->pTransaction) && pfnShowAll != nullptr) pfnShowAll();
  RecomputeBalances();
  // Its place among what the view shows, and a page with it in the middle.
  int iShownBefore = 0;
  for (const TransactionNode* p = list.pHead; p != nullptr && p != pTarget; p = p->pNext) {
    if (bViewCurrent == 0 || !IsReconciled(*p->pTransaction)) ++iShownBefore;
  }
  iFirstShown = std::max(0, iShownBefore - GRID_ROW_COUNT / 2);
  PositionFirstShown(iFirstShown);
  std::fill(std::begin(apRowNode), std::end(apRowNode), nullptr);
  TheRegisterGrid.RefreshGrid(list.pFirstShown);
  int iRow = iLastFilledRow;
  for (int r = 0; r < GRID_ROW_COUNT; ++r) {
    if (apRowNode[r] == pTarget) {
      iRow = r;
      break;
    }
  }
  TheRegisterGrid.SetFocusCell(iRow, COLUMN_DATE);
  TheRegisterGrid.UpdateScrollRange();
}
