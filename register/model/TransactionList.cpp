// The open account's transactions as a doubly linked list of nodes.
#include "register/model/TransactionList.h"

TransactionNode* TransactionList::CreateNode() {
  Transaction* pTransaction = transactionPool.Take();
  if (pTransaction == nullptr) return nullptr;
  TransactionNode* pNode = nodePool.Take();
  if (pNode == nullptr) {
    transactionPool.Give(pTransaction);
    return nullptr;
  }
  pNode->pTransaction = pTransaction;
  return pNode;
}

TransactionList::~TransactionList() { ReleaseMemory(); }

TransactionNode* TransactionList::AppendTransaction() {
  TransactionNode* pNode = CreateNode();
  if (pNode == nullptr) return nullptr;
  // A node after the tail moves no other one's index: what was found stays.
  ++iMembership;
  const unsigned long iShapeBefore = iShape;
  const bool bCounted = bCountKnown;
  ShapeChanged();
  if (iAnchorShape == iShapeBefore) iAnchorShape = iShape;
  // A zero-filled Transaction is shown in both views.
  if (bCounted) NoteShownCount(iKnownCount + 1, knownCountMode);
  if (pTail == nullptr) {
    pHead = pTail = pFirstShown = pNode;
    pSaveCursor = nullptr;
    return pNode;
  }
  pNode->pPrev = pTail;
  pTail->pNext = pNode;
  pTail = pNode;
  return pNode;
}

Transaction* TransactionList::AppendTransactions(int iWanted, int* piGot) {
  *piGot = 0;
  if (iWanted <= 0) return nullptr;
  ShapeChanged();
  ++iMembership;
  std::size_t iRun = 0;
  Transaction* pRun = transactionPool.TakeRun(static_cast<std::size_t>(iWanted), &iRun);
  if (pRun == nullptr) return nullptr;
  std::size_t iLinked = 0;
  while (iLinked < iRun) {
    std::size_t iNodes = 0;
    TransactionNode* pNodes = nodePool.TakeRun(iRun - iLinked, &iNodes);
    if (pNodes == nullptr || iNodes == 0) break;
    if (pTail == nullptr) {
      pHead = pFirstShown = pNodes;
      pSaveCursor = nullptr;
    } else {
      pTail->pNext = pNodes;
    }
    // The run's nodes lie side by side: each links to its neighbours in the
    // run, the first to the old tail. Every field written at once: the node
    // needs no zero-filling first.
    Transaction* pTransactions = pRun + iLinked;
    TransactionNode* pPrevious = pTail;
    for (std::size_t i = 0; i < iNodes; ++i) {
      pNodes[i] =
          TransactionNode{pTransactions + i, 0.0, i + 1 < iNodes ? &pNodes[i + 1] : nullptr, pPrevious};
      pPrevious = &pNodes[i];
    }
    pTail = pPrevious;
    iLinked += iNodes;
  }
  // Transactions left without a node when memory ran out go back unused.
  for (std::size_t i = iLinked; i < iRun; ++i) transactionPool.Give(pRun + i);
  if (iLinked == 0) return nullptr;
  *piGot = static_cast<int>(iLinked);
  return pRun;
}

void TransactionList::InsertBefore(TransactionNode* pNode, TransactionNode* pNewNode) {
  if (pNewNode == nullptr) return;
  ShapeChanged();
  ++iMembership;
  if (pNode == nullptr || pHead == nullptr) {
    // Nothing to stand in front of: the new node ends the list.
    pNewNode->pNext = nullptr;
    pNewNode->pPrev = pTail;
    if (pTail != nullptr) {
      pTail->pNext = pNewNode;
    } else {
      pHead = pFirstShown = pNewNode;
      pSaveCursor = nullptr;
    }
    pTail = pNewNode;
    return;
  }
  pNewNode->pNext = pNode;
  pNewNode->pPrev = pNode->pPrev;
  if (pNode->pPrev != nullptr) {
    pNode->pPrev->pNext = pNewNode;
  } else {
    pHead = pNewNode;
  }
  pNode->pPrev = pNewNode;
}

void TransactionList::Unlink(TransactionNode* pNode) {
  if (pNode == nullptr) return;
  ShapeChanged();
  ++iMembership;
  TransactionNode* pPrev = pNode->pPrev;
  TransactionNode* pNext = pNode->pNext;
  if (pPrev != nullptr) {
    pPrev->pNext = pNext;
  } else if (pHead == pNode) {
    pHead = pNext;
  }
  if (pNext != nullptr) {
    pNext->pPrev = pPrev;
  } else if (pTail == pNode) {
    pTail = pPrev;
  }
  if (pFirstShown == pNode) pFirstShown = pNext != nullptr ? pNext : pPrev;
  // The walk goes on with the node after the one removed.
  if (pSaveCursor == pNode) pSaveCursor = pPrev;
  transactionPool.Give(pNode->pTransaction);
  nodePool.Give(pNode);
}

void TransactionList::FreeAll() {
  // The pools own the storage: every node and Transaction goes at once, and
  // the next account is built in the same memory.
  pHead = pTail = pFirstShown = pSaveCursor = nullptr;
  ShapeChanged();
  ++iMembership;
  nodePool.Recycle();
  transactionPool.Recycle();
}

void TransactionList::ReleaseMemory() {
  FreeAll();
  nodePool.ReleaseAll();
  transactionPool.ReleaseAll();
}

void TransactionList::PositionFirstShown(int k, ViewMode mode) {
  TransactionNode* pNode = pHead;
  if (pNode == nullptr) {
    pFirstShown = nullptr;
    return;
  }
  if (mode == VIEW_ALL) {
    for (int i = 0; i < k && pNode->pNext != nullptr; ++i) pNode = pNode->pNext;
    pFirstShown = pNode;
    return;
  }
  while (IsReconciled(*pNode->pTransaction) && pNode->pNext != nullptr) pNode = pNode->pNext;
  for (int i = 0; i < k; ++i) {
    TransactionNode* pStep = pNode->pNext;
    while (pStep != nullptr && IsReconciled(*pStep->pTransaction)) pStep = pStep->pNext;
    if (pStep == nullptr) break;
    pNode = pStep;
  }
  pFirstShown = pNode;
}

namespace {

bool IsShown(const TransactionNode* pNode, ViewMode mode) {
  return mode == VIEW_ALL || !IsReconciled(*pNode->pTransaction);
}

// From a shown node, iSteps shown transactions on (or back, for a negative
// count); stops at the last (first) shown one. Answers the steps made.
int StepShown(TransactionNode*& pNode, int iSteps, ViewMode mode) {
  int iMade = 0;
  while (iSteps > 0) {
    TransactionNode* pStep = pNode->pNext;
    while (pStep != nullptr && !IsShown(pStep, mode)) pStep = pStep->pNext;
    if (pStep == nullptr) break;
    pNode = pStep;
    --iSteps;
    ++iMade;
  }
  while (iSteps < 0) {
    TransactionNode* pStep = pNode->pPrev;
    while (pStep != nullptr && !IsShown(pStep, mode)) pStep = pStep->pPrev;
    if (pStep == nullptr) break;
    pNode = pStep;
    ++iSteps;
    --iMade;
  }
  return iMade;
}

int Distance(int a, int b) { return a > b ? a - b : b - a; }

}  // namespace

void TransactionList::PositionFirstShownNear(int k, ViewMode mode) {
  if (pHead == nullptr || k < 0) {
    PositionFirstShown(k, mode);
    return;
  }
  // The last shown transaction, when the count is known and there is one.
  TransactionNode* pLast = nullptr;
  int iLast = 0;
  if (bCountKnown && knownCountMode == mode && iKnownCount > 0) {
    pLast = pTail;
    while (pLast != nullptr && !IsShown(pLast, mode)) pLast = pLast->pPrev;
    iLast = iKnownCount - 1;
  }
  const bool bAnchor =
      pAnchor != nullptr && iAnchorShape == iShape && anchorMode == mode && IsShown(pAnchor, mode);
  int iBest = k;  // from the head
  TransactionNode* pFrom = nullptr;
  int iFrom = 0;
  if (bAnchor && Distance(k, iAnchorIndex) < iBest) {
    iBest = Distance(k, iAnchorIndex);
    pFrom = pAnchor;
    iFrom = iAnchorIndex;
  }
  if (pLast != nullptr && Distance(k, iLast) < iBest) {
    pFrom = pLast;
    iFrom = iLast;
  }
  if (pFrom == nullptr) {
    // From the head: from its first shown transaction, which View Current
    // finds behind every reconciled one, so it is found once per shape.
    pFrom = FirstShownNode(mode);
    if (pFrom == nullptr) {
      // Nothing shown: the walk settles on the tail.
      PositionFirstShown(k, mode);
      return;
    }
    iFrom = 0;
  }
  TransactionNode* pNode = pFrom;
  const int iIndex = iFrom + StepShown(pNode, k - iFrom, mode);
  pFirstShown = pNode;
  pAnchor = pNode;
  iAnchorIndex = iIndex;
  anchorMode = mode;
  iAnchorShape = iShape;
}

TransactionNode* TransactionList::FirstShownNode(ViewMode mode) {
  if (iFirstShape != iShape || firstMode != mode) {
    pFirstShownNode = pHead;
    while (pFirstShownNode != nullptr && !IsShown(pFirstShownNode, mode))
      pFirstShownNode = pFirstShownNode->pNext;
    iFirstShape = iShape;
    firstMode = mode;
  }
  return pFirstShownNode;
}

TransactionNode* TransactionList::NextForSave() {
  pSaveCursor = pSaveCursor == nullptr ? pHead : pSaveCursor->pNext;
  return pSaveCursor;
}

int TransactionList::Count() const {
  int iCount = 0;
  for (const TransactionNode* pNode = pHead; pNode != nullptr; pNode = pNode->pNext) ++iCount;
  return iCount;
}
