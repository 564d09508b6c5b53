// An account file that another program changed, replaced or deleted since
// Tavrenn last read or saved it is never overwritten unasked; whichever
// version the user keeps, the other is kept beside it. The program's own
// saves, and a file touched without a change, are not taken for one.
#include <sys/stat.h>
#include <utime.h>

#include <filesystem>
#include <string>
#include <vector>

#include "HouseholdFixture.h"
#include "common/ProgramGlobals.h"
#include "storage/AccountState.h"

namespace {

const char* const CHANGED = "Account Changed Elsewhere";

class ForeignChangeTest : public HouseholdFixture {
 protected:
  // What a sync tool puts in the file's place.
  std::string WriteOtherVersion() {
    const std::vector<Transaction> aOther = NumberedTransactions(5, 20);
    EXPECT_TRUE(WriteAccountFile(sPath + ".new", MakeHeader("Household", 5000.0), aOther));
    std::filesystem::rename(sPath + ".new", sPath);
    return ReadFileBytes(sPath);
  }
  std::string Ours(const std::vector<Transaction>& aMore) const {
    std::vector<Transaction> a = aRecords;
    a.insert(a.end(), aMore.begin(), aMore.end());
    return AccountFileBytes(MakeHeader("Household", 5000.0), a);
  }
  // The one file beside the account whose name holds sWhat.
  std::string Beside(const std::string& sWhat) const {
    std::string sFound;
    for (const std::string& s : FolderNames())
      if (s.find(sWhat) != std::string::npos) {
        EXPECT_TRUE(sFound.empty()) << "two copies: " << sFound << ", " << s;
        sFound = AccountFile(s);
      }
    return sFound;
  }
  std::string LastBoxText() const { return pDriver->Boxes().empty() ? "" : pDriver->Boxes().back().sText; }
};

const Transaction LUNCH = MakeTransaction("", "20070120", "Lunch", 9.5, 0.0);

TEST_F(ForeignChangeTest, ReplacingKeepsTheOtherVersionBeside) {
  OpenHousehold();
  const std::string sOther = WriteOtherVersion();
  pDriver->NextDialog(CHANGED).Press(FOREIGN_REPLACE);
  pDriver->ExpectBox(IDOK, CHANGED);
  TypeRow("01/20/07", "Lunch", "9.50");
  EXPECT_TRUE(pDriver->AllScriptsUsed());
  const std::string sCopy = Beside("(other version ");
  ASSERT_FALSE(sCopy.empty());
  EXPECT_EQ(LastBoxText(), "The other version was kept as " + sCopy + ".");
  EXPECT_TRUE(ReadFileBytes(sCopy) == sOther);
  EXPECT_TRUE(ReadFileBytes(sPath) == Ours({LUNCH}));
  // From now on the file is the program's own again.
  TypeRow("01/21/07", "Tea", "2.00");
  EXPECT_EQ(pDriver->Boxes().size(), 1u);
}

TEST_F(ForeignChangeTest, KeepingTheOtherVersionLoadsItAndKeepsTheChangesBeside) {
  OpenHousehold();
  const std::string sOther = WriteOtherVersion();
  pDriver->NextDialog(CHANGED).Press(FOREIGN_KEEP_OTHER);
  pDriver->ExpectBox(IDOK, CHANGED);
  TypeRow("01/20/07", "Lunch", "9.50");
  Pump();
  const std::string sCopy = Beside("(changes ");
  ASSERT_FALSE(sCopy.empty());
  EXPECT_EQ(LastBoxText(), "This account's latest changes were kept as " + sCopy + ".");
  EXPECT_TRUE(ReadFileBytes(sCopy) == Ours({LUNCH}));
  EXPECT_TRUE(ReadFileBytes(sPath) == sOther) << "the other version is left as it was";
  EXPECT_EQ(bAccountOpen, 1);
  std::vector<Transaction> aShown = ListRecords();
  ASSERT_EQ(aShown.size(), 5u) << "the other version is in the register";
  EXPECT_STREQ(aShown[0].szDescription, "Item 20");
  EXPECT_EQ(bUnsaved, 0);
}

TEST_F(ForeignChangeTest, EscapeKeepsTheOtherVersion) {
  OpenHousehold();
  const std::string sOther = WriteOtherVersion();
  PressEscape(pDriver->NextDialog(CHANGED));
  pDriver->ExpectBox(IDOK, CHANGED);
  TypeRow("01/20/07", "Lunch", "9.50");
  Pump();
  EXPECT_TRUE(ReadFileBytes(sPath) == sOther);
  EXPECT_TRUE(ReadFileBytes(Beside("(changes ")) == Ours({LUNCH}));
}

TEST_F(ForeignChangeTest, ADeletedFileCanBeSavedAgain) {
  OpenHousehold();
  std::filesystem::remove(sPath);
  pDriver->NextDialog(CHANGED)
      .Call([this](HWND hDlg) {
        char szText[1024] = {};
        GetDlgItemTextA(hDlg, 2600, szText, sizeof szText);
        EXPECT_EQ(std::string(szText).find("The file " + sPath + " has been deleted by another program"), 0u)
            << szText;
      })
      .Press(FOREIGN_REPLACE);
  TypeRow("01/20/07", "Lunch", "9.50");
  EXPECT_TRUE(ReadFileBytes(sPath) == Ours({LUNCH}));
  EXPECT_EQ(FolderNames(), std::vector<std::string>{"CARD1.TVN"});
}

TEST_F(ForeignChangeTest, OwnSavesAndATouchedFileAreNotForeignChanges) {
  OpenHousehold();
  TypeRow("01/20/07", "Lunch", "9.50");
  TypeRow("01/21/07", "Tea", "2.00");
  // Touched a minute later, and copied back over itself: the same bytes.
  struct stat st;
  ASSERT_EQ(stat(sPath.c_str(), &st), 0);
  utimbuf times{st.st_atime, st.st_mtime + 60};
  ASSERT_EQ(utime(sPath.c_str(), &times), 0);
  const std::string sSame = ReadFileBytes(sPath);
  std::filesystem::copy_file(sPath, sPath + ".same");
  std::filesystem::rename(sPath + ".same", sPath);
  TypeRow("01/22/07", "Bread", "3.00");
  EXPECT_TRUE(pDriver->Boxes().empty());
  EXPECT_TRUE(pDriver->Dialogs().empty());
  EXPECT_EQ(ReadAccountRecords(sPath).size(), 6u);
}

}  // namespace
