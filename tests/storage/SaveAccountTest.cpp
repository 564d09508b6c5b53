// Tests of saving the open account and of a save that fails at any step.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "StorageFixtures.h"
#include "common/ProgramGlobals.h"
#include "storage/AccountState.h"
#include "storage/DataFile.h"
#include "storage/StorageMessages.h"
#include "support/TextBuffer.h"

namespace {

class SaveAccountTest : public StorageTest {
 protected:
  void SetUp() override {
    StorageTest::SetUp();
    hMainWnd = reinterpret_cast<HWND>(0x4242);
    sPath = Account("CARD1.TVN");
  }
  void TearDown() override {
    hMainWnd = nullptr;
    StorageTest::TearDown();
  }
  // Opens an account of n transactions in memory, as loading would leave it.
  void OpenInMemory(int n, const std::string& path) {
    std::memset(&TheAccountHeader, 0, sizeof TheAccountHeader);
    TheAccountHeader.bFileType = ACCOUNT_FILE_TYPE;
    std::strcpy(TheAccountHeader.szAccountName, "Everyday Visa");
    TheAccountHeader.dCreditLimit = 3000;
    TheAccountHeader.aReserved2[3] = 0x5A;  // whatever a file held, a save gives back
    for (int i = 0; i < n; ++i) {
      Transaction* t = TheTransactionList.AppendTransaction()->pTransaction;
      std::snprintf(t->szDateKey, sizeof t->szDateKey, "2007%04d", i % 10000);
      t->iYear = 2007;
      t->iDayOfYear = static_cast<std::uint16_t>(i % 366 + 1);
      std::snprintf(t->szDescription, sizeof t->szDescription, "ITEM %d", i);
      t->dCharge = 10.0 * i;
      t->iOrderN = static_cast<std::uint16_t>(i * 3);
      t->aReserved[2] = static_cast<std::uint8_t>(0xC0 + i);
    }
    CopyInto(szAccountPath, path);
    bAccountOpen = 1;
    bModified = 1;
  }
  // The bytes a save of the list must produce.
  static Bytes ExpectedFile() {
    Bytes bytes(reinterpret_cast<const char*>(&TheAccountHeader), sizeof TheAccountHeader);
    for (TransactionNode* p = TheTransactionList.pHead; p != nullptr; p = p->pNext)
      bytes.append(reinterpret_cast<const char*>(p->pTransaction), sizeof(Transaction));
    return bytes;
  }
  void ExpectSaveMessage(const std::string& path) {
    ASSERT_EQ(driver.aBoxes.size(), 1u);
    EXPECT_EQ(driver.aBoxes[0].sText, "Unable to save account " + path + ".");
    EXPECT_EQ(driver.aBoxes[0].sCaption, FILE_WRITE_ERROR_CAPTION);
    EXPECT_EQ(driver.aBoxes[0].hOwner, hMainWnd);
    EXPECT_EQ(driver.aBoxes[0].uType, MB_OK | MB_ICONINFORMATION);
  }
  std::string sPath;
};

TEST_F(SaveAccountTest, WritesTheHeaderAndEveryTransactionHeadFirst) {
  WriteFileBytes(sPath, HeaderBytes("older") + Bytes(9 * ACCOUNT_BLOCK_SIZE, '\x07'));
  OpenInMemory(5, sPath);
  SaveAccount();
  Bytes saved = ReadFileBytes(sPath);
  EXPECT_EQ(saved.size(), 768u);
  EXPECT_EQ(saved, ExpectedFile());
  EXPECT_EQ(saved[128 + 20], 0);  // iOrderN of the first record (0), then 3, 6, ...
  EXPECT_EQ(saved[256 + 20], 3);
  EXPECT_EQ(static_cast<unsigned char>(saved[123]), 0x5A);
  EXPECT_EQ(bModified, 0);
  EXPECT_TRUE(driver.aBoxes.empty());
  ExpectAccountFolderHolds({"CARD1.TVN"});
}

TEST_F(SaveAccountTest, AHeaderAloneIsAValidFile) {
  OpenInMemory(0, sPath);
  SaveAccount();
  EXPECT_EQ(ReadFileBytes(sPath), ExpectedFile());
  EXPECT_EQ(ReadFileBytes(sPath).size(), 128u);
}

TEST_F(SaveAccountTest, TheEditedTransactionIsSavedAtItsDatesPlace) {
  OpenInMemory(3, sPath);
  // 2007-01-01, 01-02, 01-03; the third is edited to 2006-12-31, which
  // belongs at the head.
  TransactionNode* edited = TheTransactionList.pTail;
  std::strcpy(edited->pTransaction->szDateKey, "20061231");
  edited->pTransaction->iYear = 2006;
  edited->pTransaction->iDayOfYear = 365;
  std::strcpy(edited->pTransaction->szDescription, "EDITED");
  apRowNode[0] = edited;
  iCurRow = 0;
  SaveAccount();
  Bytes saved = ReadFileBytes(sPath);
  ASSERT_EQ(saved.size(), 512u);
  EXPECT_STREQ(saved.data() + 128 + 22, "EDITED");
  EXPECT_STREQ(saved.data() + 256 + 22, "ITEM 0");
  EXPECT_STREQ(saved.data() + 384 + 22, "ITEM 1");
}

TEST_F(SaveAccountTest, WithNoOpenAccountNothingIsWritten) {
  OpenInMemory(2, sPath);
  bAccountOpen = 0;
  SaveAccount();
  EXPECT_EQ(bModified, 0);
  ASSERT_EQ(driver.aBoxes.size(), 1u);
  EXPECT_EQ(driver.aBoxes[0].sText, NO_OPEN_ACCOUNT_MESSAGE);
  EXPECT_EQ(driver.aBoxes[0].sCaption, FILE_ERROR_CAPTION);
  EXPECT_EQ(driver.aBoxes[0].hOwner, hMainWnd);
  EXPECT_EQ(driver.aBoxes[0].uType, MB_OK | MB_ICONINFORMATION);
  ExpectAccountFolderHolds({});
}

TEST_F(SaveAccountTest, ASymlinkedAccountStaysALinkAndItsTargetIsReplaced) {
  const std::string elsewhere = home.File("synced");
  mkdir(elsewhere.c_str(), 0755);
  const std::string target = elsewhere + "/real.TVN";
  WriteFileBytes(target, HeaderBytes("old"));
  chmod(target.c_str(), 0640);
  ASSERT_EQ(symlink(target.c_str(), sPath.c_str()), 0);

  OpenInMemory(4, sPath);
  SaveAccount();
  struct stat st;
  ASSERT_EQ(lstat(sPath.c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_EQ(ReadFileBytes(target), ExpectedFile());
  EXPECT_EQ(FileMode(target), 0640u);
  EXPECT_EQ(FolderEntries(elsewhere), std::vector<std::string>{"real.TVN"});
  EXPECT_TRUE(driver.aBoxes.empty());
}

TEST_F(SaveAccountTest, AReadOnlyAccountOpensButItsSaveFailsWithTheMessage) {
  Bytes original = HeaderBytes("Read only", 500) + RecordBytes("20070101", 2007, 1, "KEPT", 5);
  WriteFileBytes(sPath, original);
  chmod(sPath.c_str(), 0444);
  AccountHeader header{};
  ASSERT_EQ(TheDataFile.OpenForRead(sPath.c_str()), 1);
  TheDataFile.ReadHeader(&header);
  TheDataFile.Close();
  EXPECT_STREQ(header.szAccountName, "Read only");

  OpenInMemory(2, sPath);
  SaveAccount();
  ExpectSaveMessage(sPath);
  EXPECT_EQ(ReadFileBytes(sPath), original);
  EXPECT_EQ(FileMode(sPath), 0444u);
  // The changes are known to be unsaved, and the next committed change
  // tries again.
  EXPECT_EQ(bModified, 1);
  EXPECT_EQ(bUnsaved, 1);
  ExpectAccountFolderHolds({"CARD1.TVN"});
}

// Every single write, flush and rename of a save is made to fail in turn;
// each time the file is the old one or the new one, whole, and no temporary
// file is left behind. The account is large enough for its blocks to take
// several writes.
TEST_F(SaveAccountTest, AFailureAtAnyStepLeavesTheOldFileOrTheNewOneWhole) {
  constexpr int kRecords = 1200;
  OpenInMemory(kRecords, sPath);
  const Bytes oldFile = HeaderBytes("old account") + RecordBytes("20060101", 2006, 1, "OLD", 1);
  const Bytes newFile = ExpectedFile();

  // A clean save shows how many calls each step makes.
  ResetFaults();
  SaveAccount();
  ASSERT_EQ(ReadFileBytes(sPath), newFile);
  const int writes = FaultPointCalls(FaultPoint::Write);
  ASSERT_GE(writes, 3);
  ASSERT_EQ(FaultPointCalls(FaultPoint::Fsync), 2);  // the file, then its folder
  ASSERT_EQ(FaultPointCalls(FaultPoint::Rename), 1);

  struct Step {
    std::string sName;
    FaultPoint point;
    int iNth;
    bool bNewInPlace;  // the failure came after the rename
  };
  std::vector<Step> steps;
  for (int i = 1; i <= writes; ++i)
    steps.push_back({"write " + std::to_string(i), FaultPoint::Write, i, false});
  steps.push_back({"flush of the file", FaultPoint::Fsync, 1, false});
  steps.push_back({"rename", FaultPoint::Rename, 1, false});
  steps.push_back({"flush of the folder", FaultPoint::Fsync, 2, true});

  for (const auto& s : steps) {
    SCOPED_TRACE(s.sName);
    WriteFileBytes(sPath, oldFile);
    driver.aBoxes.clear();
    // Each save is an action of its own: a failure repeated within one
    // action of the user is told only once.
    CountInputMessage();
    ResetFaults();
    ArmFault(s.point, s.iNth);
    SaveAccount();
    ResetFaults();
    EXPECT_EQ(ReadFileBytes(sPath), s.bNewInPlace ? newFile : oldFile);
    ExpectSaveMessage(sPath);
    ExpectAccountFolderHolds({"CARD1.TVN"});
  }

  // With nothing failing, the same save goes through.
  WriteFileBytes(sPath, oldFile);
  driver.aBoxes.clear();
  SaveAccount();
  EXPECT_EQ(ReadFileBytes(sPath), newFile);
  EXPECT_TRUE(driver.aBoxes.empty());
}

TEST_F(SaveAccountTest, ANewAccountFileIsCreated) {
  OpenInMemory(1, Account("CARD2.TVN"));
  SaveAccount();
  EXPECT_EQ(ReadFileBytes(Account("CARD2.TVN")), ExpectedFile());
  ExpectAccountFolderHolds({"CARD2.TVN"});
}

TEST_F(SaveAccountTest, AnAccountHeldByAnotherProgramIsNotSaved) {
  const Bytes original = HeaderBytes("held");
  WriteFileBytes(sPath, original);
  HANDLE other = CreateFileA(sPath.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(other, INVALID_HANDLE_VALUE);
  OpenInMemory(3, sPath);
  SaveAccount();
  CloseHandle(other);
  ExpectSaveMessage(sPath);
  EXPECT_EQ(ReadFileBytes(sPath), original);
}

}  // namespace
