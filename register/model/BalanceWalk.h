// The whole balance pass as one walk over the list that can be made a run
// of transactions at a time, as the list is being built.
#pragma once

#include "register/model/BalanceResult.h"
#include "register/model/CreditLimit.h"
#include "register/model/TransactionList.h"
#include "register/model/ViewMode.h"

class ErrorReporter;
struct BalanceTotals;

// An account being read is summed run by run while each run is still in
// the cache, rather than in a second walk over memory once it is all in.
// Fed every transaction of the list in list order, Finish answers what
// RecomputeBalances answers, to the bit; fed anything else, it makes that
// whole pass itself.
class BalanceWalk {
 public:
  explicit BalanceWalk(ViewMode mode) : walkMode(mode) {}

  ViewMode Mode() const { return walkMode; }
  // The transactions from pFirst to the tail, appended since the last Feed
  // (the first Feed starts at the head). They must not change before Finish.
  void Feed(TransactionNode* pFirst);
  // The balances and totals of the list, as RecomputeBalances leaves them.
  BalanceResult Finish(TransactionList& list, CreditLimit& limit, ErrorReporter& reporter,
                       BalanceTotals& totals);

 private:
  void FeedAll(TransactionNode* pFirst);
  void FeedCurrent(TransactionNode* pFirst);

  ViewMode walkMode;
  TransactionNode* pFirstFed = nullptr;
  TransactionNode* pLastFed = nullptr;
  bool bInOrder = true;  // each Feed went on from the last one
  double dReconciled = 0.0;
  double dRunning = 0.0;
  int iShown = 0;
  bool bShownSeen = false;
  bool bLateReconciled = false;
  bool bOpeningOut = false;
  bool bEndingOut = false;
};
