// Running balances and totals of the open account.
#include "register/model/Balances.h"

#include "common/MessageReporter.h"
#include "register/model/BalanceWalk.h"
#include "register/model/RegisterState.h"

// Works out balances in two layers. The forms with parameters write each node's dBalance and a
// BalanceTotals; the short forms run them on the open account and hand the outcome to Kept, which
// copies it into the register's globals. The partial pass starts from what the previous pass left
// there, so a whole pass has to come first.
BalanceResult RecomputeBalances(TransactionList& list, ViewMode mode, CreditLimit& limit,
                                ErrorReporter& reporter, BalanceTotals& totals) {
  BalanceWalk walk(mode);
  walk.Feed(list.pHead);
  return walk.Finish(list, limit, reporter, totals);
}

// The last pass must have used the same mode, since the starting balance comes from dBalance and
// totals, which the two views fill differently.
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
    // With 100.00 before pFrom, a charge of 25.00 there gives 125.00, and a credit of 40.00 on the
    // next node gives 85.00. At the head the sum starts from zero.
    if (pFrom->pPrev != nullptr) dRunning = pFrom->pPrev->dBalance;
    for (TransactionNode* pNode = pFrom; pNode != nullptr; pNode = pNode->pNext) {
      dRunning = BalanceAfter(*pNode->pTransaction, dRunning);
      pNode->dBalance = dRunning;
      bEndingOut = bEndingOut || IsBalanceOutOfRange(dRunning);
    }
  } else {
    // The running balance reached by the shown transaction before pFrom,
    // or the opening balance that the first shown one starts from.
    dRunning = totals.dOpeningBalance;
    for (TransactionNode* pNode = pFrom->pPrev; pNode != nullptr; pNode = pNode->pPrev) {
      // A reconciled node's dBalance holds the running opening sum in this view, not a shown
      // balance, so it can't serve as the start.
      if (IsReconciled(*pNode->pTransaction)) continue;
      dRunning = pNode->dBalance;
      break;
    }
    for (TransactionNode* pNode = pFrom; pNode != nullptr; pNode = pNode->pNext) {
      const Transaction& transaction = *pNode->pTransaction;
      if (IsReconciled(transaction)) continue;
      if (IsOpenTransaction(transaction)) {
        dRunning = BalanceAfter(transaction, dRunning);
        bEndingOut = bEndingOut || IsBalanceOutOfRange(dRunning);
      }
      // A shown transaction that is not open still gets the balance reached so far.
      pNode->dBalance = dRunning;
    }
  }
  totals.dNewBalance = dRunning;
  if (bEndingOut) result = BALANCE_ENDING_OUT_OF_RANGE;
  // Tested last, so that code 3 replaces an ending balance out of range.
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

// Each program form ends here, so the globals, the pass count and the context change together.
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

BalanceResult RecomputeBalances(BalanceWalk& walk) {
  BalanceTotals totals;
  BalanceResult result = BALANCE_OK;
  // The walk's sums fit only the view it was made for; after a change of view they are dropped.
  if (walk.Mode() == ViewModeFromFlag(bViewCurrent)) {
    result = walk.Finish(TheTransactionList, TheCreditLimit, TheMessageReporter, totals);
  } else {
    result = RecomputeBalances(TheTransactionList, ViewModeFromFlag(bViewCurrent), TheCreditLimit,
                               TheMessageReporter, totals);
  }
  return Kept(totals, result);
}

BalanceResult RecomputeBalancesFrom(TransactionNode* pFrom, int iAdded) {
  // Seeded from the globals because the partial pass reads the old opening balance and adds iAdded
  // to the old count.
  BalanceTotals totals{dOpeningBalance, dNewBalance, iShownCount};
  const BalanceResult result =
      RecomputeBalancesFrom(TheTransactionList, pFrom, iAdded, ViewModeFromFlag(bViewCurrent), TheCreditLimit,
                            TheMessageReporter, totals, static_cast<BalanceResult>(iLastBalanceResult));
  return Kept(totals, result);
}
