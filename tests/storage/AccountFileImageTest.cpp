// The image opening keeps of an account file: every byte as the file held
// it, the records as the list got them, and the look at the file before a
// save that compares with it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <utime.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "StorageFixtures.h"
#include "common/ProgramGlobals.h"
#include "platform/Platform.h"
#include "storage/AccountFileImage.h"
#include "storage/AccountFileReader.h"
#include "storage/AccountFingerprint.h"
#include "storage/UndoHistory.h"

namespace {

// A record whose description runs to the end of its field, as a damaged
// file may hold it: the list gets it cut.
Bytes UnterminatedRecord() {
  return BlockBuilder()
      .Text(2, "20070102")
      .Text(22, std::string(sizeof(Transaction{}.szDescription), 'x'))
      .F64(120, 4.5)
      .Get();
}

std::vector<Transaction> ListRecords() {
  std::vector<Transaction> a;
  for (const TransactionNode* p = TheTransactionList.pHead; p != nullptr; p = p->pNext)
    a.push_back(*p->pTransaction);
  return a;
}

bool SameRecords(const std::vector<Transaction>& a, const std::vector<Transaction>& b) {
  return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof a[0]) == 0);
}

class AccountFileImageTest : public StorageTest {
 protected:
  void SetUp() override {
    StorageTest::SetUp();
    hMainWnd = reinterpret_cast<HWND>(0x5150);
    sPath = Account("CARD1.TVN");
  }
  void TearDown() override {
    ForgetAccountFile();
    hMainWnd = nullptr;
    StorageTest::TearDown();
  }
  std::shared_ptr<const AccountFileImage> Read() {
    auto pImage = std::make_shared<AccountFileImage>();
    EXPECT_EQ(ReadAccountFile(sPath.c_str(), pImage.get()), ACCOUNT_READ_OK);
    return pImage;
  }
  std::string sPath;
};

TEST_F(AccountFileImageTest, HoldsEveryByteOfTheFileAndTheRecordsAsTheListGotThem) {
  const Bytes sRecords = RecordBytes("20070101", 2007, 1, "Books", 20) + UnterminatedRecord() +
                         RecordBytes("20070103", 2007, 3, "Fuel", 30);
  struct Case {
    const char* szName;
    Bytes sFile;
    std::size_t iRecords;  // in the list
  } const cases[] = {
      {"whole records", HeaderBytes("Household", 500) + sRecords, 3},
      {"part of a record at the end", HeaderBytes("Household", 500) + sRecords + "tail", 3},
      {"a header alone", HeaderBytes("Household", 500), 1},
      {"a header and part of a record", HeaderBytes("Household", 500) + "x", 1},
      {"an unterminated account name",
       BlockBuilder().Byte(0, 253).Text(2, std::string(40, 'N')).Get() + sRecords, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.szName);
    WriteFileBytes(sPath, c.sFile);
    const std::shared_ptr<const AccountFileImage> pImage = Read();
    ASSERT_TRUE(pImage->bWhole);
    EXPECT_TRUE(Bytes(pImage->aBytes.begin(), pImage->aBytes.end()) == c.sFile);
    FILE_IDENTITY identity{};
    ASSERT_TRUE(GetFileIdentityA(sPath.c_str(), &identity));
    EXPECT_EQ(pImage->identity.qwSize, identity.qwSize);
    EXPECT_EQ(pImage->identity.qwModified, identity.qwModified);
    EXPECT_EQ(pImage->identity.qwFileNumber, identity.qwFileNumber);
    std::vector<Transaction> aRecords;
    pImage->Records(aRecords);
    EXPECT_EQ(aRecords.size(), c.iRecords);
    EXPECT_TRUE(SameRecords(aRecords, ListRecords()));
  }
  // The cut description is what both hold, not the file's bytes.
  WriteFileBytes(sPath, HeaderBytes("Household") + UnterminatedRecord());
  std::vector<Transaction> aRecords;
  Read()->Records(aRecords);
  ASSERT_EQ(aRecords.size(), 1u);
  EXPECT_EQ(std::strlen(aRecords[0].szDescription), sizeof aRecords[0].szDescription - 1);
  EXPECT_TRUE(driver.aBoxes.empty());
}

TEST_F(AccountFileImageTest, NoImageIsLeftByAReadThatFails) {
  AccountFileImage image;
  WriteFileBytes(sPath, Bytes(200, 'x'));
  EXPECT_EQ(ReadAccountFile(sPath.c_str(), &image), ACCOUNT_READ_NOT_ACCOUNT);
  EXPECT_FALSE(image.bWhole);
  EXPECT_TRUE(image.aBytes.empty());
}

// What another program may do to the file after it was opened, and whether
// the look before a save finds it as left.
TEST_F(AccountFileImageTest, TheLookBeforeASaveComparesTheFileWithTheImage) {
  const Bytes sOriginal = HeaderBytes("Household", 500) + RecordBytes("20070101", 2007, 1, "Books", 20) +
                          RecordBytes("20070103", 2007, 3, "Fuel", 30) + "tail";
  auto Replace = [&](const Bytes& sBytes) {
    WriteFileBytes(sPath + ".new", sBytes);
    std::filesystem::rename(sPath + ".new", sPath);
  };
  auto Touch = [&] {
    // A modification time the file cannot have had at the read.
    struct utimbuf times {};
    times.actime = times.modtime = 1000000000;
    ASSERT_EQ(utime(sPath.c_str(), &times), 0);
  };
  Bytes sChangedTail = sOriginal;
  sChangedTail[sChangedTail.size() - 1] = 'X';  // in no record: only the image has it
  Bytes sChangedRecord = sOriginal;
  sChangedRecord[128 + 40] ^= 1;
  struct Case {
    const char* szName;
    std::function<void()> change;
    int iState;
  } const cases[] = {
      {"left alone", [] {}, ACCOUNT_FILE_AS_LEFT},
      {"touched", Touch, ACCOUNT_FILE_AS_LEFT},
      {"copied back unchanged", [&] { Replace(sOriginal); }, ACCOUNT_FILE_AS_LEFT},
      {"a byte past the last record", [&] { Replace(sChangedTail); }, ACCOUNT_FILE_CHANGED},
      {"a bit of a record", [&] { Replace(sChangedRecord); }, ACCOUNT_FILE_CHANGED},
      {"a byte more", [&] { Replace(sOriginal + "!"); }, ACCOUNT_FILE_CHANGED},
      {"a byte less", [&] { Replace(sOriginal.substr(0, sOriginal.size() - 1)); }, ACCOUNT_FILE_CHANGED},
      {"emptied", [&] { Replace(""); }, ACCOUNT_FILE_CHANGED},
      {"deleted", [&] { std::filesystem::remove(sPath); }, ACCOUNT_FILE_DELETED},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.szName);
    WriteFileBytes(sPath, sOriginal);
    RememberAccountFile(sPath.c_str(), Read());
    c.change();
    EXPECT_EQ(CheckAccountFile(sPath.c_str()), c.iState);
    // A file found as left is remembered anew and stays so.
    if (c.iState == ACCOUNT_FILE_AS_LEFT) EXPECT_EQ(CheckAccountFile(sPath.c_str()), ACCOUNT_FILE_AS_LEFT);
  }
}

TEST_F(AccountFileImageTest, UndoGoesBackToTheAccountAsReadWhateverTheFileHoldsBySaving) {
  WriteFileBytes(sPath, HeaderBytes("Household", 500) + RecordBytes("20070101", 2007, 1, "Books", 20) +
                            UnterminatedRecord());
  UndoHistory history;
  history.Start(sPath.c_str(), Read(), TheAccountHeader);
  const std::vector<Transaction> aAsRead = ListRecords();
  const AccountHeader headerAsRead = TheAccountHeader;
  // Another program writes the file before the first save: the history's
  // first state is still the account as it was read.
  WriteFileBytes(sPath, HeaderBytes("Other", 1) + RecordBytes("20080101", 2008, 1, "Other", 1));
  TheTransactionList.pHead->pTransaction->dCharge = 99;
  TheAccountHeader.dCreditLimit = 700;
  history.Observe(sPath.c_str(), TheTransactionList, TheAccountHeader);
  ASSERT_TRUE(history.CanUndo());
  std::size_t iChanged = 99;
  ASSERT_TRUE(history.Undo(&iChanged));
  EXPECT_EQ(iChanged, 0u);
  EXPECT_TRUE(SameRecords(history.Records(), aAsRead));
  EXPECT_EQ(std::memcmp(&history.Header(), &headerAsRead, sizeof headerAsRead), 0);
  ASSERT_TRUE(history.Redo(&iChanged));
  EXPECT_EQ(history.Records()[0].dCharge, 99);
  EXPECT_EQ(history.Header().dCreditLimit, 700);
}

}  // namespace
