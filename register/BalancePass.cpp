// The balance pass run once per user action unless what it reads changed.
#include "register/BalancePass.h"

#include <cstring>

#include "register/model/Balances.h"
#include "register/model/CreditLimit.h"
#include "register/model/RegisterState.h"

int BalancePass::iDepth = 0;
bool BalancePass::bChanged = true;
unsigned long BalancePass::iOwnPass = 0;
TransactionNode* BalancePass::pFrom = nullptr;
int BalancePass::iAdded = 0;

namespace {

bool SameContext(const BalancePassContext& a, const BalancePassContext& b) {
  return a.iMembership == b.iMembership && a.pHead == b.pHead && a.pTail == b.pTail &&
         a.bViewCurrent == b.bViewCurrent && a.dLimit == b.dLimit;
}

}  // namespace

bool BalancePass::OutOfDate() {
  // Code outside the register that ran a pass of its own may have changed
  // anything before it: only the register's own pass is taken as current.
  if (iOwnPass != iBalancePassCount) {
    bChanged = true;
    pFrom = nullptr;
  }
  return bChanged;
}

int BalancePass::Run() {
  if (iDepth == 0) return Whole();
  BalancePassContext now = CurrentBalanceContext();
  // A blank line appended since moved the tail, and only that.
  if (bChanged && pFrom != nullptr && iAdded > 0 && now.pTail == pFrom &&
      pFrom->pPrev == lastBalanceContext.pTail) {
    now.pTail = lastBalanceContext.pTail;
    now.iMembership -= 1;
  }
  const bool bSameContext = SameContext(lastBalanceContext, now);
  if (!OutOfDate() && bSameContext) return iLastBalanceResult;
  if (!bSameContext || pFrom == nullptr) return Whole();
  const int iResult = RecomputeBalancesFrom(pFrom, iAdded);
  Settled();
  return iResult;
}

int BalancePass::Whole() {
  const int iResult = RecomputeBalances();
  Settled();
  return iResult;
}

void BalancePass::Settled() {
  bChanged = false;
  pFrom = nullptr;
  iOwnPass = iBalancePassCount;
}

void BalancePass::Changed() {
  bChanged = true;
  pFrom = nullptr;
  // A mark written or a node linked, removed or moved may change what the
  // view shows.
  TheTransactionList.ShapeChanged();
}

void BalancePass::AmountChanged(TransactionNode* pNode) {
  if (!OutOfDate()) {
    bChanged = true;
    pFrom = pNode;
    iAdded = 0;
  } else if (pFrom != pNode || iAdded != 0) {
    pFrom = nullptr;
  }
}

void BalancePass::Appended(TransactionNode* pNode) {
  if (!OutOfDate() && pNode != nullptr && pNode == TheTransactionList.pTail) {
    bChanged = true;
    pFrom = pNode;
    iAdded = 1;
    return;
  }
  Changed();
}
