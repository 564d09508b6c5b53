// The balance pass's walk, fed a run at a time.
#include "register/model/BalanceWalk.h"

#include "register/model/Balances.h"

namespace {

// View Current's second walk, from the final opening balance: the open
// transactions, starting from the opening balance. A transaction whose mark
// is neither "R" nor empty (only a file can hold one) is shown in this view
// but adds nothing to the balance; it is counted and carries the balance
// reached so far, so that its row shows neither a stale figure nor a paging
// position off by one.
void SumOpen(TransactionList& list, BalanceResult& result, BalanceTotals& totals) {
  totals.iShownCount = 0;
  double dRunning = totals.dOpeningBalance;
  for (TransactionNode* pNode = list.pHead; pNode != nullptr; pNode = pNode->pNext) {
    const Transaction& transaction = *pNode->pTransaction;
    if (IsReconciled(transaction)) continue;
    ++totals.iShownCount;
    if (!IsOpenTransaction(transaction)) {
      pNode->dBalance = dRunning;
      continue;
    }
    dRunning = BalanceAfter(transaction, dRunning);
    pNode->dBalance = dRunning;
    if (IsBalanceOutOfRange(dRunning)) result = BALANCE_ENDING_OUT_OF_RANGE;
  }
  totals.dNewBalance = dRunning;
}

}  // namespace

void BalanceWalk::Feed(TransactionNode* pFirst) {
  if (pFirst == nullptr) return;
  if (pFirstFed == nullptr) {
    pFirstFed = pFirst;
  } else if (pFirst->pPrev != pLastFed) {
    bInOrder = false;
  }
  if (walkMode == VIEW_ALL)
    FeedAll(pFirst);
  else
    FeedCurrent(pFirst);
}

// View All: every transaction from the head, starting from zero. The
// reconciled sum is carried in the same walk: its values would be
// overwritten by this view's anyway, and one walk over a long list costs
// half of two.
void BalanceWalk::FeedAll(TransactionNode* pFirst) {
  // In locals, so that the writes of the balances cannot be taken to
  // change them.
  double dReconciledSum = dReconciled;
  double dPrevious = dRunning;
  int iCount = iShown;
  bool bOpening = bOpeningOut;
  bool bEnding = bEndingOut;
  TransactionNode* pLast = pLastFed;
  for (TransactionNode* pNode = pFirst; pNode != nullptr; pNode = pNode->pNext) {
    const Transaction& transaction = *pNode->pTransaction;
    if (IsReconciled(transaction)) {
      dReconciledSum = BalanceAfter(transaction, dReconciledSum);
      bOpening = bOpening || IsBalanceOutOfRange(dReconciledSum);
    }
    dPrevious = BalanceAfter(transaction, dPrevious);
    pNode->dBalance = dPrevious;
    ++iCount;
    bEnding = bEnding || IsBalanceOutOfRange(dPrevious);
    pLast = pNode;
  }
  dReconciled = dReconciledSum;
  dRunning = dPrevious;
  iShown = iCount;
  bOpeningOut = bOpening;
  bEndingOut = bEnding;
  pLastFed = pLast;
}

// View Current in one walk when it can be: as long as no reconciled
// transaction follows an open one (the usual account: reconciled lines
// first), the opening balance is already final when the first open line is
// reached, and the open balances come out exactly as a second walk from the
// opening balance would give them. Otherwise Finish makes that second walk.
void BalanceWalk::FeedCurrent(TransactionNode* pFirst) {
  double dReconciledSum = dReconciled;
  double dOpen = dRunning;
  int iCount = iShown;
  bool bSeen = bShownSeen;
  bool bLate = bLateReconciled;
  bool bOpening = bOpeningOut;
  bool bEnding = bEndingOut;
  TransactionNode* pLast = pLastFed;
  for (TransactionNode* pNode = pFirst; pNode != nullptr; pNode = pNode->pNext) {
    pLast = pNode;
    const Transaction& transaction = *pNode->pTransaction;
    if (IsReconciled(transaction)) {
      dReconciledSum = BalanceAfter(transaction, dReconciledSum);
      pNode->dBalance = dReconciledSum;
      bOpening = bOpening || IsBalanceOutOfRange(dReconciledSum);
      bLate = bLate || bSeen;
      continue;
    }
    if (!bSeen) {
      bSeen = true;
      dOpen = dReconciledSum;
    }
    ++iCount;
    if (bLate) continue;  // redone by Finish from the final opening balance
    if (IsOpenTransaction(transaction)) {
      dOpen = BalanceAfter(transaction, dOpen);
      bEnding = bEnding || IsBalanceOutOfRange(dOpen);
    }
    pNode->dBalance = dOpen;
  }
  dReconciled = dReconciledSum;
  dRunning = dOpen;
  iShown = iCount;
  bShownSeen = bSeen;
  bLateReconciled = bLate;
  bOpeningOut = bOpening;
  bEndingOut = bEnding;
  pLastFed = pLast;
}

BalanceResult BalanceWalk::Finish(TransactionList& list, CreditLimit& limit, ErrorReporter& reporter,
                                  BalanceTotals& totals) {
  if (!bInOrder || pFirstFed != list.pHead || pLastFed != list.pTail) {
    // Not the list as it stands: the whole walk again, from the head.
    *this = BalanceWalk(walkMode);
    Feed(list.pHead);
  }
  BalanceResult result = BALANCE_OK;
  // Whoever asks for a whole pass may have written marks the list was not
  // told of: what it remembers of its shown transactions is found again.
  list.ShapeChanged();
  totals.dOpeningBalance = dReconciled;
  totals.iShownCount = iShown;
  if (walkMode == VIEW_ALL) {
    totals.dNewBalance = dRunning;
    // The view's finding replaces the opening pass's, whichever node raised it.
    if (bOpeningOut) result = BALANCE_OPENING_OUT_OF_RANGE;
    if (bEndingOut) result = BALANCE_ENDING_OUT_OF_RANGE;
  } else {
    if (bOpeningOut) result = BALANCE_OPENING_OUT_OF_RANGE;
    if (bLateReconciled) {
      SumOpen(list, result, totals);
    } else {
      totals.dNewBalance = bShownSeen ? dRunning : dReconciled;
      if (bEndingOut) result = BALANCE_ENDING_OUT_OF_RANGE;
    }
  }
  list.NoteShownCount(totals.iShownCount, walkMode);
  if (limit.ComputeAvailable(totals.dNewBalance, reporter) == 0) result = BALANCE_AVAILABLE_OUT_OF_RANGE;
  return result;
}
