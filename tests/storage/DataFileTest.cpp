// Tests of DataFile's block input and output and its failures.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "StorageFixtures.h"
#include "common/ProgramGlobals.h"
#include "platform/Platform.h"
#include "storage/DataFile.h"
#include "storage/StorageMessages.h"

namespace {

// Exercises DataFile against real files in the fixture's account folder, comparing the bytes left
// on disk, the values read back and the message boxes shown. Reading goes from an open through the
// header block to the records after it, and a save goes through the same steps but reaches the
// account file only at Close. The message boxes land in driver.aBoxes, which the loops clear
// before each case so that one message per failure can be checked. hMainWnd is global, so it is
// set before and cleared after each test.
class DataFileTest : public StorageTest {
 protected:
  void SetUp() override {
    StorageTest::SetUp();
    // The value is only compared, as the owner of a box. Being non-null, it tells the boxes owned
    // by the main window from the one shown with no owner.
    hMainWnd = reinterpret_cast<HWND>(0x5150);
  }
  void TearDown() override {
    hMainWnd = nullptr;
    StorageTest::TearDown();
  }
  void ExpectOneBox(const std::string& text, const std::string& caption, HWND owner, UINT type) {
    // ASSERT leaves this helper at once, so aBoxes[0] is not read when no box was shown. The
    // calling test still goes on.
    ASSERT_EQ(driver.aBoxes.size(), 1u);
    EXPECT_EQ(driver.aBoxes[0].sText, text);
    EXPECT_EQ(driver.aBoxes[0].sCaption, caption);
    EXPECT_EQ(driver.aBoxes[0].hOwner, owner);
    EXPECT_EQ(driver.aBoxes[0].uType, type);
  }
  DataFile file;
};

TEST_F(DataFileTest, StartsWithNoFileAndAnEmptyPath) {
  EXPECT_EQ(file.IsOpen(), 0);
  EXPECT_EQ(file.hFile, nullptr);
  EXPECT_STREQ(file.szPath, "");
  EXPECT_EQ(file.iShareMode, 0u);
  EXPECT_EQ(file.iCreation, static_cast<DWORD>(OPEN_EXISTING));
  // With no file open the calls report failure by their results alone: -1 from the seek, FALSE
  // from Close, and no message.
  EXPECT_EQ(file.SeekFirstRecord(), -1);
  EXPECT_EQ(file.Close(), FALSE);
  EXPECT_TRUE(driver.aBoxes.empty());
}

// The count is the number of whole 128-byte blocks less one for the header, and not below zero.
// 300 bytes hold 2 whole blocks, so 1 record; 255 bytes hold 1, so 0; an odd tail, as in 3 blocks
// and 50 bytes, is ignored.
TEST_F(DataFileTest, CountsWholeRecordsFromTheFileSize) {
  struct Case {
    std::size_t iSize;
    int iCount;
    bool bEmptyMessage;
  } const cases[] = {
      {0, 0, true},
      {50, 0, false},
      {127, 0, false},
      {128, 0, false},
      {255, 0, false},
      {256, 1, false},
      {300, 1, false},
      {3 * ACCOUNT_BLOCK_SIZE + 1, 2, false},
      {3 * ACCOUNT_BLOCK_SIZE + 50, 2, false},
      {41 * ACCOUNT_BLOCK_SIZE, 40, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.iSize);
    driver.aBoxes.clear();
    std::string path = Account("COUNT.TVN");
    // The filler is not a real header, so the count can come only from the size of the file.
    WriteFileBytes(path, Bytes(c.iSize, '\x01'));
    EXPECT_EQ(file.FileCountAcctRecords(path.c_str()), c.iCount);
    // Counting leaves the file closed again, so a caller must open it before reading records.
    EXPECT_EQ(file.IsOpen(), 0);
    if (c.bEmptyMessage) {
      // No owner and no icon: this one is the class's own complaint.
      ExpectOneBox(EMPTY_FILE_MESSAGE, COUNT_RECORDS_CAPTION, nullptr, MB_OK);
    } else {
      EXPECT_TRUE(driver.aBoxes.empty());
    }
  }
}

TEST_F(DataFileTest, ReadsHeaderAndRecordsInFileOrder) {
  std::string path = Account("CARD1.TVN");
  WriteFileBytes(path, HeaderBytes("Visa", 1500) + RecordBytes("20070105", 2007, 5, "FIRST", 10) +
                           RecordBytes("20070101", 2007, 1, "SECOND", 20));
  ASSERT_EQ(file.OpenForRead(path.c_str()), 1);
  EXPECT_STREQ(file.szPath, path.c_str());
  EXPECT_EQ(file.iAccess, GENERIC_READ);
  AccountHeader header{};
  EXPECT_TRUE(file.ReadHeader(&header));
  EXPECT_TRUE(file.Close());
  EXPECT_EQ(header.bFileType, 253);
  EXPECT_STREQ(header.szAccountName, "Visa");
  EXPECT_EQ(header.dCreditLimit, 1500);

  int n = file.FileCountAcctRecords(path.c_str());
  ASSERT_EQ(n, 2);
  ASSERT_EQ(file.OpenForRead(path.c_str()), 1);
  // The result is the new position: the header takes bytes 0 to 127, so the first record starts at
  // 128. The header need not be read first.
  EXPECT_EQ(file.SeekFirstRecord(), 128);
  Transaction first{}, second{};
  file.ReadRecord(&first);
  file.ReadRecord(&second);
  file.Close();
  EXPECT_STREQ(first.szDescription, "FIRST");
  EXPECT_STREQ(second.szDescription, "SECOND");
  EXPECT_EQ(second.dCharge, 20);
  EXPECT_TRUE(driver.aBoxes.empty());
}

TEST_F(DataFileTest, ReadsEveryRecordOfALargeFileAndSeeksBackToTheFirst) {
  constexpr int kRecords = 1500;  // several read-ahead buffers
  std::string path = Account("LARGE.TVN");
  Bytes content = HeaderBytes("Large");
  // Each description and charge carries its index, so a record skipped, repeated or misread where
  // one buffer ends and the next begins shows up at its own number.
  for (int i = 0; i < kRecords; ++i) content += RecordBytes("20070101", 2007, 1, "R" + std::to_string(i), i);
  content += "partial block";
  WriteFileBytes(path, content);
  // The 13 bytes of the tail do not count: 128 + 1500 * 128 + 13 = 192141 bytes, which is 1501
  // whole blocks, less the header.
  ASSERT_EQ(file.FileCountAcctRecords(path.c_str()), kRecords);

  ASSERT_EQ(file.OpenForRead(path.c_str()), 1);
  AccountHeader header{};
  file.ReadHeader(&header);
  Transaction t{};
  file.ReadRecord(&t);
  EXPECT_STREQ(t.szDescription, "R0");
  file.ReadRecord(&t);
  EXPECT_STREQ(t.szDescription, "R1");
  // Two records have been read by now, and later ones may already be buffered. The seek must drop
  // that state, or the loop would start at R2.
  EXPECT_EQ(file.SeekFirstRecord(), 128);
  for (int i = 0; i < kRecords; ++i) {
    file.ReadRecord(&t);
    ASSERT_EQ(std::string(t.szDescription), "R" + std::to_string(i));
    ASSERT_EQ(t.dCharge, i);
  }
  // Past the last whole record only the partial block's bytes arrive; the
  // rest of the buffer stays as it was.
  Transaction last;
  // The fill makes untouched bytes visible. The tail has 13 characters, so index 12 is its final
  // 'k' and index 13 is the first byte still holding 'z'.
  std::memset(&last, 'z', sizeof last);
  file.ReadRecord(&last);
  const auto* raw = reinterpret_cast<const unsigned char*>(&last);
  EXPECT_STREQ(last.szMark, "p");  // cut at its field, as any unterminated text
  EXPECT_EQ(raw[12], 'k');
  EXPECT_EQ(raw[13], 'z');
  EXPECT_EQ(raw[127], 'z');
  file.Close();
}

TEST_F(DataFileTest, ShortReadLeavesTheRestOfTheBufferAsItWas) {
  std::string path = Account("SHORT.TVN");
  // Three bytes make a header cut short: 0xFD is the type 253, 'A' falls between the type and the
  // name, and 'B' is the first character of the name. The zeroed buffer ends the name after it.
  WriteFileBytes(path, Bytes(1, '\xFD') + "AB");
  AccountHeader header;
  std::memset(&header, 0, sizeof header);
  header.dCreditLimit = 77;
  ASSERT_EQ(file.OpenForRead(path.c_str()), 1);
  file.ReadHeader(&header);
  file.Close();
  EXPECT_EQ(header.bFileType, 253);
  EXPECT_STREQ(header.szAccountName, "B");
  EXPECT_EQ(header.dCreditLimit, 77);
}

TEST_F(DataFileTest, UnterminatedTextsAreCutAtTheirFieldWhenRead) {
  std::string path = Account("DAMAGED.TVN");
  // No text here has a terminator, so the read must put one in the last byte of each field. The
  // name comes out as 88 characters and the description as 89, where otherwise they would run on
  // into the next fields.
  WriteFileBytes(path, Bytes(1, '\xFD') + Bytes(127, 'A') + Bytes(128, 'B'));
  ASSERT_EQ(file.OpenForRead(path.c_str()), 1);
  AccountHeader header;
  Transaction record;
  file.ReadHeader(&header);
  file.ReadRecord(&record);
  file.Close();
  EXPECT_EQ(std::string(header.szAccountName), std::string(88, 'A'));
  EXPECT_EQ(std::string(header.szStatementDate), std::string(8, 'A'));
  EXPECT_EQ(std::string(record.szMark), "B");
  EXPECT_EQ(std::string(record.szDescription), std::string(89, 'B'));
}

TEST_F(DataFileTest, OpenFailuresShowTheOpenMessageWithThePath) {
  std::string held = Account("HELD.TVN");
  WriteFileBytes(held, HeaderBytes("Held"));
  // A share mode of 0 refuses other opens for as long as this handle lives, so it has to stay open
  // until the loop is done.
  HANDLE other = CreateFileA(held.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(other, INVALID_HANDLE_VALUE);
  std::string folderAsFile = Account("FOLDER.TVN");
  mkdir(folderAsFile.c_str(), 0755);
  // With its extension the name has 264 characters, more than the 255 that Linux file systems
  // commonly allow for one name.
  std::string tooLong = sAccountFolder + "/" + std::string(260, 'L') + ".TVN";

  for (const std::string& path : {held, Account("MISSING.TVN"), folderAsFile, tooLong}) {
    SCOPED_TRACE(path);
    driver.aBoxes.clear();
    EXPECT_EQ(file.OpenForRead(path.c_str()), 0);
    EXPECT_EQ(file.IsOpen(), 0);
    ExpectOneBox("Unable to open account " + path + ".", FILE_READ_ERROR_CAPTION, hMainWnd,
                 MB_OK | MB_ICONINFORMATION);
  }
  CloseHandle(other);
}

TEST_F(DataFileTest, ReadOnlyAccountOpensAndKeepsItsMode) {
  std::string path = Account("RO.TVN");
  WriteFileBytes(path, HeaderBytes("Read only"));
  chmod(path.c_str(), 0444);
  ASSERT_EQ(file.OpenForRead(path.c_str()), 1);
  AccountHeader header{};
  file.ReadHeader(&header);
  file.Close();
  EXPECT_STREQ(header.szAccountName, "Read only");
  EXPECT_EQ(FileMode(path), 0444u);
  EXPECT_TRUE(driver.aBoxes.empty());
}

TEST_F(DataFileTest, TheFileIsExclusiveWhileOpen) {
  std::string path = Account("CARD1.TVN");
  WriteFileBytes(path, HeaderBytes("Mine"));
  ASSERT_EQ(file.OpenForRead(path.c_str()), 1);
  // This open is willing to share reading, so the refusal comes from the share mode of 0 that
  // DataFile opened with.
  HANDLE other = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  EXPECT_EQ(other, INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);
  file.Close();
}

TEST_F(DataFileTest, SavingOverAShrunkenAccountLeavesOnlyTheNewBlocks) {
  std::string path = Account("CARD1.TVN");
  // The old file has 11 blocks, 1408 bytes, and the new one 4 blocks, 512 bytes. Writing over the
  // old file in place would leave 7 old records behind the new ones.
  Bytes ten = HeaderBytes("Ten");
  for (int i = 0; i < 10; ++i) ten += RecordBytes("20070101", 2007, 1, "OLD", i);
  WriteFileBytes(path, ten);

  AccountHeader header{};
  header.bFileType = ACCOUNT_FILE_TYPE;
  file.OpenForWrite(path.c_str());
  ASSERT_EQ(file.IsOpen(), 1);
  EXPECT_EQ(file.iCreation, static_cast<DWORD>(CREATE_ALWAYS));
  EXPECT_TRUE(file.WriteHeader(&header));
  // The header has just filled the first block, so the seek lands where the next write would go
  // anyway.
  EXPECT_EQ(file.SeekFirstRecord(), 128);
  for (int i = 0; i < 3; ++i) {
    Transaction t{};
    t.dCharge = i;
    file.WriteRecord(&t);
  }
  // Until the save is complete the account file is untouched.
  EXPECT_EQ(ReadFileBytes(path), ten);
  // Close completes the save: the account file changes here, and TRUE means that the new content
  // is in place.
  EXPECT_TRUE(file.Close());
  EXPECT_EQ(ReadFileBytes(path).size(), 512u);
  EXPECT_EQ(file.FileCountAcctRecords(path.c_str()), 3);
  ExpectAccountFolderHolds({"CARD1.TVN"});
  EXPECT_TRUE(driver.aBoxes.empty());
}

TEST_F(DataFileTest, SaveFailuresShowTheSaveMessageAndKeepTheOldFile) {
  std::string readOnly = Account("RO.TVN");
  WriteFileBytes(readOnly, HeaderBytes("Protected"));
  chmod(readOnly.c_str(), 0444);
  std::string held = Account("HELD.TVN");
  WriteFileBytes(held, HeaderBytes("Held"));
  HANDLE other = CreateFileA(held.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(other, INVALID_HANDLE_VALUE);
  std::string noFolder = sAccountFolder + "/gone/CARD1.TVN";
  std::string tooLong = sAccountFolder + "/" + std::string(260, 'L') + ".TVN";

  for (const std::string& path : {readOnly, held, noFolder, tooLong}) {
    SCOPED_TRACE(path);
    driver.aBoxes.clear();
    Bytes before = ReadFileBytes(path);
    file.OpenForWrite(path.c_str());
    EXPECT_EQ(file.IsOpen(), 0);
    AccountHeader header{};
    // After a failed open the rest of the save sequence can still be called. WriteRecord returns
    // nothing, so a caller learns of the failure from WriteHeader, Close or IsOpen.
    EXPECT_FALSE(file.WriteHeader(&header));
    Transaction t{};
    file.WriteRecord(&t);
    EXPECT_FALSE(file.Close());
    // Only one message for the whole save.
    ExpectOneBox("Unable to save account " + path + ".", FILE_WRITE_ERROR_CAPTION, hMainWnd,
                 MB_OK | MB_ICONINFORMATION);
    EXPECT_EQ(ReadFileBytes(path), before);
  }
  CloseHandle(other);
  EXPECT_EQ(FileMode(readOnly), 0444u);
  // Neither a temporary file nor the missing folder may turn up after the failures.
  ExpectAccountFolderHolds({"RO.TVN", "HELD.TVN"});
}

TEST_F(DataFileTest, AnUnfinishedWriteIsDroppedByTheNextOpen) {
  std::string path = Account("CARD1.TVN");
  WriteFileBytes(path, HeaderBytes("Kept"));
  // There is no Close before the next open on the same object, so the header written below must
  // never reach the account file.
  file.OpenForWrite(path.c_str());
  AccountHeader header{};
  file.WriteHeader(&header);
  ASSERT_EQ(file.OpenForRead(path.c_str()), 1);
  file.Close();
  EXPECT_EQ(ReadFileBytes(path), HeaderBytes("Kept"));
  ExpectAccountFolderHolds({"CARD1.TVN"});
}

TEST_F(DataFileTest, ExistsForFilesAndFolders) {
  WriteFileBytes(Account("CARD1.TVN"), HeaderBytes("x"));
  EXPECT_TRUE(file.Exists(Account("CARD1.TVN").c_str()));
  // The folder's slot path ends in a slash and still counts as existing.
  EXPECT_TRUE(file.Exists(aAccountSlots[SLOT_FOLDER].szSlotPath));
  EXPECT_FALSE(file.Exists(Account("SAMPLE.TVN").c_str()));
  EXPECT_FALSE(file.Exists(""));
  EXPECT_FALSE(file.Exists(nullptr));
}

}  // namespace
