// Keeps the list in date order by moving the edited transaction to its place.
#include "register/model/DateOrdering.h"

#include "common/DiagnosticLog.h"
#include "register/model/RegisterState.h"

namespace {

bool HasDate(const TransactionNode* pNode) {
  return pNode != nullptr && pNode->pTransaction != nullptr && pNode->pTransaction->szDateKey[0] != '\0';
}

void Exchange(TransactionNode* pA, TransactionNode* pB) {
  Transaction* pHeld = pA->pTransaction;
  pA->pTransaction = pB->pTransaction;
  pB->pTransaction = pHeld;
}

// True when the edited transaction cur must go in front of its predecessor
// other. The third key breaks a tie of dates only when both carry one.
bool BelongsBefore(const Transaction& cur, const Transaction& other) {
  const int iCurYear = cur.iYear;
  const int iOtherYear = other.iYear;
  if (iCurYear > iOtherYear) return false;
  if (iCurYear == iOtherYear) {
    const int iCurDay = cur.iDayOfYear;
    const int iOtherDay = other.iDayOfYear;
    WriteLog("SortList: iCurrentD %i > iNextD %i  iCurrentD > iNextD %i", iCurDay, iOtherDay,
             iCurDay > iOtherDay ? 1 : 0);
    if (iCurDay > iOtherDay) return false;
    if (iCurDay == iOtherDay) {
      const int iCurN = cur.iOrderN;
      const int iOtherN = other.iOrderN;
      WriteLog("iNextN %i  iCurrentN %i  (iCurrentN >= iNextN) %i", iOtherN, iCurN, iCurN >= iOtherN ? 1 : 0);
      if (iCurN == 0 || iOtherN == 0 || iCurN >= iOtherN) return false;
    }
  }
  return true;
}

// The mirror image for the successor, without trace.
bool BelongsAfter(const Transaction& cur, const Transaction& other) {
  const int iCurYear = cur.iYear;
  const int iOtherYear = other.iYear;
  if (iCurYear < iOtherYear) return false;
  if (iCurYear == iOtherYear) {
    const int iCurDay = cur.iDayOfYear;
    const int iOtherDay = other.iDayOfYear;
    if (iCurDay < iOtherDay) return false;
    if (iCurDay == iOtherDay) {
      const int iCurN = cur.iOrderN;
      const int iOtherN = other.iOrderN;
      if (iCurN == 0 || iOtherN == 0 || iCurN <= iOtherN) return false;
    }
  }
  return true;
}

}  // namespace

int SortBackward(TransactionList& list, TransactionNode* pNode, ViewMode mode, int iFirstShown) {
  if (!HasDate(pNode)) return 0;
  int bMoved = 0;
  while (pNode->pPrev != nullptr) {
    if (!BelongsBefore(*pNode->pTransaction, *pNode->pPrev->pTransaction)) break;
    Exchange(pNode, pNode->pPrev);
    bMoved = 1;
    pNode = pNode->pPrev;
  }
  if (bMoved) {
    list.ShapeChanged();
    list.PositionFirstShownNear(iFirstShown, mode);
  }
  return bMoved;
}

int SortForward(TransactionList& list, TransactionNode* pNode, ViewMode mode, int iFirstShown) {
  if (!HasDate(pNode)) return 0;
  int bMoved = 0;
  while (pNode->pNext != nullptr) {
    if (!BelongsAfter(*pNode->pTransaction, *pNode->pNext->pTransaction)) break;
    Exchange(pNode, pNode->pNext);
    bMoved = 1;
    pNode = pNode->pNext;
  }
  if (bMoved) {
    list.ShapeChanged();
    list.PositionFirstShownNear(iFirstShown, mode);
  }
  return bMoved;
}

void SortList(TransactionList& list, TransactionNode* pNode, ViewMode mode, int iFirstShown) {
  SortBackward(list, pNode, mode, iFirstShown);
  // From the same node, which after a move holds the neighbour it passed.
  SortForward(list, pNode, mode, iFirstShown);
}

namespace {
// Constant-initialised, so that a handler set from a static constructor stays.
OrderChangedHandler pfnOrderChanged = nullptr;
}  // namespace

void SetOrderChangedHandler(OrderChangedHandler pfnHandler) { pfnOrderChanged = pfnHandler; }

void SortList() {
  TransactionNode* pNode = CurrentRowNode();
  const ViewMode mode = ViewModeFromFlag(bViewCurrent);
  int bMoved = SortBackward(TheTransactionList, pNode, mode, iFirstShown);
  bMoved |= SortForward(TheTransactionList, pNode, mode, iFirstShown);
  if (bMoved != 0 && pfnOrderChanged != nullptr) pfnOrderChanged();
}
