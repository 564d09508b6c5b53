#include "register/BalancePass.h"

#include "register/model/Balances.h"

int BalancePass::iDepth = 0;
bool BalancePass::bFresh = false;
int BalancePass::iLastResult = 0;

BalancePass::Scope::Scope() {
  // Anything may have changed between two actions.
  if (iDepth++ == 0) bFresh = false;
}

BalancePass::Scope::~Scope() {
  if (--iDepth == 0) bFresh = false;
}

int BalancePass::Run() {
  if (iDepth > 0 && bFresh) return iLastResult;
  iLastResult = RecomputeBalances();
  bFresh = iDepth > 0;
  return iLastResult;
}

void BalancePass::Changed() { bFresh = false; }

BalancePass::Watch::Watch(const Transaction& transaction)
    : watched(transaction), cMark(transaction.szMark[0]), dCharge(transaction.dCharge),
      dCredit(transaction.dCredit) {}

void BalancePass::Watch::Check() {
  const double dNowCharge = watched.dCharge;
  const double dNowCredit = watched.dCredit;
  // Compared as bytes would be too strict for -0.0; a value that is not a
  // number is never equal and so always counts as a change.
  if (watched.szMark[0] == cMark && dNowCharge == dCharge && dNowCredit == dCredit) return;
  cMark = watched.szMark[0];
  dCharge = dNowCharge;
  dCredit = dNowCredit;
  Changed();
}
