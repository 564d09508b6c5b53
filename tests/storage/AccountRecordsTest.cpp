// Tests of reading an account's records into a list.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "StorageFixtures.h"
#include "common/ProgramGlobals.h"
#include "platform/Platform.h"
#include "register/model/Balances.h"
#include "register/model/ModelFixture.h"
#include "storage/AccountFileReader.h"
#include "storage/AccountRecords.h"
#include "storage/DataFile.h"
#include "storage/StorageMessages.h"
#include "support/AccountFixture.h"

namespace {

// Records as a damaged or foreign file may hold them: arbitrary bytes, so
// that many texts run to their field's end without a terminator, mixed with
// sound records whose texts end early.
Bytes MixedRecords(int iCount, std::uint32_t iSeed) {
  Bytes bytes;
  std::uint32_t x = iSeed;
  for (int i = 0; i < iCount; ++i) {
    if (i % 3 == 0) {
      bytes += RecordBytes("20070101", 2007, 1, "Record " + std::to_string(i), i);
      continue;
    }
    for (int b = 0; b < 128; ++b) {
      x = x * 1664525u + 1013904223u;
      bytes += static_cast<char>((x >> 24) | 1);  // no zero byte at all
    }
  }
  return bytes;
}

// What reading one record at a time into zero-filled records gives.
std::vector<Transaction> ReadOneByOne(const std::string& path, int iCount) {
  DataFile file;
  std::vector<Transaction> aRecords(static_cast<std::size_t>(iCount));
  EXPECT_EQ(file.OpenForRead(path.c_str()), 1);
  file.SeekFirstRecord();
  for (Transaction& record : aRecords) file.ReadRecord(&record);
  file.Close();
  return aRecords;
}

class AccountRecordsTest : public StorageTest {
 protected:
  void SetUp() override {
    StorageTest::SetUp();
    hMainWnd = reinterpret_cast<HWND>(0x5150);
  }
  void TearDown() override {
    hMainWnd = nullptr;
    StorageTest::TearDown();
  }
  // The list's Transactions, head to tail; also checks the links both ways.
  static std::vector<Transaction> ListRecords(const TransactionList& list) {
    std::vector<Transaction> aRecords;
    const TransactionNode* pPrev = nullptr;
    for (const TransactionNode* p = list.pHead; p != nullptr; p = p->pNext) {
      EXPECT_EQ(p->pPrev, pPrev);
      aRecords.push_back(*p->pTransaction);
      pPrev = p;
    }
    EXPECT_EQ(list.pTail, pPrev);
    return aRecords;
  }
  DataFile file;
};

TEST_F(AccountRecordsTest, ManyRecordsAtOnceReadAsOneAtATime) {
  constexpr int kRecords = 1500;  // several read-ahead buffers' worth
  const std::string path = Account("MIXED.TVN");
  WriteFileBytes(path, HeaderBytes("Mixed") + MixedRecords(kRecords, 7) + "tail");
  const std::vector<Transaction> aExpected = ReadOneByOne(path, kRecords + 3);

  struct Case {
    const char* szName;
    bool bSeek;               // else the header is read first, leaving read-ahead behind
    std::vector<int> aParts;  // records asked for by each ReadRecords; -1 = one ReadRecord
  } const cases[] = {
      {"all at once after the seek", true, {kRecords}},
      {"after the header's read-ahead", false, {kRecords}},
      {"single records between runs", false, {-1, 2, -1, 600, -1, -1, 700, 196}},
      {"runs across the end of the read-ahead", true, {511, 2, 987}},
      {"past the last whole record", true, {kRecords - 2, 5}},
      {"a record at a time at the end", true, {kRecords, -1, -1, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.szName);
    ASSERT_EQ(file.OpenForRead(path.c_str()), 1);
    if (c.bSeek) {
      EXPECT_EQ(file.SeekFirstRecord(), 128);
    } else {
      AccountHeader header{};
      file.ReadHeader(&header);
    }
    int iAt = 0;
    for (int iPart : c.aParts) {
      const int iWanted = iPart < 0 ? 1 : iPart;
      // Stale bytes in the target: every one must be written.
      std::vector<Transaction> aGot(static_cast<std::size_t>(iWanted));
      std::memset(static_cast<void*>(aGot.data()), 0xEE, aGot.size() * sizeof(Transaction));
      if (iPart < 0) {
        std::memset(static_cast<void*>(aGot.data()), 0, sizeof(Transaction));
        file.ReadRecord(aGot.data());
      } else {
        const int iWhole = iAt + iWanted <= kRecords ? iWanted : (kRecords > iAt ? kRecords - iAt : 0);
        EXPECT_EQ(file.ReadRecords(aGot.data(), iWanted), iWhole);
      }
      for (int i = 0; i < iWanted; ++i)
        ASSERT_TRUE(
            SameRecord(aGot[static_cast<std::size_t>(i)], aExpected[static_cast<std::size_t>(iAt + i)]))
            << "record " << iAt + i;
      iAt += iWanted;
    }
    file.Close();
  }
  // The file's tail: four bytes of a record ("t" and "a" in the mark,
  // which is cut at its width; "il" in the date key), the rest zero.
  const Transaction& partial = aExpected[kRecords];
  EXPECT_STREQ(partial.szMark, "t");
  EXPECT_STREQ(partial.szDateKey, "il");
  EXPECT_TRUE(SameRecord(aExpected[kRecords + 1], Transaction{}));
  EXPECT_TRUE(driver.aBoxes.empty());
}

TEST_F(AccountRecordsTest, TheListHoldsTheFileInFileOrderOverTheLastAccountsMemory) {
  // Each account is read into the memory the one before left behind.
  struct Case {
    const char* szName;
    int iRecords;  // in the file
    int iCount;    // as counted before reading
    Bytes sTail;   // after the last whole record
  } const cases[] = {
      {"a large account", 2600, 2600, ""},
      {"a smaller one after it", 700, 700, "xyz"},
      {"one record", 1, 1, ""},
      {"a file that lost records after it was counted", 1030, 1040, "Ry"},
  };
  std::uint32_t iSeed = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.szName);
    const std::string path = Account("LIST.TVN");
    WriteFileBytes(path, HeaderBytes("List") + MixedRecords(c.iRecords, ++iSeed) + c.sTail);
    const std::vector<Transaction> aExpected = ReadOneByOne(path, c.iCount);

    ASSERT_EQ(ReadAccountRecords(file, path.c_str(), c.iCount, TheTransactionList), ACCOUNT_READ_OK);
    EXPECT_EQ(file.IsOpen(), 0);
    const std::vector<Transaction> aGot = ListRecords(TheTransactionList);
    ASSERT_EQ(aGot.size(), aExpected.size());
    for (std::size_t i = 0; i < aGot.size(); ++i)
      ASSERT_TRUE(SameRecord(aGot[i], aExpected[i])) << "record " << i;
    EXPECT_EQ(TheTransactionList.pFirstShown, TheTransactionList.pHead);
    EXPECT_EQ(TheTransactionList.pSaveCursor, nullptr);
  }
  EXPECT_TRUE(driver.aBoxes.empty());
}

TEST_F(AccountRecordsTest, NoRecordsGiveOneBlankTransactionWithoutOpeningTheFile) {
  const std::string path = Account("FULL.TVN");
  WriteFileBytes(path, HeaderBytes("Full") + MixedRecords(50, 3));
  ASSERT_EQ(ReadAccountRecords(file, path.c_str(), 50, TheTransactionList), ACCOUNT_READ_OK);

  // The count alone decides; the path is not even looked at.
  ASSERT_EQ(ReadAccountRecords(file, Account("MISSING.TVN").c_str(), 0, TheTransactionList), ACCOUNT_READ_OK);
  ASSERT_NE(TheTransactionList.pHead, nullptr);
  EXPECT_EQ(TheTransactionList.pHead, TheTransactionList.pTail);
  EXPECT_EQ(TheTransactionList.pFirstShown, TheTransactionList.pHead);
  EXPECT_TRUE(SameRecord(*TheTransactionList.pHead->pTransaction, Transaction{}));
  EXPECT_TRUE(driver.aBoxes.empty());
}

TEST_F(AccountRecordsTest, AFileThatCannotBeOpenedLeavesTheListEmpty) {
  const std::string path = Account("GONE.TVN");
  WriteFileBytes(path, HeaderBytes("Gone") + MixedRecords(20, 4));
  ASSERT_EQ(ReadAccountRecords(file, path.c_str(), 20, TheTransactionList), ACCOUNT_READ_OK);
  ASSERT_EQ(TheTransactionList.Count(), 20);
  ASSERT_EQ(unlink(path.c_str()), 0);

  EXPECT_EQ(ReadAccountRecords(file, path.c_str(), 20, TheTransactionList), ACCOUNT_READ_CANNOT_OPEN);
  EXPECT_EQ(TheTransactionList.pHead, nullptr);
  EXPECT_EQ(TheTransactionList.pTail, nullptr);
  EXPECT_EQ(TheTransactionList.pFirstShown, nullptr);
  EXPECT_EQ(file.IsOpen(), 0);
  ASSERT_EQ(driver.aBoxes.size(), 1u);
  EXPECT_EQ(driver.aBoxes[0].sText, "Unable to open account " + path + ".");
  EXPECT_EQ(driver.aBoxes[0].sCaption, FILE_READ_ERROR_CAPTION);
  EXPECT_EQ(driver.aBoxes[0].hOwner, hMainWnd);
}

}  // namespace

namespace {

TEST_F(AccountRecordsTest, BalancesSummedWhileTheAccountIsReadAreThoseOfAWholePass) {
  // Runs of several slabs, reconciled lines among open ones, amounts of
  // any bits.
  const std::string path = Account("MIXED.TVN");
  WriteFileBytes(path, HeaderBytes("Mixed", 2500) + MixedRecords(2600, 11) + "tail");
  for (ViewMode mode : {VIEW_CURRENT, VIEW_ALL}) {
    BalanceWalk walk(mode);
    ASSERT_EQ(ReadAccountFile(path.c_str(), nullptr, &walk), ACCOUNT_READ_OK);
    BalanceTotals fedTotals;
    CreditLimit limit;
    limit.SetLimit(2500);
    RecordingReporter reporter;
    const BalanceResult fedResult = walk.Finish(TheTransactionList, limit, reporter, fedTotals);
    std::vector<double> aFed;
    for (const TransactionNode* p = TheTransactionList.pHead; p != nullptr; p = p->pNext)
      aFed.push_back(p->dBalance);

    BalanceTotals totals;
    EXPECT_EQ(RecomputeBalances(TheTransactionList, mode, limit, reporter, totals), fedResult);
    std::vector<double> aWhole;
    for (const TransactionNode* p = TheTransactionList.pHead; p != nullptr; p = p->pNext)
      aWhole.push_back(p->dBalance);
    ASSERT_EQ(aFed.size(), 2600u);
    EXPECT_EQ(std::memcmp(aFed.data(), aWhole.data(), aFed.size() * sizeof(double)), 0);
    EXPECT_EQ(std::memcmp(&fedTotals.dOpeningBalance, &totals.dOpeningBalance, sizeof(double)), 0);
    EXPECT_EQ(std::memcmp(&fedTotals.dNewBalance, &totals.dNewBalance, sizeof(double)), 0);
    EXPECT_EQ(fedTotals.iShownCount, totals.iShownCount);
  }
}

}  // namespace
