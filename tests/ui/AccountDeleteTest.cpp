// Delete Existing Account through the main window: the refusal for the
// open account, the verification dialog, and what the next list shows.
#include <filesystem>
#include <string>
#include <vector>

#include "AccountUiFixture.h"
#include "dialogs/AccountOperations.h"
#include "register/GridLayout.h"
#include "storage/AccountState.h"
#include "support/FileBytes.h"

namespace {

// LIST and NAME share a number because they are looked up in different dialogs: the list box of
// the account lists, and the name shown in the verification.
constexpr int LIST = 2110;
constexpr int NAME = 2110;
constexpr int FILE_NAME = 2113;
const char* const DELETE_LIST = "Delete Existing Account";
const char* const VERIFY = "Delete Account Verification";
const char* const IN_USE =
    "The account you are trying to delete is the one you are using.\nOpen or create another account if you "
    "want "
    "to delete this account.";

// Runs the real delete command against scripted dialogs. A test queues its answers on pDriver
// first and then calls DeleteAccount(), because the dialogs are answered while that call runs. The
// three paths are filled by PlaceThreeAndOpenFirst(), so tests that use them must call it first.
class AccountDeleteTest : public AccountUiFixture {
 protected:
  // CARD1.TVN open, SAMPLE.TVN and CARD2.TVN beside it.
  void PlaceThreeAndOpenFirst() {
    // The accounts are named in list order: CARD1.TVN is entry 0, SAMPLE.TVN entry 1 and CARD2.TVN
    // entry 2. The tests choose by these numbers, so another file placed here could shift them.
    sCard1 = PlaceAccount("CARD1.TVN", "Household", NumberedTransactions(2));
    sSample = PlaceAccount("SAMPLE.TVN", "Sample Card", {});
    sCard2 = PlaceAccount("CARD2.TVN", "Travel", {});
    OpenPath(sCard1);
    // A failed ASSERT leaves this helper and not the test that called it. It also requires the
    // helper to return void.
    ASSERT_EQ(bAccountOpen, 1);
  }
  // The names the next Open list shows; cancelling it reloads the account.
  std::vector<std::string> NamesInOpenList() {
    // The vector is filled through a reference while OpenFromList() runs the dialog, so the script
    // has to be queued before that call and the result is complete when it returns.
    std::vector<std::string> a;
    pDriver->NextDialog("Open Existing Account")
        .Call([&a](HWND hDlg) {
          HWND hList = GetDlgItem(hDlg, LIST);
          const int n = static_cast<int>(SendMessageA(hList, LB_GETCOUNT, 0, 0));
          for (int i = 0; i < n; ++i) {
            // LB_GETTEXT is not told the size of the buffer, so account names used in these tests
            // must fit in 127 characters and the closing zero.
            char szName[128] = {};
            SendMessageA(hList, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(szName));
            a.push_back(szName);
          }
        })
        .Press(IDCANCEL);
    OpenFromList();
    return a;
  }
  bool Exists(const std::string& sPath) const { return std::filesystem::exists(sPath); }

  std::string sCard1;
  std::string sSample;
  std::string sCard2;
};

TEST_F(AccountDeleteTest, EachWayOutOfTheDeleteCommand) {
  // The ways the command can end, in the order they can occur: at the list, at the refusal, or at
  // the verification. Only VerifyOk removes a file.
  enum class End { ListCancel, Refused, VerifyOk, VerifyCancel, VerifyEscape };
  struct Case {
    const char* szWhat;
    int iChoose;
    End end;
    std::vector<std::string> asLeft;  // the Open list afterwards
  };
  const std::vector<std::string> all = {"Household", "Sample Card", "Travel"};
  const Case cases[] = {
      {"Cancel in the list", 1, End::ListCancel, all},
      {"the open account", 0, End::Refused, all},
      {"the sample, OK", 1, End::VerifyOk, {"Household", "Travel"}},
      {"a created account, OK", 2, End::VerifyOk, {"Household", "Sample Card"}},
      {"Cancel in the verification", 1, End::VerifyCancel, all},
      {"Escape in the verification", 2, End::VerifyEscape, all},
  };
  // Runs parallel to the names in `all`: iChoose indexes both, so entry 2 is "Travel" and
  // CARD2.TVN. A change in one order needs the same change in the other.
  const std::string asFileNames[] = {"CARD1.TVN", "SAMPLE.TVN", "CARD2.TVN"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.szWhat);
    // Two of the cases delete a file, so the accounts are set up afresh for each case and the
    // order of the table does not matter.
    Restart();
    PlaceThreeAndOpenFirst();
    const std::string sChosen = AccountFile(asFileNames[c.iChoose]);
    DialogScript& list = pDriver->NextDialog(DELETE_LIST).Select(LIST, c.iChoose);
    if (c.end == End::ListCancel) {
      list.Press(IDCANCEL);
    } else {
      list.Press(IDOK);
    }
    if (c.end == End::Refused) ExpectMessage("Delete Account", IN_USE);
    // A cancelled list and a refused account never reach the verification, so no script is queued
    // for it in those cases.
    if (c.end == End::VerifyOk || c.end == End::VerifyCancel || c.end == End::VerifyEscape) {
      DialogScript& verify = pDriver->NextDialog(VERIFY)
                                 .ExpectText(NAME, all[static_cast<size_t>(c.iChoose)])
                                 .ExpectText(FILE_NAME, asFileNames[c.iChoose]);
      if (c.end == End::VerifyOk) verify.Press(IDOK);
      if (c.end == End::VerifyCancel) verify.Press(IDCANCEL);
      if (c.end == End::VerifyEscape) PressEscape(verify);
    }
    DeleteAccount();
    Pump();

    // For the refused case the chosen file is CARD1.TVN itself, which must still be there. For
    // "the sample, OK" it is SAMPLE.TVN, which must be gone.
    EXPECT_EQ(Exists(sChosen), c.end != End::VerifyOk);
    EXPECT_TRUE(Exists(sCard1)) << "the open account's file is never deleted";
    EXPECT_EQ(bAccountOpen, 1);
    EXPECT_EQ(std::string(szAccountPath), sCard1);
    EXPECT_EQ(Caption(), TitleWith("Household"));
    EXPECT_EQ(CellText(0, COLUMN_DESCRIPTION), "Item 0") << "the open account is not affected";
    // This check stays last: it opens and cancels the Open list, which reloads the account. Run
    // earlier, it would hide any damage to the open register from the checks above.
    EXPECT_EQ(NamesInOpenList(), c.asLeft);
  }
}

TEST_F(AccountDeleteTest, UnsavedChangesAreSavedBeforeTheListIsShown) {
  PlaceThreeAndOpenFirst();
  Click(1, COLUMN_DESCRIPTION);
  Retype("Kept");
  ASSERT_EQ(bModified, 1);
  std::string sDescriptionWhileListed;
  // The file is read from inside the list dialog. Reading it after the command returned would not
  // tell a save made before the list from one made later. Record 1 is the row edited above.
  pDriver->NextDialog(DELETE_LIST)
      .Call([&](HWND) { sDescriptionWhileListed = ReadAccountRecords(sCard1)[1].szDescription; })
      .Press(IDCANCEL);
  DeleteAccount();
  EXPECT_EQ(sDescriptionWhileListed, "Kept");
  EXPECT_EQ(bModified, 0);
}

// A file that cannot be deleted is reported instead of passing for deleted.
TEST_F(AccountDeleteTest, AFileThatCannotBeDeletedIsReported) {
  PlaceThreeAndOpenFirst();
  pDriver->NextDialog(DELETE_LIST).Select(LIST, 1).Press(IDOK);
  // The file is replaced while the verification is up, after the list has accepted the choice, so
  // that the failure comes from the deletion itself and not from an account missing in the list.
  pDriver->NextDialog(VERIFY)
      .Call([this](HWND) {
        // Gone already, and a folder of its name in its place: nothing to delete.
        std::filesystem::remove(sSample);
        std::filesystem::create_directory(sSample);
      })
      .Press(IDOK);
  ExpectMessage("Delete Account", "Unable to delete account " + sSample + ".");
  DeleteAccount();
  Pump();
  // Exactly one box means that no question about deleting for good was added to the report.
  ASSERT_EQ(pDriver->Boxes().size(), 1u);
  EXPECT_EQ(pDriver->Boxes()[0].uType, static_cast<UINT>(MB_OK | MB_ICONINFORMATION));
  EXPECT_TRUE(std::filesystem::is_directory(sSample));
  EXPECT_EQ(bAccountOpen, 1);
}

TEST_F(AccountDeleteTest, WithNoAccountFilesNothingHappens) {
  // The open account lies outside the account folder, so there is an account open and yet nothing
  // to put in the list.
  const std::string sPath = home.File("ELSEWHERE.TVN");
  ASSERT_TRUE(WriteAccountFile(sPath, MakeHeader("Elsewhere", 100.0), NumberedTransactions(1)));
  OpenPath(sPath);
  ExpectMessage("No Accounts Found", "There are no accounts to select. Create an account first.");
  DeleteAccount();
  // The message takes the place of the list: no dialog may come up, and the open account stays as
  // it is.
  EXPECT_TRUE(pDriver->Dialogs().empty());
  EXPECT_TRUE(Exists(sPath));
  EXPECT_EQ(Caption(), TitleWith("Elsewhere"));
}

// A deleted account goes to the home's Trash with the files kept beside it,
// so that the file manager can put it back; where no Trash can take it, the
// user decides whether it is deleted for good.
TEST_F(AccountDeleteTest, DeletingMovesTheAccountAndItsCompanionsToTheTrash) {
  PlaceThreeAndOpenFirst();
  ASSERT_TRUE(WriteFileBytes(sSample + ".import", "fitid=A1\n"));
  // Read before the command runs, since the file has left its place by the time its copy in the
  // Trash is compared.
  const std::string sBytes = ReadFileBytes(sSample);
  pDriver->NextDialog(DELETE_LIST).Select(LIST, 1).Press(IDOK);
  pDriver->NextDialog(VERIFY).Press(IDOK);
  DeleteAccount();
  Pump();
  // When the Trash takes the account, the user sees no box beyond the verification dialog.
  EXPECT_TRUE(pDriver->Boxes().empty());
  EXPECT_FALSE(Exists(sSample));
  EXPECT_FALSE(Exists(sSample + ".import"));
  const std::string sTrash = home.File(".local/share/Trash/");
  EXPECT_EQ(ReadFileBytes(sTrash + "files/SAMPLE.TVN"), sBytes);
  EXPECT_EQ(ReadFileBytes(sTrash + "files/SAMPLE.TVN.import"), "fitid=A1\n");
  // The newline belongs to the match: without it the longer path of the .import file, which begins
  // with the same text, would pass as well.
  EXPECT_NE(ReadFileBytes(sTrash + "info/SAMPLE.TVN.trashinfo").find("Path=" + sSample + "\n"),
            std::string::npos);
}

TEST_F(AccountDeleteTest, WithoutATrashTheUserIsAskedBeforeDeletingForGood) {
  const std::string sQuestion =
      "cannot be moved to the Trash, so it could not be restored after it is deleted.\n"
      "Delete it for good?";
  // Both answers run through the same set-up, and the file is expected to survive No and to be
  // gone after Yes.
  for (const int iAnswer : {IDNO, IDYES}) {
    SCOPED_TRACE(iAnswer == IDYES ? "Yes" : "No");
    Restart();
    PlaceThreeAndOpenFirst();
    // A file where the Trash folder would be: no Trash can be made.
    std::filesystem::create_directories(home.File(".local/share"));
    ASSERT_TRUE(WriteFileBytes(home.File(".local/share/Trash"), "in the way"));
    pDriver->NextDialog(DELETE_LIST).Select(LIST, 2).Press(IDOK);
    pDriver->NextDialog(VERIFY).Press(IDOK);
    pDriver->ExpectBox(iAnswer, "Delete Account", "The account " + sCard2 + " " + sQuestion);
    DeleteAccount();
    Pump();
    // Checks that the question really came up. If the file were deleted without asking, the
    // scripted box would be left over.
    EXPECT_TRUE(pDriver->AllBoxesShown());
    ASSERT_EQ(pDriver->Boxes().size(), 1u);
    EXPECT_EQ(pDriver->Boxes()[0].uType, static_cast<UINT>(MB_YESNO | MB_ICONQUESTION));
    EXPECT_EQ(Exists(sCard2), iAnswer == IDNO);
    std::filesystem::remove(home.File(".local/share/Trash"));
  }
}

}  // namespace
