#include "register/BalancePass.h"

#include "register/model/Balances.h"
#include "register/model/CreditLimit.h"
#include "register/model/RegisterState.h"

int BalancePass::iDepth = 0;
bool BalancePass::bKnown = false;
BalancePass::Seen BalancePass::seen{};

bool BalancePass::StillCurrent() {
  const TransactionList& list = TheTransactionList;
  return bKnown && seen.iPass == iBalancePassCount && seen.pHead == list.pHead && seen.pTail == list.pTail &&
         seen.bViewCurrent == bViewCurrent && seen.dLimit == TheCreditLimit.GetLimit();
}

int BalancePass::Run() {
  if (iDepth > 0 && StillCurrent()) return seen.iResult;
  const int iResult = RecomputeBalances();
  seen = Seen{iBalancePassCount, TheTransactionList.pHead,  TheTransactionList.pTail,
              bViewCurrent,      TheCreditLimit.GetLimit(), iResult};
  bKnown = true;
  return iResult;
}

void BalancePass::Changed() {
  bKnown = false;
  // A mark written or a node linked, removed or moved may change what the
  // view shows.
  TheTransactionList.ShapeChanged();
}

void BalancePass::AmountChanged(const TransactionNode*) { Changed(); }
