// Tests of keeping the list in date order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LogCapture.h"
#include "ModelFixture.h"
#include "register/model/DateOrdering.h"
#include "register/model/RegisterState.h"

namespace {

// Builds the trace line expected for a comparison of two days of the year. The last digit is 1
// only when the edited day is strictly later: DayLine(20, 41) and DayLine(91, 91) both end in 0,
// DayLine(20, 5) ends in 1.
std::string DayLine(int iCur, int iOther) {
  return "SortList: iCurrentD " + std::to_string(iCur) + " > iNextD " + std::to_string(iOther) +
         "  iCurrentD > iNextD " + (iCur > iOther ? "1" : "0");
}
// Takes the other number first, the reverse of DayLine, because the text names it first. The last
// digit alone does not decide a move: OrderLine(5, 3) and OrderLine(5, 0) both end in 0, yet only
// the first pair is exchanged, since a zero number breaks no tie.
std::string OrderLine(int iOther, int iCur) {
  return "iNextN " + std::to_string(iOther) + "  iCurrentN " + std::to_string(iCur) +
         "  (iCurrentN >= iNextN) " + (iCur >= iOther ? "1" : "0");
}

// One edit and its outcome. The log is compared in full, so an empty asLog demands silence and the
// order of its lines matters.
struct OrderingCase {
  const char* szName;
  std::vector<Entry> entries;
  int iEdited;          // index of the current row's node
  Entry edited;         // what the user stored into it
  const char* szOrder;  // descriptions head to tail afterwards
  std::vector<std::string> asLog;
};

TEST(SortList, MovesTheEditedTransactionToItsPlace) {
  const std::vector<Entry> kThree = {
      {"", "20070105", 0, 0, "jan5"}, {"", "20070210", 0, 0, "feb10"}, {"", "20070301", 0, 0, "mar1"}};
  const std::vector<Entry> kApril = {
      {"", "20070401", 0, 0, "a"}, {"", "20070401", 0, 0, "b"}, {"", "20070501", 0, 0, "c"}};
  // Only steps backward within one year leave a trace, so the forward cases expect an empty log
  // even when something moves. In the first case day 20 meets day 41 and passes it, then meets day
  // 5 and stops, giving two lines. April 1 is day 91 (90 + 1), which is why the ties show 91 twice
  // and then a line for the order numbers. An undated entry has year 0, so the step that meets it
  // is settled by year and adds no line.
  const OrderingCase aCases[] = {
      {"backward past a later date, stops at an earlier one",
       kThree,
       2,
       {"", "20070120", 0, 0, "jan20"},
       "jan5 jan20 feb10",
       {DayLine(20, 41), DayLine(20, 5)}},
      {"first edited after all others goes to the tail",
       kThree,
       0,
       {"", "20071231", 0, 0, "dec31"},
       "feb10 mar1 dec31",
       {}},
      {"same date: lands after those that stood before it",
       kApril,
       2,
       {"", "20070401", 0, 0, "c"},
       "a b c",
       {DayLine(91, 91), OrderLine(0, 0)}},
      {"same date moving forward: lands before those that stood after it",
       {{"", "20070105", 0, 0, "x"}, {"", "20070301", 0, 0, "y"}, {"", "20070301", 0, 0, "z"}},
       0,
       {"", "20070301", 0, 0, "x"},
       "x y z",
       {}},
      {"forward past an earlier date, stops at a later one",
       {{"", "20070105", 0, 0, "x"}, {"", "20070301", 0, 0, "y"}, {"", "20070303", 0, 0, "z"}},
       0,
       {"", "20070302", 0, 0, "x"},
       "y x z",
       {}},
      {"different years compare by year alone, without trace",
       {{"", "20070101", 0, 0, "newyear"}, {"", "20070601", 0, 0, "june"}},
       1,
       {"", "20061231", 0, 0, "eve"},
       "eve newyear",
       {}},
      {"a blank current row moves nothing", kThree, 0, {"", "", 0, 0, "blank"}, "blank feb10 mar1", {}},
      {"one transaction: nothing moves, nothing is logged",
       {{"", "20070101", 0, 0, "only"}},
       0,
       {"", "20070101", 0, 0, "only"},
       "only",
       {}},
      {"an undated transaction counts as earliest",
       {{"", "", 0, 0, "undated"}, {"", "20070105", 0, 0, "jan5"}, {"", "20070210", 0, 0, "feb10"}},
       2,
       {"", "20070101", 0, 0, "jan1"},
       "undated jan1 jan5",
       {DayLine(1, 5)}},
      {"both order numbers set break the tie backward",
       {{"", "20070401", 0, 0, "five", 5}, {"", "20070401", 0, 0, "three", 3}},
       1,
       {"", "20070401", 0, 0, "three", 3},
       "three five",
       {DayLine(91, 91), OrderLine(5, 3)}},
      {"one order number zero: no tie break",
       {{"", "20070401", 0, 0, "five", 5}, {"", "20070401", 0, 0, "zero", 0}},
       1,
       {"", "20070401", 0, 0, "zero", 0},
       "five zero",
       {DayLine(91, 91), OrderLine(5, 0)}},
      {"both order numbers set break the tie forward",
       {{"", "20070401", 0, 0, "five", 5}, {"", "20070401", 0, 0, "three", 3}},
       0,
       {"", "20070401", 0, 0, "five", 5},
       "three five",
       {}},
  };
  for (const OrderingCase& c : aCases) {
    // A fresh capture for each case keeps the lines of earlier cases out of the comparison.
    LogCapture log;
    ASSERT_TRUE(log.Entered());
    TransactionList list;
    FillList(list, c.entries);
    TransactionNode* pEdited = NodeAt(list, c.iEdited);
    // The edit overwrites the transaction where it stands, so the list may be out of order until
    // SortList runs.
    FillTransaction(*pEdited->pTransaction, c.edited);
    SortList(list, pEdited, VIEW_ALL, 0);
    EXPECT_EQ(Descriptions(list), c.szOrder) << c.szName;
    EXPECT_TRUE(LinksAreSound(list)) << c.szName;
    EXPECT_EQ(log.Messages(), c.asLog) << c.szName;
  }
}

// Sorting exchanges the transaction pointers between neighbouring nodes and leaves the nodes
// linked as they were. Code that holds a node across a sort therefore still has the same position,
// but perhaps another transaction, and the balance stays with the position.
TEST(SortList, TransactionsMoveWhileNodesAndBalancesStay) {
  TransactionList list;
  FillList(list, {{"", "20070105", 1, 0, "a"}, {"", "20070210", 2, 0, "b"}, {"", "20070301", 3, 0, "c"}});
  std::vector<TransactionNode*> apNodes;
  for (int i = 0; i < 3; ++i) {
    apNodes.push_back(NodeAt(list, i));
    apNodes[i]->dBalance = 10.0 * (i + 1);
  }
  Transaction* pMoved = apNodes[2]->pTransaction;
  FillTransaction(*pMoved, {"", "20070101", 3, 0, "c"});
  // The answer says whether anything moved, not how far: c passes both b and a here, and the
  // result is still 1.
  EXPECT_EQ(SortBackward(list, apNodes[2], VIEW_ALL, 0), 1);
  // The same node now holds b and is the tail, so there is nothing left to move forward.
  EXPECT_EQ(SortForward(list, apNodes[2], VIEW_ALL, 0), 0);
  EXPECT_EQ(apNodes[0]->pTransaction, pMoved);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(NodeAt(list, i), apNodes[i]);
    EXPECT_EQ(apNodes[i]->dBalance, 10.0 * (i + 1));
  }
  EXPECT_EQ(Descriptions(list), "c a b");
}

TEST(SortList, WithTheLogOffNothingIsWritten) {
  LogCapture log(false);
  ASSERT_TRUE(log.Entered());
  TransactionList list;
  FillList(list, {{"", "20070105", 0, 0, "a"}, {"", "20070110", 0, 0, "b"}, {"", "20070110", 0, 0, "c"}});
  // January 1 passes two dates of the same year, days 10 and 5, so with the log on this sort would
  // write two lines.
  FillTransaction(*list.pTail->pTransaction, {"", "20070101", 0, 0, "c"});
  SortList(list, list.pTail, VIEW_ALL, 0);
  EXPECT_EQ(Descriptions(list), "c a b");
  EXPECT_FALSE(std::ifstream(log.LogPath()).good());
}

// These tests work on the global list and grid state that SortList without arguments reads.
// Whatever a test leaves there would reach the next one, so the teardown puts it back.
class OpenAccountOrdering : public ::testing::Test {
 protected:
  void TearDown() override {
    TheTransactionList.FreeAll();
    // The rows would otherwise keep pointing at nodes of the list just emptied.
    for (TransactionNode*& pNode : apRowNode) pNode = nullptr;
    iCurRow = 0;
    iFirstShown = 0;
    bViewCurrent = VIEW_CURRENT;
  }
};

// The entry marked R is hidden in this view, so the first shown node starts as the second one.
// After c crosses it, that second node holds r, and keeping the old pointer would show a hidden
// entry first.
TEST_F(OpenAccountOrdering, ACrossingMoveInViewCurrentReDerivesTheFirstShownNode) {
  FillList(TheTransactionList,
           {{"R", "20070101", 0, 0, "r"}, {"", "20070201", 0, 0, "a"}, {"", "20070301", 0, 0, "c"}});
  bViewCurrent = VIEW_CURRENT;
  iFirstShown = 0;
  PositionFirstShown(0);
  ASSERT_EQ(TheTransactionList.pFirstShown, NodeAt(TheTransactionList, 1));
  // Rows show a and c; the cursor is on c, which the user dates before r.
  apRowNode[0] = NodeAt(TheTransactionList, 1);
  apRowNode[1] = NodeAt(TheTransactionList, 2);
  // The sort finds its node through this row, so the row table and the row number must both be set
  // before the call.
  iCurRow = 1;
  FillTransaction(*apRowNode[1]->pTransaction, {"", "20061231", 0, 0, "c"});
  SortList();
  EXPECT_EQ(Descriptions(TheTransactionList), "c r a");
  // The first open transaction now sits in the head node.
  EXPECT_EQ(TheTransactionList.pFirstShown, TheTransactionList.pHead);
}

int iOrderChangedCalls = 0;
void CountOrderChanged() { ++iOrderChangedCalls; }

TEST_F(OpenAccountOrdering, TheGridIsToldOnceWhenTransactionsMoved) {
  FillList(TheTransactionList,
           {{"", "20070105", 0, 0, "a"}, {"", "20070210", 0, 0, "b"}, {"", "20070301", 0, 0, "c"}});
  // The handler is a plain function without context, hence the counter at namespace scope.
  SetOrderChangedHandler(CountOrderChanged);
  iOrderChangedCalls = 0;
  apRowNode[0] = TheTransactionList.pTail;
  iCurRow = 0;
  SortList();  // already in its place
  EXPECT_EQ(iOrderChangedCalls, 0);
  FillTransaction(*TheTransactionList.pTail->pTransaction, {"", "20070101", 0, 0, "c"});
  SortList();  // two exchanges backward, one call
  EXPECT_EQ(iOrderChangedCalls, 1);
  EXPECT_EQ(Descriptions(TheTransactionList), "c a b");
  // With no handler set the sort must still work. The count stays at 1 although c moves past a and
  // b.
  SetOrderChangedHandler(nullptr);
  // The head node holds c after the previous sort, so the row has to be pointed there to edit c
  // again.
  apRowNode[0] = TheTransactionList.pHead;
  FillTransaction(*TheTransactionList.pHead->pTransaction, {"", "20071231", 0, 0, "c"});
  SortList();
  EXPECT_EQ(iOrderChangedCalls, 1);
  EXPECT_EQ(Descriptions(TheTransactionList), "a b c");
}

TEST_F(OpenAccountOrdering, NoCurrentNodeMovesNothing) {
  // The entries start out of date order, so a sort that picked either node would change the
  // result.
  FillList(TheTransactionList, {{"", "20070301", 0, 0, "late"}, {"", "20070101", 0, 0, "early"}});
  iCurRow = 5;  // a row that shows nothing
  SortList();
  iCurRow = 42;  // outside the grid
  SortList();
  EXPECT_EQ(Descriptions(TheTransactionList), "late early");
}

}  // namespace
