// Tests of listing and naming the account files of the account folder.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "StorageFixtures.h"
#include "storage/AccountFolderScan.h"

namespace {

class AccountFolderScanTest : public StorageTest {
 protected:
  void Make(std::initializer_list<const char*> names) {
    for (const char* name : names) WriteFileBytes(Account(name), HeaderBytes(name));
  }
  std::vector<std::string> ScannedNames() {
    std::vector<AccountFileEntry> entries;
    int n = ScanAccountFolder(entries);
    EXPECT_EQ(n, static_cast<int>(entries.size()));
    std::vector<std::string> names;
    for (const auto& e : entries) {
      EXPECT_EQ(std::string(e.szPath), Account(e.szFileName));
      names.push_back(e.szFileName);
    }
    return names;
  }
  std::string NextFree() {
    char name[ACCOUNT_FILE_NAME_SIZE];
    std::memset(name, 'x', sizeof name);
    if (NextFreeAccountFileName(name) != 1) return "<none>";
    return name;
  }
};

TEST_F(AccountFolderScanTest, ListsSlotFilesFirstThenTheOthersByName) {
  Make({"CARD10.TVN", "zeta.tvn", "SAMPLE.TVN", "CARD2.TVN", "Alpha.TVN", "CARD1.TVN", "notes.txt",
        "CARD3.TVN.bak"});
  mkdir(Account("FOLDER.TVN").c_str(), 0755);
  WriteFileBytes(Account(".CARD1.TVN.0000abcd0001.tmp"), "temp");
  WriteFileBytes(Account(".hidden.TVN"), "x");
  EXPECT_EQ(ScannedNames(), (std::vector<std::string>{"CARD1.TVN", "SAMPLE.TVN", "Alpha.TVN", "CARD2.TVN",
                                                      "CARD10.TVN", "zeta.tvn"}));
}

TEST_F(AccountFolderScanTest, AnEmptyOrMissingFolderListsNothing) {
  EXPECT_TRUE(ScannedNames().empty());
  rmdir(sAccountFolder.c_str());
  EXPECT_TRUE(ScannedNames().empty());
}

TEST_F(AccountFolderScanTest, OrderOfNames) {
  struct Case {
    const char* a;
    const char* b;
    bool bBefore;
  } const cases[] = {
      {"CARD1.TVN", "AAA.TVN", true},     {"SAMPLE.TVN", "AAA.TVN", true},
      {"CARD1.TVN", "SAMPLE.TVN", true},  {"SAMPLE.TVN", "CARD1.TVN", false},
      {"card1.tvn", "SAMPLE.TVN", true},  {"CARD2.TVN", "CARD10.TVN", true},
      {"CARD10.TVN", "CARD9.TVN", false}, {"CARD02.TVN", "CARD3.TVN", true},
      {"alpha.TVN", "BETA.TVN", true},    {"CARD2.TVN", "CARD2.TVN", false},
      {"A.TVN", "AB.TVN", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " < " + c.b);
    EXPECT_EQ(AccountFileComesBefore(c.a, c.b), c.bBefore);
  }
}

TEST_F(AccountFolderScanTest, NextFreeNameIsTheFirstUnusedCardNumber) {
  struct Case {
    const char* szName;
    std::vector<const char*> existing;
    const char* szExpected;
  } const cases[] = {
      {"empty folder", {}, "CARD1.TVN"},
      {"sample only", {"SAMPLE.TVN"}, "CARD1.TVN"},
      {"first taken", {"CARD1.TVN", "SAMPLE.TVN"}, "CARD2.TVN"},
      {"a gap", {"CARD1.TVN", "CARD3.TVN"}, "CARD2.TVN"},
      {"other case", {"card1.tvn", "Card2.Tvn"}, "CARD3.TVN"},
      {"other names do not count", {"CARD1.TVN.bak", "XCARD1.TVN"}, "CARD1.TVN"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.szName);
    for (const std::string& entry : FolderEntries(sAccountFolder)) unlink(Account(entry).c_str());
    for (const char* name : c.existing) WriteFileBytes(Account(name), "x");
    EXPECT_EQ(NextFree(), c.szExpected);
  }
}

TEST_F(AccountFolderScanTest, AnythingCarryingTheNameOccupiesIt) {
  mkdir(Account("CARD1.TVN").c_str(), 0755);
  symlink(Account("gone.TVN").c_str(), Account("CARD2.TVN").c_str());
  EXPECT_EQ(NextFree(), "CARD3.TVN");
}

TEST_F(AccountFolderScanTest, NoNameWithoutAnAccountFolder) {
  char saved[PATH_BUFFER_SIZE];
  std::memcpy(saved, szDocumentsFolder, sizeof saved);
  szDocumentsFolder[0] = '\0';
  EXPECT_EQ(NextFree(), "<none>");
  std::vector<AccountFileEntry> entries;
  EXPECT_EQ(ScanAccountFolder(entries), 0);
  std::memcpy(szDocumentsFolder, saved, sizeof saved);
}

}  // namespace
