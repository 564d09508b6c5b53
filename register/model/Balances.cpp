// Running balances and totals of the open account.
#include "register/model/Balances.h"

#include "common/MessageReporter.h"
#include "register/model/RegisterState.h"

double SnapBalance(double dValue) {
  if (dValue > -BALANCE_ZERO_TOLERANCE && dValue < BALANCE_ZERO_TOLERANCE) return 0.0;
  return dValue;
}

bool IsBalanceOutOfRange(double dValue) {
  return !(dValue >= -BALANCE_DISPLAY_LIMIT && dValue <= BALANCE_DISPLAY_LIMIT);
}

namespace {

// Charge minus credit first, then the previous balance, in that order, so
// that the sums come out as they always have to the last bit.
double NextBalance(const Transaction& transaction, double dPrevious) {
  const double dCharge = transaction.dCharge;
  const double dCredit = transaction.dCredit;
  return SnapBalance((dCharge - dCredit) + dPrevious);
}

// View All: every transaction from the head, starting from zero. The
// reconciled sum is carried in the same walk: its values would be
// overwritten by this view's anyway, and one walk over a long list costs
// half of two.
void SumAll(TransactionList& list, BalanceResult& result, BalanceTotals& totals) {
  double dReconciled = 0.0;
  double dPrevious = 0.0;
  bool bOpeningOut = false;
  bool bEndingOut = false;
  for (TransactionNode* pNode = list.pHead; pNode != nullptr; pNode = pNode->pNext) {
    const Transaction& transaction = *pNode->pTransaction;
    if (IsReconciled(transaction)) {
      dReconciled = NextBalance(transaction, dReconciled);
      bOpeningOut = bOpeningOut || IsBalanceOutOfRange(dReconciled);
    }
    dPrevious = NextBalance(transaction, dPrevious);
    pNode->dBalance = dPrevious;
    ++totals.iShownCount;
    bEndingOut = bEndingOut || IsBalanceOutOfRange(dPrevious);
  }
  totals.dOpeningBalance = dReconciled;
  totals.dNewBalance = dPrevious;
  // The view's finding replaces the opening pass's, whichever node raised it.
  if (bOpeningOut) result = BALANCE_OPENING_OUT_OF_RANGE;
  if (bEndingOut) result = BALANCE_ENDING_OUT_OF_RANGE;
}

// View Current: the open transactions, starting from the opening balance.
// A transaction whose mark is neither "R" nor empty (only a file can hold
// one) is shown in this view but adds nothing to the balance; it is counted
// and carries the balance reached so far, so that its row shows neither a
// stale figure nor a paging position off by one.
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
    dRunning = NextBalance(transaction, dRunning);
    pNode->dBalance = dRunning;
    if (IsBalanceOutOfRange(dRunning)) result = BALANCE_ENDING_OUT_OF_RANGE;
  }
  totals.dNewBalance = dRunning;
}

// View Current in one walk when it can be: as long as no reconciled
// transaction follows an open one (the usual account: reconciled lines
// first), the opening balance is already final when the first open line is
// reached, and the open balances come out exactly as a second walk from the
// opening balance would give them. Otherwise that second walk is made.
void SumCurrent(TransactionList& list, BalanceResult& result, BalanceTotals& totals) {
  double dReconciled = 0.0;
  double dRunning = 0.0;
  bool bShownSeen = false;
  bool bLateReconciled = false;
  bool bOpeningOut = false;
  bool bEndingOut = false;
  for (TransactionNode* pNode = list.pHead; pNode != nullptr; pNode = pNode->pNext) {
    const Transaction& transaction = *pNode->pTransaction;
    if (IsReconciled(transaction)) {
      dReconciled = NextBalance(transaction, dReconciled);
      pNode->dBalance = dReconciled;
      bOpeningOut = bOpeningOut || IsBalanceOutOfRange(dReconciled);
      bLateReconciled = bLateReconciled || bShownSeen;
      continue;
    }
    if (!bShownSeen) {
      bShownSeen = true;
      dRunning = dReconciled;
    }
    ++totals.iShownCount;
    if (bLateReconciled) continue;  // redone below from the final opening balance
    if (IsOpenTransaction(transaction)) {
      dRunning = NextBalance(transaction, dRunning);
      bEndingOut = bEndingOut || IsBalanceOutOfRange(dRunning);
    }
    pNode->dBalance = dRunning;
  }
  totals.dOpeningBalance = dReconciled;
  if (bOpeningOut) result = BALANCE_OPENING_OUT_OF_RANGE;
  if (bLateReconciled) {
    SumOpen(list, result, totals);
    return;
  }
  totals.dNewBalance = bShownSeen ? dRunning : dReconciled;
  if (bEndingOut) result = BALANCE_ENDING_OUT_OF_RANGE;
}

}  // namespace

BalanceResult RecomputeBalances(TransactionList& list, ViewMode mode, CreditLimit& limit,
                                ErrorReporter& reporter, BalanceTotals& totals) {
  BalanceResult result = BALANCE_OK;
  totals.iShownCount = 0;
  // Whoever asks for a whole pass may have written marks the list was not
  // told of: what it remembers of its shown transactions is found again.
  list.ShapeChanged();
  if (mode == VIEW_ALL) {
    SumAll(list, result, totals);
  } else {
    SumCurrent(list, result, totals);
  }
  list.NoteShownCount(totals.iShownCount, mode);
  if (limit.ComputeAvailable(totals.dNewBalance, reporter) == 0) result = BALANCE_AVAILABLE_OUT_OF_RANGE;
  return result;
}

BalanceResult RecomputeBalancesFrom(TransactionList& list, TransactionNode* pFrom, int iAdded, ViewMode mode,
                                    CreditLimit& limit, ErrorReporter& reporter, BalanceTotals& totals,
                                    BalanceResult lastResult) {
  // A reconciled transaction changes the opening balance, and with it every
  // balance View Current shows; a balance out of range may lie before pFrom.
  if (pFrom == nullptr || IsReconciled(*pFrom->pTransaction) || lastResult != BALANCE_OK) {
    return RecomputeBalances(list, mode, limit, reporter, totals);
  }
  BalanceResult result = BALANCE_OK;
  totals.iShownCount += iAdded;
  double dRunning = 0.0;
  bool bEndingOut = false;
  if (mode == VIEW_ALL) {
    if (pFrom->pPrev != nullptr) dRunning = pFrom->pPrev->dBalance;
    for (TransactionNode* pNode = pFrom; pNode != nullptr; pNode = pNode->pNext) {
      dRunning = NextBalance(*pNode->pTransaction, dRunning);
      pNode->dBalance = dRunning;
      bEndingOut = bEndingOut || IsBalanceOutOfRange(dRunning);
    }
  } else {
    // The running balance reached by the shown transaction before pFrom,
    // or the opening balance that the first shown one starts from.
    dRunning = totals.dOpeningBalance;
    for (TransactionNode* pNode = pFrom->pPrev; pNode != nullptr; pNode = pNode->pPrev) {
      if (IsReconciled(*pNode->pTransaction)) continue;
      dRunning = pNode->dBalance;
      break;
    }
    for (TransactionNode* pNode = pFrom; pNode != nullptr; pNode = pNode->pNext) {
      const Transaction& transaction = *pNode->pTransaction;
      if (IsReconciled(transaction)) continue;
      if (IsOpenTransaction(transaction)) {
        dRunning = NextBalance(transaction, dRunning);
        bEndingOut = bEndingOut || IsBalanceOutOfRange(dRunning);
      }
      pNode->dBalance = dRunning;
    }
  }
  totals.dNewBalance = dRunning;
  if (bEndingOut) result = BALANCE_ENDING_OUT_OF_RANGE;
  if (limit.ComputeAvailable(totals.dNewBalance, reporter) == 0) result = BALANCE_AVAILABLE_OUT_OF_RANGE;
  list.NoteShownCount(totals.iShownCount, mode);
  return result;
}

unsigned long iBalancePassCount = 0;
int iLastBalanceResult = BALANCE_OK;
BalancePassContext lastBalanceContext{};

BalancePassContext CurrentBalanceContext() {
  return BalancePassContext{TheTransactionList.Membership(), TheTransactionList.pHead,
                            TheTransactionList.pTail, bViewCurrent, TheCreditLimit.GetLimit()};
}

namespace {

BalanceResult Kept(const BalanceTotals& totals, BalanceResult result) {
  dOpeningBalance = totals.dOpeningBalance;
  dNewBalance = totals.dNewBalance;
  iShownCount = totals.iShownCount;
  ++iBalancePassCount;
  iLastBalanceResult = result;
  lastBalanceContext = CurrentBalanceContext();
  return result;
}

}  // namespace

BalanceResult RecomputeBalances() {
  BalanceTotals totals;
  const BalanceResult result = RecomputeBalances(TheTransactionList, ViewModeFromFlag(bViewCurrent),
                                                 TheCreditLimit, TheMessageReporter, totals);
  return Kept(totals, result);
}

BalanceResult RecomputeBalancesFrom(TransactionNode* pFrom, int iAdded) {
  BalanceTotals totals{dOpeningBalance, dNewBalance, iShownCount};
  const BalanceResult result =
      RecomputeBalancesFrom(TheTransactionList, pFrom, iAdded, ViewModeFromFlag(bViewCurrent), TheCreditLimit,
                            TheMessageReporter, totals, static_cast<BalanceResult>(iLastBalanceResult));
  return Kept(totals, result);
}
