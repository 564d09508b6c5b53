#include "register/model/Balances.h"

#include "register/model/RegisterState.h"
#include "values/MessageReporter.h"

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

// Opening pass: the reconciled transactions alone, in both views.
double SumReconciled(TransactionList& list, BalanceResult& result) {
  double dRunning = 0.0;
  for (TransactionNode* pNode = list.pHead; pNode != nullptr; pNode = pNode->pNext) {
    if (!IsReconciled(*pNode->pTransaction)) continue;
    dRunning = NextBalance(*pNode->pTransaction, dRunning);
    pNode->dBalance = dRunning;
    if (IsBalanceOutOfRange(dRunning)) result = BALANCE_OPENING_OUT_OF_RANGE;
  }
  return dRunning;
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

}  // namespace

BalanceResult RecomputeBalances(TransactionList& list, ViewMode mode, CreditLimit& limit, ErrorReporter& reporter,
                                BalanceTotals& totals) {
  BalanceResult result = BALANCE_OK;
  totals.iShownCount = 0;
  if (mode == VIEW_ALL) {
    SumAll(list, result, totals);
  } else {
    totals.dOpeningBalance = SumReconciled(list, result);
    SumOpen(list, result, totals);
  }
  if (limit.ComputeAvailable(totals.dNewBalance, reporter) == 0) result = BALANCE_AVAILABLE_OUT_OF_RANGE;
  return result;
}

BalanceResult RecomputeBalances() {
  BalanceTotals totals;
  const BalanceResult result =
      RecomputeBalances(TheTransactionList, ViewModeFromFlag(bViewCurrent), TheCreditLimit, Reporter, totals);
  dOpeningBalance = totals.dOpeningBalance;
  dNewBalance = totals.dNewBalance;
  iShownCount = totals.iShownCount;
  return result;
}
