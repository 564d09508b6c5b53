// Backups: the first save of each day keeps the file as it was in the
// backups folder, the last 30 of an account are kept, a backup that cannot
// be made never stops the save, and File > Restore Backup... lists them and
// brings one back after a confirmation, backing up the account first.
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "HouseholdFixture.h"
#include "common/ProgramGlobals.h"
#include "common/ResourceIds.h"
#include "dialogs/AccountOperations.h"
#include "storage/AccountBackups.h"
#include "storage/AccountState.h"
#include "storage/UndoHistory.h"

namespace {

const char* const RESTORE = "Restore Backup";

class BackupTest : public HouseholdFixture {
 protected:
  void SetUp() override {
    HouseholdFixture::SetUp();
    sBackups = home.Path() + "/.local/share/Quendale/Tavrenn/backups";
  }
  void TearDown() override {
    chmod(sBackups.c_str(), 0755);
    HouseholdFixture::TearDown();
  }
  std::vector<std::string> BackupNames() const {
    std::vector<std::string> a;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(sBackups, ec))
      a.push_back(entry.path().filename().string());
    std::sort(a.begin(), a.end());
    return a;
  }
  // A backup of CARD1.TVN made on an earlier day.
  void PlaceBackup(const std::string& sStamp, const std::string& sBytes) {
    std::filesystem::create_directories(sBackups);
    FILE* f = std::fopen((sBackups + "/CARD1-" + sStamp + ".TVN").c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(sBytes.data(), 1, sBytes.size(), f);
    std::fclose(f);
  }
  std::string sBackups;
};

TEST_F(BackupTest, TheFirstSaveOfTheDayKeepsTheFileAsItWas) {
  ASSERT_EQ(std::string(std::getenv("XDG_DATA_HOME")), home.Path() + "/.local/share");
  OpenHousehold(3);
  const std::string sBefore = ReadFileBytes(sPath);
  TypeRow("01/20/07", "Lunch", "9.50");
  std::vector<std::string> aNames = BackupNames();
  ASSERT_EQ(aNames.size(), 1u);
  EXPECT_EQ(aNames[0].rfind("CARD1-", 0), 0u) << aNames[0];
  EXPECT_EQ(aNames[0].size(), std::string("CARD1-2026-12-21-093000.TVN").size()) << aNames[0];
  EXPECT_TRUE(ReadFileBytes(sBackups + "/" + aNames[0]) == sBefore);
  EXPECT_EQ(ReadAccountRecords(sPath).size(), 4u);

  TypeRow("01/21/07", "Tea", "2.00");
  EXPECT_EQ(BackupNames().size(), 1u) << "one backup a day";
  EXPECT_EQ(ReadAccountRecords(sPath).size(), 5u);
}

// Earlier days' backups: the new one is added and only the last 30 stay,
// the oldest going first; another account's backups are left alone.
TEST_F(BackupTest, OnlyTheLast30AreKept) {
  const std::string sOld = AccountFileBytes(MakeHeader("Household", 5000.0), NumberedTransactions(2));
  for (int i = 1; i <= 35; ++i) {
    char szStamp[32];
    std::snprintf(szStamp, sizeof szStamp, "2020-01-%02d-120000", i);
    PlaceBackup(szStamp, sOld);
  }
  std::filesystem::create_directories(sBackups);
  {
    FILE* f = std::fopen((sBackups + "/CARD10-2020-01-01-120000.TVN").c_str(), "wb");
    std::fclose(f);
  }
  OpenHousehold(3);
  TypeRow("01/20/07", "Lunch", "9.50");
  std::vector<std::string> aNames = BackupNames();
  ASSERT_EQ(aNames.size(), 31u);
  EXPECT_EQ(aNames[0], "CARD1-2020-01-07-120000.TVN") << "the six oldest are gone";
  EXPECT_EQ(aNames[29].rfind("CARD1-20", 0), 0u);
  EXPECT_EQ(aNames[30], "CARD10-2020-01-01-120000.TVN");
}

// A backups folder that cannot be written: one message, and the account is
// saved all the same.
TEST_F(BackupTest, ABackupThatCannotBeMadeNeverStopsTheSave) {
  std::filesystem::create_directories(sBackups);
  ASSERT_EQ(chmod(sBackups.c_str(), 0555), 0);
  OpenHousehold(3);
  pDriver->ExpectBox(
      IDOK, "Backup Error",
      "A backup of the account could not be made in " + sBackups + ". The account is saved all the same.");
  TypeRow("01/20/07", "Lunch", "9.50");
  EXPECT_EQ(ReadAccountRecords(sPath).size(), 4u);
  EXPECT_EQ(bUnsaved, 0);
  TypeRow("01/21/07", "Tea", "2.00");
  EXPECT_EQ(pDriver->Boxes().size(), 1u) << "told once";
  EXPECT_EQ(ReadAccountRecords(sPath).size(), 5u);
  EXPECT_TRUE(BackupNames().empty());
}

// Restore Backup lists the backups newest first, a damaged one as damaged
// and refused; the one chosen and confirmed replaces the account, which is
// backed up first.
TEST_F(BackupTest, RestoreListsTheBackupsAndBringsOneBack) {
  const std::vector<Transaction> aKept = NumberedTransactions(2, 40);
  const std::string sKept = AccountFileBytes(MakeHeader("Household", 700.0), aKept);
  PlaceBackup("2020-01-02-081500", sKept);
  PlaceBackup("2020-01-03-090000", "not an account at all");
  OpenHousehold(3, false);
  const std::string sBefore = ReadFileBytes(sPath);

  std::vector<std::string> aShown;
  pDriver->NextDialog(RESTORE)
      .Call([&aShown](HWND hDlg) {
        const int n = static_cast<int>(SendDlgItemMessageA(hDlg, IDC_BACKUP_LIST, LB_GETCOUNT, 0, 0));
        for (int i = 0; i < n; ++i) {
          char szText[256] = {};
          SendDlgItemMessageA(hDlg, IDC_BACKUP_LIST, LB_GETTEXT, static_cast<WPARAM>(i),
                              reinterpret_cast<LPARAM>(szText));
          aShown.push_back(szText);
        }
      })
      .Press(IDOK)
      .AfterBox()
      .Select(IDC_BACKUP_LIST, 1)
      .Press(IDOK);
  pDriver->ExpectBox(IDOK, RESTORE, "This backup is damaged and cannot be restored.");
  pDriver->ExpectBox(
      IDYES, RESTORE,
      "Restore the backup made on 01/02/20 at 08:15:00?\nThe account as it is now is backed up first.");
  Command(CMD_RESTORE_BACKUP);
  Pump();
  EXPECT_EQ(aShown, (std::vector<std::string>{"01/03/20   09:00:00   damaged",
                                              "01/02/20   08:15:00   2 transactions   New Balance 83.00"}));
  EXPECT_TRUE(ReadFileBytes(sPath) == sKept) << ReadFileBytes(sPath).size();
  EXPECT_EQ(ListRecords().size(), 2u);
  EXPECT_EQ(Caption(), TitleWith("Household"));
  // The restore is one step for Undo, which brings the account back as it was.
  EXPECT_EQ(TheUndoHistory.UndoLabel(), "Restore Backup");
  Command(CMD_UNDO);
  EXPECT_EQ(ReadFileBytes(sPath), sBefore);
  // The account as it was before the restore is itself among the backups.
  bool bFound = false;
  for (const std::string& s : BackupNames())
    if (ReadFileBytes(sBackups + "/" + s) == sBefore) bFound = true;
  EXPECT_TRUE(bFound);
}

TEST_F(BackupTest, RestoreWithoutBackupsSaysSoAndNoAnswerChangesAnything) {
  OpenHousehold(3, false);
  pDriver->ExpectBox(IDOK, RESTORE, "There are no backups of this account yet.");
  Command(CMD_RESTORE_BACKUP);
  Pump();
  PlaceBackup("2020-01-02-081500", AccountFileBytes(MakeHeader("Household", 700.0), NumberedTransactions(1)));
  const std::string sBefore = ReadFileBytes(sPath);
  pDriver->NextDialog(RESTORE).Press(IDOK);
  pDriver->ExpectBox(IDNO, RESTORE);
  Command(CMD_RESTORE_BACKUP);
  pDriver->NextDialog(RESTORE).Press(IDCANCEL);
  Command(CMD_RESTORE_BACKUP);
  Pump();
  EXPECT_TRUE(ReadFileBytes(sPath) == sBefore);
  EXPECT_EQ(ListRecords().size(), 3u);
}

}  // namespace
