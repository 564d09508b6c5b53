// The account list built from the account folder, and the two choices made
// from it through the real list dialog.
#include <QString>
#include <cstring>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "dialogs/DialogSpec.h"
#include "platform/gui/controls/StaticControl.h"
#include "platform/gui/windows/WindowObject.h"
#include "storage/AccountCatalogue.h"
#include "storage/AccountState.h"
#include "storage/DataFolder.h"
#include "support/ScriptedDriver.h"
#include "support/TempFolder.h"
#include "tests/dialogs/DialogGui.h"
#include "tests/dialogs/DialogTestHelpers.h"

namespace {

// Account files with chosen names and contents are written into a temporary home folder, then
// listed by the catalogue or offered in the real list dialog. The fixture moves home and rebuilds
// the paths before a file is written, because reading and writing both depend on them. In the
// dialog tests the driver's script is queued before the choosing function is called, since the
// dialog opens and closes inside that call. The outcome is read from its return value and from
// global path and name buffers, which the tests fill with known text first.
enum class Kind { Account, ForeignType, Short, Empty };

struct AccountFile {
  const char* szFileName;
  const char* szAccountName;
  Kind kind;
};

std::string AccountPath(const char* szFileName) {
  char sz[PATH_BUFFER_SIZE];
  BuildAccountPath(sz, szFileName);
  return sz;
}

// The header starts zeroed and the copy stops one byte short of the field, so a long name is cut
// and still ends in a terminator. Kinds other than ForeignType get the real account type, so Short
// files differ from proper ones by their length alone.
void WriteAccountFile(const AccountFile& f) {
  AccountHeader header{};
  header.bFileType = f.kind == Kind::ForeignType ? 0 : ACCOUNT_FILE_TYPE;
  std::strncpy(header.szAccountName, f.szAccountName, sizeof header.szAccountName - 1);
  std::ofstream out(AccountPath(f.szFileName), std::ios::binary);
  const char* p = reinterpret_cast<const char*>(&header);
  switch (f.kind) {
    case Kind::Short:
      // Sixty bytes are less than a full header. The listing test expects such a file to keep its
      // place in the list, with an empty name instead of part of one.
      out.write(p, 60);  // cuts the name in the middle
      break;
    case Kind::Empty:
      break;
    default:
      out.write(p, sizeof header);
      out.write(std::string(256, '\0').data(), 256);  // two records
  }
}

class AccountCatalogueTest : public DialogGuiTest {
 protected:
  void SetUp() override {
    DialogGuiTest::SetUp();
    // Home has to move before the next two calls, so that the folders and paths they set up belong
    // to this test and not to the user's own accounts.
    folder.UseAsHome();
    DataFolder().PrepareDataFolders();
    BuildAllPaths();
  }
  void Write(const std::vector<AccountFile>& aFiles) {
    for (const AccountFile& f : aFiles) WriteAccountFile(f);
  }
  TempFolder folder;
};

struct Listed {
  std::string sName;
  std::string sFileName;
  bool operator==(const Listed&) const = default;
};

// GoogleTest finds this by argument type and prints the entries with it when two lists differ. It
// must stay in the namespace of Listed for that lookup to work.
std::ostream& operator<<(std::ostream& os, const Listed& l) { return os << l.sName << " / " << l.sFileName; }

TEST_F(AccountCatalogueTest, ListsEveryAccountFileSlotFilesFirst) {
  struct Case {
    const char* szName;
    std::vector<AccountFile> aFiles;
    std::vector<Listed> aExpected;
  };
  // Files are written in a different order from the expected one, so creation order cannot produce
  // the result. CARD1.TVN and SAMPLE.TVN lead, and the rest follow by file name with digits
  // compared as numbers: CARD2 comes before CARD10, where a plain text comparison would put CARD10
  // first.
  const Case aCases[] = {
      {"no account file", {}, {}},
      {"only the sample", {{"SAMPLE.TVN", "Sample Card", Kind::Account}}, {{"Sample Card", "SAMPLE.TVN"}}},
      {"both slot files",
       {{"SAMPLE.TVN", "Sample Card", Kind::Account}, {"CARD1.TVN", "Household", Kind::Account}},
       {{"Household", "CARD1.TVN"}, {"Sample Card", "SAMPLE.TVN"}}},
      {"further accounts by name, numbers in number order",
       {{"ZOO.TVN", "Zoo", Kind::Account},
        {"CARD10.TVN", "Tenth", Kind::Account},
        {"CARD2.TVN", "Second", Kind::Account},
        {"SAMPLE.TVN", "Sample Card", Kind::Account},
        {"CARD1.TVN", "Household", Kind::Account}},
       {{"Household", "CARD1.TVN"},
        {"Sample Card", "SAMPLE.TVN"},
        {"Second", "CARD2.TVN"},
        {"Tenth", "CARD10.TVN"},
        {"Zoo", "ZOO.TVN"}}},
      {"a foreign file is listed, a short one without a name",
       {{"CARD1.TVN", "Not Ours", Kind::ForeignType}, {"SAMPLE.TVN", "Half a Name", Kind::Short}},
       {{"Not Ours", "CARD1.TVN"}, {"", "SAMPLE.TVN"}}},
  };
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.szName);
    // A fresh home for each case replaces the fixture's, so files from the case before cannot turn
    // up in this list.
    TempFolder caseFolder;
    caseFolder.UseAsHome();
    DataFolder().PrepareDataFolders();
    BuildAllPaths();
    Write(c.aFiles);
    ScriptedDriver driver;  // strict: any message box fails the case
    AccountCatalogue catalogue(LIST_KIND_OPEN);
    catalogue.FillCatalogue();
    ASSERT_EQ(catalogue.iCount, static_cast<std::int32_t>(c.aExpected.size()));
    std::vector<Listed> aListed;
    for (int i = 0; i < catalogue.iCount; ++i) {
      aListed.push_back({catalogue.NameAt(i), catalogue.FileNameAt(i)});
      EXPECT_EQ(std::string(catalogue.PathAt(i)), AccountPath(catalogue.FileNameAt(i)));
    }
    EXPECT_EQ(aListed, c.aExpected);
    const AccountListParam& param = catalogue.ListParam();
    // These are row widths in bytes: name i starts i * 89 bytes after the first. They are spelled
    // out as numbers so that a change of layout shows up here.
    EXPECT_EQ(param.iNameWidth, 89);
    EXPECT_EQ(param.iFileNameWidth, 256);
    EXPECT_EQ(param.iCount, catalogue.iCount);
    if (catalogue.iCount > 0) {
      // This compares addresses, not text: the parameter block has to point at the catalogue's own
      // first row. An empty catalogue is not asked for a row.
      EXPECT_EQ(param.pNames, catalogue.NameAt(0));
    }
    EXPECT_TRUE(driver.Boxes().empty());
  }
}

TEST_F(AccountCatalogueTest, LeavesOutAFileThatCannotBeOpened) {
  Write({{"CARD1.TVN", "Household", Kind::Account}, {"SAMPLE.TVN", "Sample Card", Kind::Account}});
  std::string sLocked = AccountPath("CARD1.TVN");
  // Another holder keeps the file to itself.
  HANDLE hHolder =
      CreateFileA(sLocked.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(hHolder, INVALID_HANDLE_VALUE);
  ScriptedDriver driver;
  driver.ExpectBox(IDOK, "File Read Error", "Unable to open account " + sLocked + ".");
  AccountCatalogue catalogue(LIST_KIND_OPEN);
  catalogue.FillCatalogue();
  // The handle is released before the assertions, because a failing ASSERT returns at once and
  // would leave the file locked.
  CloseHandle(hHolder);
  // One unreadable file costs a message and its own entry, but the listing goes on to the next
  // file.
  ASSERT_EQ(catalogue.iCount, 1);
  EXPECT_STREQ(catalogue.FileNameAt(0), "SAMPLE.TVN");
  EXPECT_TRUE(driver.AllBoxesShown());
  EXPECT_EQ(driver.Boxes().size(), 1u);
}

TEST_F(AccountCatalogueTest, NoAccountsMeansNothingToChoose) {
  std::strcpy(szAccountPath, "new");
  std::strcpy(szPendingPath, "/keep/me");
  struct Case {
    int (*pChoose)();
    const char* szAccountPathAfter;
  };
  // With nothing to list, opening still empties the account path, while deleting leaves it at
  // "new". The path is therefore set again for each case.
  const Case aCases[] = {{ChooseAccountToOpen, ""}, {ChooseAccountToDelete, "new"}};
  for (const Case& c : aCases) {
    std::strcpy(szAccountPath, "new");
    ScriptedDriver driver;
    driver.ExpectBox(IDOK, "No Accounts Found", "There are no accounts to select. Create an account first.");
    EXPECT_EQ(c.pChoose(), 0);
    EXPECT_TRUE(driver.Dialogs().empty());
    EXPECT_TRUE(driver.AllBoxesShown());
    ASSERT_EQ(driver.Boxes().size(), 1u);
    EXPECT_EQ(driver.Boxes()[0].uType, MB_OK | MB_ICONINFORMATION);
    EXPECT_STREQ(szAccountPath, c.szAccountPathAfter);
    EXPECT_STREQ(szPendingPath, "/keep/me");
  }
}

// A file name is shown as the file system spells it: UTF-8, whatever the
// code page of the account names.
TEST_F(AccountCatalogueTest, FileNamesAreShownInTheFileSystemsEncoding) {
  // C3 A4 is a single letter in UTF-8 but would show as two characters if read byte by byte in a
  // single-byte code page. Each hex escape ends at the next character that is not a hex digit,
  // here the "r" and the dot.
  Write({{"K\xC3\xA4rtchen.TVN", "Small card", Kind::Account},
         {"\xE5\x8C\x97\xE4\xBA\xAC.TVN", "Beijing", Kind::Account}});
  for (bool bOpen : {true, false}) {
    SCOPED_TRACE(bOpen ? "Open" : "Delete");
    ScriptedDriver driver;
    std::vector<QString> aShown;
    // The text is taken from the Qt widget as a QString, so no conversion to a code page can hide
    // a wrong decoding. A failed ASSERT leaves only this lambda; the count check after the dialog
    // then catches the missing name.
    auto shown = [&aShown](HWND hDlg) {
      WindowObject* pObj = WindowFromHandle(GetDlgItem(hDlg, IDC_FILE_NAME));
      ASSERT_NE(pObj, nullptr);
      auto* pStatic = qobject_cast<StaticControl*>(pObj->pWidget.data());
      ASSERT_NE(pStatic, nullptr);
      aShown.push_back(pStatic->ProgramText());
    };
    driver.NextDialog(bOpen ? "Open Existing Account" : "Delete Existing Account")
        .Select(IDC_ACCOUNT_LIST, 0)
        .Call(shown)
        .Select(IDC_ACCOUNT_LIST, 1)
        .Call(shown)
        .Press(IDCANCEL);
    bOpen ? ChooseAccountToOpen() : ChooseAccountToDelete();
    EXPECT_TRUE(driver.AllScriptsUsed());
    ASSERT_EQ(aShown.size(), 2u);
    // A set is compared because the order of these two names does not matter here. Had the same
    // name been shown twice, the set would hold one entry and differ.
    const std::set<QString> names(aShown.begin(), aShown.end());
    EXPECT_EQ(names, (std::set<QString>{QString::fromUtf8("K\xC3\xA4rtchen.TVN"),
                                        QString::fromUtf8("\xE5\x8C\x97\xE4\xBA\xAC.TVN")}));
  }
}

TEST_F(AccountCatalogueTest, ChoicesHandOutThePathNameAndFileName) {
  Write({{"CARD1.TVN", "Household", Kind::Account},
         {"SAMPLE.TVN", "Sample Card", Kind::Account},
         {"CARD2.TVN", "Second", Kind::Account}});
  struct Case {
    const char* szName;
    bool bOpen;
    int iSelect;  // -1: press OK at once
    int iPress;
    int iResult;
    const char* szFileName;     // chosen, or nullptr
    const char* szAccountName;  // its name
  };
  // Selections count from 0 in catalogue order, not in the order of writing: index 2 is CARD2.TVN,
  // after CARD1.TVN and SAMPLE.TVN. With -1 nothing is selected by the script, and OK takes the
  // entry the dialog starts on.
  const Case aCases[] = {
      {"open the first at once", true, -1, IDOK, 1, "CARD1.TVN", "Household"},
      {"open the sample", true, 1, IDOK, 1, "SAMPLE.TVN", "Sample Card"},
      {"open cancelled", true, 1, IDCANCEL, 0, nullptr, nullptr},
      {"delete the third", false, 2, IDOK, 1, "CARD2.TVN", "Second"},
      {"delete cancelled", false, 2, IDCANCEL, 0, nullptr, nullptr},
  };
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.szName);
    // All four buffers are refilled for each case, so a value left by an earlier choice cannot
    // pass for a new one.
    std::strcpy(szAccountPath, "/previous/account");
    std::strcpy(szPendingPath, "/pending");
    std::strcpy(szChosenName, "untouched");
    std::strcpy(szChosenFileName, "untouched");
    ScriptedDriver driver;
    DialogScript& script = driver.NextDialog(c.bOpen ? "Open Existing Account" : "Delete Existing Account");
    if (c.iSelect >= 0) script.Select(IDC_ACCOUNT_LIST, c.iSelect);
    if (c.szFileName != nullptr) script.ExpectText(IDC_FILE_NAME, c.szFileName);
    script.Press(c.iPress);
    int iResult = c.bOpen ? ChooseAccountToOpen() : ChooseAccountToDelete();
    EXPECT_EQ(iResult, c.iResult);
    EXPECT_TRUE(driver.AllScriptsUsed());
    EXPECT_TRUE(driver.Boxes().empty());
    // Opening hands its path out in szAccountPath and deleting in szPendingPath; the chosen name
    // and file name share the same two buffers for both.
    const char* szChosenPath = c.bOpen ? szAccountPath : szPendingPath;
    if (c.szFileName != nullptr) {
      EXPECT_EQ(std::string(szChosenPath), AccountPath(c.szFileName));
      EXPECT_STREQ(szChosenFileName, c.szFileName);
      EXPECT_STREQ(szChosenName, c.szAccountName);
      // Each choice leaves the other path alone.
      EXPECT_STREQ(c.bOpen ? szPendingPath : szAccountPath, c.bOpen ? "/pending" : "/previous/account");
    } else {
      // Cancel: opening empties the account path, deleting leaves its own.
      EXPECT_STREQ(szAccountPath, c.bOpen ? "" : "/previous/account");
      EXPECT_STREQ(szPendingPath, "/pending");
      EXPECT_STREQ(szChosenName, "untouched");
    }
  }
}

}  // namespace
