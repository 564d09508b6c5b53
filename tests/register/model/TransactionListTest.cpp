// Tests of the transaction list's operations and invariants.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "ModelFixture.h"
#include "register/model/TransactionList.h"
#include "support/AccountFixture.h"

namespace {

std::vector<Entry> ThreeEntries() {
  return {{"", "20070105", 1, 0, "a"}, {"", "20070210", 2, 0, "b"}, {"", "20070301", 3, 0, "c"}};
}

TEST(TransactionListAppend, FirstNodeOfAnEmptyListIsHeadTailAndFirstShown) {
  TransactionList list;
  FillList(list, ThreeEntries());
  list.FreeAll();
  EXPECT_EQ(list.pHead, nullptr);
  EXPECT_EQ(list.pTail, nullptr);
  EXPECT_EQ(list.pFirstShown, nullptr);
  EXPECT_EQ(list.pSaveCursor, nullptr);

  TransactionNode* pNode = list.AppendTransaction();
  ASSERT_NE(pNode, nullptr);
  EXPECT_EQ(list.pHead, pNode);
  EXPECT_EQ(list.pTail, pNode);
  EXPECT_EQ(list.pFirstShown, pNode);
  EXPECT_EQ(pNode->pNext, nullptr);
  EXPECT_EQ(pNode->pPrev, nullptr);
  EXPECT_EQ(pNode->dBalance, 0.0);
  // The saving walk starts over from the new node.
  EXPECT_EQ(list.NextForSave(), pNode);
  EXPECT_EQ(list.NextForSave(), nullptr);
}

TEST(TransactionListAppend, NewTransactionsAreAllZeroEvenWhenStorageIsReused) {
  TransactionList list;
  FillList(list, ThreeEntries());
  NodeAt(list, 1)->dBalance = 42.0;
  list.Unlink(NodeAt(list, 1));
  list.FreeAll();
  FillList(list, ThreeEntries());
  list.Unlink(list.pTail);
  for (int i = 0; i < 2; ++i) {
    TransactionNode* pNode = i == 0 ? list.AppendTransaction() : list.CreateNode();
    ASSERT_NE(pNode, nullptr);
    EXPECT_EQ(pNode->dBalance, 0.0);
    const Transaction blank{};
    EXPECT_TRUE(SameRecord(*pNode->pTransaction, blank)) << "case " << i;
    if (i == 1) list.InsertBefore(list.pHead, pNode);
  }
  EXPECT_EQ(list.Count(), 4);
  EXPECT_TRUE(LinksAreSound(list));
}

TEST(TransactionListAppend, KeepsFileOrderAndLinksBothWays) {
  TransactionList list;
  FillList(list, {{"", "20070301", 0, 0, "late"}, {"", "20070105", 0, 0, "early"}, {"R", "", 0, 0, "blank"}});
  EXPECT_EQ(Descriptions(list), "late early blank");
  EXPECT_TRUE(LinksAreSound(list));
  EXPECT_EQ(list.Count(), 3);
  EXPECT_EQ(list.pFirstShown, list.pHead);
}

TEST(TransactionListInsertBefore, LinksInFrontOfTheGivenNode) {
  struct Case {
    int iAt;  // index of the node to insert in front of
    const char* szExpected;
  };
  const Case aCases[] = {{0, "new a b c"}, {1, "a new b c"}, {2, "a b new c"}};
  for (const Case& c : aCases) {
    TransactionList list;
    FillList(list, ThreeEntries());
    TransactionNode* pFirstShownBefore = list.pFirstShown;
    TransactionNode* pNew = list.CreateNode();
    FillTransaction(*pNew->pTransaction, {"", "", 0, 0, "new"});
    list.InsertBefore(NodeAt(list, c.iAt), pNew);
    EXPECT_EQ(Descriptions(list), c.szExpected) << "at " << c.iAt;
    EXPECT_TRUE(LinksAreSound(list)) << "at " << c.iAt;
    EXPECT_EQ(list.pHead == pNew, c.iAt == 0);
    // Making the new node the first shown one is the command's decision.
    EXPECT_EQ(list.pFirstShown, pFirstShownBefore);
  }
}

TEST(TransactionListInsertBefore, OnAnEmptyListTheNodeBecomesTheWholeList) {
  TransactionList list;
  TransactionNode* pNew = list.CreateNode();
  list.InsertBefore(nullptr, pNew);
  EXPECT_EQ(list.pHead, pNew);
  EXPECT_EQ(list.pTail, pNew);
  EXPECT_EQ(list.pFirstShown, pNew);
  EXPECT_TRUE(LinksAreSound(list));
}

TEST(TransactionListUnlink, JoinsNeighboursAndMovesTheEnds) {
  struct Case {
    int iAt;
    const char* szExpected;
  };
  const Case aCases[] = {{0, "b c"}, {1, "a c"}, {2, "a b"}};
  for (const Case& c : aCases) {
    TransactionList list;
    FillList(list, ThreeEntries());
    list.Unlink(NodeAt(list, c.iAt));
    EXPECT_EQ(Descriptions(list), c.szExpected) << "at " << c.iAt;
    EXPECT_TRUE(LinksAreSound(list)) << "at " << c.iAt;
    EXPECT_EQ(list.Count(), 2);
  }
}

TEST(TransactionListUnlink, TheOnlyNodeLeavesAnEmptyList) {
  TransactionList list;
  FillList(list, {{"", "", 0, 0, "only"}});
  list.Unlink(list.pHead);
  EXPECT_EQ(list.pHead, nullptr);
  EXPECT_EQ(list.pTail, nullptr);
  EXPECT_EQ(list.pFirstShown, nullptr);
  EXPECT_EQ(list.Count(), 0);
}

TEST(TransactionListUnlink, FirstShownAndSaveCursorNeverPointAtAReleasedNode) {
  TransactionList list;
  FillList(list, ThreeEntries());
  // First shown on the tail moves to the predecessor, elsewhere to the successor.
  list.pFirstShown = list.pTail;
  list.Unlink(list.pTail);
  EXPECT_EQ(list.pFirstShown, list.pTail);
  list.pFirstShown = list.pHead;
  list.Unlink(list.pHead);
  EXPECT_EQ(list.pFirstShown, list.pHead);
  EXPECT_EQ(Descriptions(list), "b");

  TransactionList walked;
  FillList(walked, ThreeEntries());
  walked.NextForSave();
  TransactionNode* pSecond = walked.NextForSave();
  walked.Unlink(pSecond);
  // The walk resumes with the node after the removed one.
  ASSERT_NE(walked.NextForSave(), nullptr);
  EXPECT_STREQ(walked.pSaveCursor->pTransaction->szDescription, "c");
}

TEST(TransactionListSaveWalk, VisitsEveryNodeOnceHeadFirst) {
  for (int iCount : {1, 2, 5}) {
    TransactionList list;
    for (int i = 0; i < iCount; ++i)
      list.AppendTransaction()->pTransaction->iOrderN = static_cast<uint16_t>(i + 1);
    list.pSaveCursor = nullptr;
    std::vector<int> aSeen;
    TransactionNode* pNode = nullptr;
    do {
      pNode = list.NextForSave();
      ASSERT_NE(pNode, nullptr);
      aSeen.push_back(pNode->pTransaction->iOrderN);
    } while (pNode->pNext != nullptr);
    std::vector<int> aExpected;
    aExpected.reserve(static_cast<std::size_t>(iCount));
    for (int i = 0; i < iCount; ++i) aExpected.push_back(i + 1);
    EXPECT_EQ(aSeen, aExpected) << iCount << " nodes";
  }
}

TEST(TransactionListPositionFirstShown, CountsAsTheViewShows) {
  // R = reconciled, o = open, X = a mark only a file can hold (shown in both views).
  struct Case {
    std::vector<const char*> aMarks;
    ViewMode mode;
    int k;
    int iExpected;  // index of the node in the list
  };
  const Case aCases[] = {
      {{"R"}, VIEW_CURRENT, 0, 0},               // one node, reconciled: still yields it
      {{""}, VIEW_ALL, 0, 0},                    // one node in View All
      {{"R", "R", "R"}, VIEW_CURRENT, 0, 2},     // all reconciled: the tail
      {{"R", "", "R", ""}, VIEW_CURRENT, 0, 1},  // first open one
      {{"R", "", "R", ""}, VIEW_CURRENT, 1, 3},  // reconciled ones between are skipped
      {{"R", "", "R", "R", "", ""}, VIEW_CURRENT, 2, 5},
      {{"R", "", "R", ""}, VIEW_ALL, 2, 2},  // View All counts every node
      {{"", "X", ""}, VIEW_CURRENT, 1, 1},   // an odd mark is shown in View Current
      {{"R", "", "R"}, VIEW_CURRENT, 5, 1},  // past the shown ones: the last shown one
      {{"", ""}, VIEW_ALL, 9, 1},            // past the end: the tail
  };
  for (const Case& c : aCases) {
    TransactionList list;
    std::vector<Entry> aEntries;
    for (const char* szMark : c.aMarks) aEntries.push_back({szMark, "", 0, 0, ""});
    FillList(list, aEntries);
    list.PositionFirstShown(c.k, c.mode);
    EXPECT_EQ(list.pFirstShown, NodeAt(list, c.iExpected))
        << c.aMarks.size() << " nodes, view " << c.mode << ", k " << c.k;
  }
  TransactionList empty;
  empty.PositionFirstShown(0, VIEW_CURRENT);
  EXPECT_EQ(empty.pFirstShown, nullptr);
}

TEST(TransactionMarks, OnlyTheFirstByteDecides) {
  struct Case {
    const char aMark[2];
    bool bReconciled;
    bool bOpen;
  };
  const Case aCases[] = {{"R", true, false}, {"", false, true}, {"r", false, false}, {"X", false, false}};
  for (const Case& c : aCases) {
    Transaction transaction{};
    transaction.szMark[0] = c.aMark[0];
    transaction.szMark[1] = 'Z';  // never looked at
    EXPECT_EQ(IsReconciled(transaction), c.bReconciled) << c.aMark;
    EXPECT_EQ(IsOpenTransaction(transaction), c.bOpen) << c.aMark;
  }
}

TEST(TransactionListFreeAll, TheNextAccountReusesTheMemoryOfTheLast) {
  TransactionList list;
  for (int i = 0; i < 1000; ++i) list.AppendTransaction()->pTransaction->dCharge = 1.0;
  EXPECT_EQ(list.Count(), 1000);
  const std::size_t iReserved = list.BytesReserved();
  EXPECT_GE(iReserved, 1000 * (sizeof(Transaction) + sizeof(TransactionNode)));
  list.FreeAll();
  EXPECT_EQ(list.Count(), 0);
  for (int i = 0; i < 1000; ++i) {
    TransactionNode* pNode = list.AppendTransaction();
    // Reused storage comes back blank, as new storage does.
    ASSERT_EQ(pNode->pTransaction->dCharge, 0.0) << i;
    ASSERT_EQ(pNode->dBalance, 0.0) << i;
  }
  EXPECT_EQ(list.BytesReserved(), iReserved);
  EXPECT_TRUE(LinksAreSound(list));
  list.ReleaseMemory();
  EXPECT_EQ(list.BytesReserved(), 0u);
  EXPECT_EQ(list.pHead, nullptr);
  FillList(list, ThreeEntries());
  EXPECT_EQ(Descriptions(list), "a b c");
}

}  // namespace

// Walking from the last place found or from the tail must find the very
// node a walk from the head finds, whatever the list went through between.
TEST(TransactionListPositionFirstShown, FromTheNearestPlaceFindsWhatTheHeadWalkFinds) {
  unsigned iSeed = 12345;
  auto Random = [&iSeed](int n) {
    iSeed = iSeed * 1103515245u + 12345u;
    return static_cast<int>((iSeed >> 8) % static_cast<unsigned>(n));
  };
  for (ViewMode mode : {VIEW_ALL, VIEW_CURRENT}) {
    TransactionList list;
    for (int i = 0; i < 300; ++i) {
      const char* aszMarks[] = {"R", "", "", "X"};
      FillTransaction(*list.AppendTransaction()->pTransaction, {aszMarks[Random(4)], "20070101", 1, 0, "t"});
    }
    list.ShapeChanged();
    for (int iRound = 0; iRound < 2000; ++iRound) {
      SCOPED_TRACE(iRound);
      int iShown = 0;
      for (TransactionNode* p = list.pHead; p != nullptr; p = p->pNext) {
        if (mode == VIEW_ALL || !IsReconciled(*p->pTransaction)) ++iShown;
      }
      switch (Random(12)) {
        case 0:  // what the balance pass tells it
          list.NoteShownCount(iShown, mode);
          break;
        case 1: {  // a mark written
          TransactionNode* p = NodeAt(list, Random(list.Count()));
          p->pTransaction->szMark[0] = p->pTransaction->szMark[0] == 'R' ? '\0' : 'R';
          list.ShapeChanged();
          break;
        }
        case 2:  // a blank line appended or removed
          if (Random(2) == 0) {
            list.AppendTransaction();
          } else if (list.pHead != list.pTail) {
            list.Unlink(list.pTail);
          }
          break;
        case 3:
          if (list.pHead != list.pTail) list.Unlink(NodeAt(list, Random(list.Count())));
          break;
        default: {
          // Mostly moves near the last one, as paging makes them, sometimes
          // anywhere and past the end.
          const int k = Random(3) == 0 ? Random(iShown + 20) : std::max(0, iShown - 1 - Random(60));
          list.PositionFirstShownNear(k, mode);
          TransactionNode* pNear = list.pFirstShown;
          list.PositionFirstShown(k, mode);
          ASSERT_EQ(pNear, list.pFirstShown) << "k " << k << " of " << iShown;
        }
      }
    }
  }
}
