// Running balances and totals of the open account. The balance is what is
// owed on the card: charges raise it, credits lower it.
#pragma once

#include "register/model/BalanceResult.h"
#include "register/model/BalanceWalk.h"
#include "register/model/CreditLimit.h"
#include "register/model/TransactionList.h"
#include "register/model/ViewMode.h"

class ErrorReporter;

struct BalanceTotals {
  double dOpeningBalance = 0.0;  // balance after the last reconciled transaction
  double dNewBalance = 0.0;      // balance after the last transaction
  int iShownCount = 0;           // transactions the view shows
};

// A sum this close to zero becomes exactly zero. (These three are here in
// full, so that a walk over a long list does not call out for each node.)
inline double SnapBalance(double dValue) {
  if (dValue > -BALANCE_ZERO_TOLERANCE && dValue < BALANCE_ZERO_TOLERANCE) return 0.0;
  return dValue;
}
// True when the value cannot be shown in a balance cell. A value that is not
// a number (only a damaged file can supply one) cannot be shown either.
inline bool IsBalanceOutOfRange(double dValue) {
  return !(dValue >= -BALANCE_DISPLAY_LIMIT && dValue <= BALANCE_DISPLAY_LIMIT);
}

// The balance after the transaction, from the one before it: charge minus
// credit first, then the previous balance, in that order, so that the sums
// come out as they always have to the last bit.
inline double BalanceAfter(const Transaction& transaction, double dPrevious) {
  const double dCharge = transaction.dCharge;
  const double dCredit = transaction.dCredit;
  return SnapBalance((dCharge - dCredit) + dPrevious);
}

// One pass over the list: writes every node's dBalance, the totals and the
// available credit, and answers what went out of range. Shows no message
// except the available-credit one, which goes through the reporter.
BalanceResult RecomputeBalances(TransactionList& list, ViewMode mode, CreditLimit& limit,
                                ErrorReporter& reporter, BalanceTotals& totals);

// The pass again after only the amounts of pFrom's transaction changed (and
// iAdded zero-filled transactions may have been appended, pFrom the first of
// them): the balances before pFrom cannot have changed, so only those from
// it to the tail are worked out again, to the same bits as a whole pass.
// totals and result hold what the last pass left; a reconciled pFrom, or a
// last result other than BALANCE_OK, makes it a whole pass.
BalanceResult RecomputeBalancesFrom(TransactionList& list, TransactionNode* pFrom, int iAdded, ViewMode mode,
                                    CreditLimit& limit, ErrorReporter& reporter, BalanceTotals& totals,
                                    BalanceResult lastResult);

// The same on the open account: the program's list, view, credit limit and
// reporter, with the totals kept in dOpeningBalance, dNewBalance and
// iShownCount (RegisterState.h).
BalanceResult RecomputeBalances();
// The same from a walk fed the whole list while it was read (a walk of
// another view than the open account's makes the pass anew).
BalanceResult RecomputeBalances(BalanceWalk& walk);
BalanceResult RecomputeBalancesFrom(TransactionNode* pFrom, int iAdded);

// What the last pass on the open account read besides the transactions:
// the list's ends, the view and the credit limit.
struct BalancePassContext {
  unsigned long iMembership;
  const TransactionNode* pHead;
  const TransactionNode* pTail;
  int bViewCurrent;
  double dLimit;
};
extern BalancePassContext lastBalanceContext;
// The context as it is now.
BalancePassContext CurrentBalanceContext();

// How many times the program form has run, and what it answered last, so
// that the grid can tell whether someone else has computed since it did.
extern unsigned long iBalancePassCount;
extern int iLastBalanceResult;
