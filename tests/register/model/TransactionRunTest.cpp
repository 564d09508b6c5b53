// Tests of reading runs of transaction records straight into the list.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "register/model/TransactionList.h"
#include "support/AccountFixture.h"

namespace {

// Appends iWanted transactions run by run, filling each run as a reader
// would (every byte), and answers the runs as they came.
struct TakenRun {
  Transaction* pFirst;
  int iCount;
};
std::vector<TakenRun> AppendRuns(TransactionList& list, int iWanted, unsigned char cFill) {
  std::vector<TakenRun> aRuns;
  for (int iDone = 0; iDone < iWanted;) {
    int iGot = -1;
    Transaction* pRun = list.AppendTransactions(iWanted - iDone, &iGot);
    if (pRun == nullptr || iGot <= 0) {
      ADD_FAILURE() << "no run after " << iDone << " of " << iWanted;
      break;
    }
    std::memset(static_cast<void*>(pRun), cFill, sizeof(Transaction) * static_cast<std::size_t>(iGot));
    aRuns.push_back({pRun, iGot});
    iDone += iGot;
  }
  return aRuns;
}

// The list from head to tail is linked both ways and its nodes hold, in
// order, the Transactions of the runs.
void ExpectListOfRuns(const TransactionList& list, const std::vector<TransactionNode*>& aBefore,
                      const std::vector<TakenRun>& aRuns) {
  std::vector<const Transaction*> aExpected;
  std::size_t nExpected = aBefore.size();
  for (const TakenRun& run : aRuns) nExpected += static_cast<std::size_t>(run.iCount);
  aExpected.reserve(nExpected);
  for (const TransactionNode* pNode : aBefore) aExpected.push_back(pNode->pTransaction);
  for (const TakenRun& run : aRuns)
    for (int i = 0; i < run.iCount; ++i) aExpected.push_back(run.pFirst + i);

  std::size_t i = 0;
  const TransactionNode* pPrev = nullptr;
  for (const TransactionNode* pNode = list.pHead; pNode != nullptr; pNode = pNode->pNext, ++i) {
    ASSERT_LT(i, aExpected.size());
    ASSERT_EQ(pNode->pTransaction, aExpected[i]) << "node " << i;
    ASSERT_EQ(pNode->pPrev, pPrev) << "node " << i;
    pPrev = pNode;
  }
  EXPECT_EQ(i, aExpected.size());
  EXPECT_EQ(list.pTail, pPrev);
}

TEST(TransactionListRuns, RunsLieSideBySideAndAreLinkedInOrder) {
  for (int iWanted : {1, 5, 1000, 1024, 1025, 3000}) {
    SCOPED_TRACE(iWanted);
    TransactionList list;
    std::vector<TakenRun> aRuns = AppendRuns(list, iWanted, 0xAB);
    int iTotal = 0;
    for (const TakenRun& run : aRuns) {
      iTotal += run.iCount;
      // One read fills a run; whole cache lines keep it cheap.
      EXPECT_EQ(reinterpret_cast<std::uintptr_t>(run.pFirst) % 64, 0u);
    }
    EXPECT_EQ(iTotal, iWanted);
    // A run is never cut smaller than it has to be: only a slab's end ends one.
    for (std::size_t r = 0; r + 1 < aRuns.size(); ++r) EXPECT_EQ(aRuns[r].iCount, aRuns[0].iCount);
    ExpectListOfRuns(list, {}, aRuns);
    EXPECT_EQ(list.Count(), iWanted);
    EXPECT_EQ(list.pFirstShown, list.pHead);
    EXPECT_EQ(list.pSaveCursor, nullptr);
    for (const TransactionNode* pNode = list.pHead; pNode != nullptr; pNode = pNode->pNext)
      ASSERT_EQ(pNode->dBalance, 0.0);
    // The caller's bytes are what the list holds.
    EXPECT_EQ(list.pTail->pTransaction->szDescription[5], static_cast<char>(0xAB));
  }
}

TEST(TransactionListRuns, ARunFollowsTheTailAndLeavesTheViewAndTheSaveWalkAlone) {
  TransactionList list;
  std::vector<TransactionNode*> aBefore = {list.AppendTransaction(), list.AppendTransaction()};
  list.pFirstShown = aBefore[1];
  ASSERT_EQ(list.NextForSave(), aBefore[0]);

  // Past the ends of the slabs of both pools, which the two singles have
  // put out of step.
  std::vector<TakenRun> aRuns = AppendRuns(list, 2000, 0x11);
  ExpectListOfRuns(list, aBefore, aRuns);
  EXPECT_EQ(list.pHead, aBefore[0]);
  EXPECT_EQ(list.pFirstShown, aBefore[1]);
  EXPECT_EQ(list.pSaveCursor, aBefore[0]);

  // One at a time again after the run: a zero-filled Transaction at the end.
  TransactionNode* pAfter = list.AppendTransaction();
  ASSERT_NE(pAfter, nullptr);
  EXPECT_EQ(pAfter->pPrev->pTransaction, aRuns.back().pFirst + aRuns.back().iCount - 1);
  EXPECT_EQ(list.pTail, pAfter);
  const Transaction zero{};
  EXPECT_TRUE(SameRecord(*pAfter->pTransaction, zero));
  EXPECT_EQ(list.Count(), 2003);
}

TEST(TransactionListRuns, NothingWantedGivesNothing) {
  TransactionList list;
  TransactionNode* pOnly = list.AppendTransaction();
  for (int iWanted : {0, -1, -1000}) {
    int iGot = 99;
    EXPECT_EQ(list.AppendTransactions(iWanted, &iGot), nullptr);
    EXPECT_EQ(iGot, 0);
  }
  EXPECT_EQ(list.pHead, pOnly);
  EXPECT_EQ(list.pTail, pOnly);
  EXPECT_EQ(list.Count(), 1);
}

TEST(TransactionListRuns, TransactionsOfARunAreReleasedOneByOneAndComeBackZeroFilled) {
  TransactionList list;
  std::vector<TakenRun> aRuns = AppendRuns(list, 5, 0xCD);
  ASSERT_EQ(aRuns.size(), 1u);
  TransactionNode* pThird = list.pHead->pNext->pNext;
  ASSERT_EQ(pThird->pTransaction, aRuns[0].pFirst + 2);
  list.Unlink(pThird);
  EXPECT_EQ(list.Count(), 4);
  EXPECT_EQ(list.pHead->pNext->pNext->pTransaction, aRuns[0].pFirst + 3);
  EXPECT_EQ(list.pHead->pNext->pNext->pPrev, list.pHead->pNext);

  // The released place is taken again by a new transaction, cleared of the
  // bytes the run held.
  TransactionNode* pNew = list.CreateNode();
  ASSERT_NE(pNew, nullptr);
  EXPECT_EQ(pNew->pTransaction, aRuns[0].pFirst + 2);
  const Transaction zero{};
  EXPECT_TRUE(SameRecord(*pNew->pTransaction, zero));
  list.InsertBefore(list.pHead, pNew);
  EXPECT_EQ(list.Count(), 5);
}

TEST(TransactionListRuns, AListReadInRunsReservesLittleMoreThanItHolds) {
  // The last run's slabs are cut to it: what is reserved beyond the items
  // is under one step of 64 items per pool and a line per slab.
  const std::size_t iItem = sizeof(Transaction) + sizeof(TransactionNode);
  for (int iCount : {300, 1000, 1025, 3000, 100000}) {
    SCOPED_TRACE(iCount);
    TransactionList list;
    AppendRuns(list, iCount, 0x22);
    const std::size_t n = static_cast<std::size_t>(iCount);
    const std::size_t iSlabs = 2 * (n / 1024 + 1);
    EXPECT_GE(list.BytesReserved(), n * iItem);
    EXPECT_LE(list.BytesReserved(), (n + 63) * iItem + iSlabs * 64);
    EXPECT_LE(list.BytesReserved(), n * 200);
  }
}

TEST(TransactionListRuns, TheNextAccountIsReadIntoTheSameMemory) {
  TransactionList list;
  AppendRuns(list, 2500, 0x01);
  const std::size_t iReserved = list.BytesReserved();
  EXPECT_GE(iReserved, 2500u * (sizeof(Transaction) + sizeof(TransactionNode)));
  for (int iRound = 0; iRound < 3; ++iRound) {
    list.FreeAll();
    std::vector<TakenRun> aRuns = AppendRuns(list, 2500, static_cast<unsigned char>(0x10 + iRound));
    ExpectListOfRuns(list, {}, aRuns);
    EXPECT_EQ(list.BytesReserved(), iReserved);
  }
}

}  // namespace
