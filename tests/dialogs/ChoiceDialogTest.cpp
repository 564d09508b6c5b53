// The dialogs that are not entry dialogs: the account list, the deletion
// check, the start-up choice, About and the reminder to choose; and what
// every procedure answers alike.
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/ProgramGlobals.h"
#include "dialogs/DialogProcs.h"
#include "dialogs/DialogSpec.h"
#include "dialogs/RunDialog.h"
#include "storage/AccountCatalogue.h"
#include "support/ScriptedDriver.h"
#include "support/TempFolder.h"
#include "tests/dialogs/DialogGui.h"
#include "tests/dialogs/DialogTestHelpers.h"

namespace {

// Dialog procedures are run with a scripted user, and both the dialog's result and what it wrote
// into its parameter block are checked. Each script is queued before RunDialog, which returns only
// when the dialog has closed; checks that need a live window therefore sit in callbacks within the
// script. The last test needs no window at all and calls the procedures directly with messages.
class ChoiceDialogTest : public DialogGuiTest {};

// A list of three accounts laid out as the catalogue hands them over.
struct ThreeAccounts {
  char aNames[3][CATALOGUE_NAME_WIDTH] = {"Household", "Travel", "Garden Centre"};
  char aPaths[3][CATALOGUE_PATH_WIDTH] = {"/a/CARD1.TVN", "/a/SAMPLE.TVN", "/a/CARD2.TVN"};
  char aFileNames[3][CATALOGUE_FILE_NAME_WIDTH] = {"CARD1.TVN", "SAMPLE.TVN", "CARD2.TVN"};
  // The block points into the arrays of this same object. Use it in place: a copied ThreeAccounts
  // would still point at the arrays of the original.
  AccountListParam param = {static_cast<std::int32_t>(CATALOGUE_NAME_WIDTH),
                            static_cast<std::int32_t>(CATALOGUE_FILE_NAME_WIDTH),
                            3,
                            0,
                            &aNames[0][0],
                            &aPaths[0][0],
                            &aFileNames[0][0]};
};

TEST_F(ChoiceDialogTest, AccountListShowsNamesInOrderAndFollowsTheSelection) {
  enum class End { Ok, Cancel, Escape, DoubleClick };
  struct Case {
    const char* szName;
    int iDialog;
    int iSelect;  // -1: no selection change
    End end;
    INT_PTR iResult;
    int iChosen;
    const char* szShown;  // the file name beside the list at the end
  };
  // iChosen counts from 1 while the list box counts from 0, so selecting index 2 gives 3. It
  // follows the selection even when the dialog is cancelled: the Cancel row ends with 2. Only the
  // result tells whether the choice was confirmed.
  const Case aCases[] = {
      {"OK at once chooses the first", DLG_OPEN_ACCOUNT, -1, End::Ok, IDOK, 1, "CARD1.TVN"},
      {"the third entry", DLG_OPEN_ACCOUNT, 2, End::Ok, IDOK, 3, "CARD2.TVN"},
      {"a double-click chooses at once", DLG_DELETE_ACCOUNT, 1, End::DoubleClick, IDOK, 2, "SAMPLE.TVN"},
      {"Cancel", DLG_DELETE_ACCOUNT, 1, End::Cancel, IDCANCEL, 2, "SAMPLE.TVN"},
      {"Escape", DLG_OPEN_ACCOUNT, 2, End::Escape, IDCANCEL, 3, "CARD2.TVN"},
  };
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.szName);
    ThreeAccounts accounts;
    std::vector<std::string> aListed;
    // This differs from LB_ERR, which is -1, so a callback that never ran can be told from a list
    // without a selection.
    LRESULT iInitialSelection = -2;
    int iChosenAtStart = 0;
    ScriptedDriver driver;
    DialogScript& script = driver.NextDialog(DialogCaption(c.iDialog));
    script.ExpectText(IDC_FILE_NAME, "CARD1.TVN").Call([&](HWND hDlg) {
      // Read before the script selects anything: the dialog must already have chosen entry 1, so
      // that OK at once has a valid answer.
      iChosenAtStart = accounts.param.iChosen;
      iInitialSelection = SendDlgItemMessageA(hDlg, IDC_ACCOUNT_LIST, LB_GETCURSEL, 0, 0);
      EXPECT_EQ(GetFocus(), GetDlgItem(hDlg, IDC_ACCOUNT_LIST));
      LRESULT n = SendDlgItemMessageA(hDlg, IDC_ACCOUNT_LIST, LB_GETCOUNT, 0, 0);
      for (LRESULT i = 0; i < n; ++i) {
        // LB_GETTEXT takes no buffer size. One row's width is enough because the dialog cuts names
        // to the width less one, leaving room for the terminator.
        char sz[CATALOGUE_NAME_WIDTH] = {};
        SendDlgItemMessageA(hDlg, IDC_ACCOUNT_LIST, LB_GETTEXT, static_cast<WPARAM>(i),
                            reinterpret_cast<LPARAM>(sz));
        aListed.push_back(sz);
      }
    });
    if (c.end == End::DoubleClick) {
      // The double-click closes the dialog by itself, so no further step can follow it in the
      // script.
      script.DoubleClick(IDC_ACCOUNT_LIST, c.iSelect);
    } else {
      if (c.iSelect >= 0) script.Select(IDC_ACCOUNT_LIST, c.iSelect);
      script.ExpectText(IDC_FILE_NAME, c.szShown);
      if (c.end == End::Escape) {
        script.Key(VK_ESCAPE);
      } else {
        script.Press(c.end == End::Ok ? IDOK : IDCANCEL);
      }
    }
    INT_PTR iResult =
        RunDialog(Owner(), c.iDialog, AccountListDlgProc, reinterpret_cast<LPARAM>(&accounts.param));
    EXPECT_EQ(iResult, c.iResult);
    EXPECT_EQ(aListed, (std::vector<std::string>{"Household", "Travel", "Garden Centre"}));
    EXPECT_EQ(iChosenAtStart, 1);
    EXPECT_EQ(iInitialSelection, 0);
    EXPECT_EQ(accounts.param.iChosen, c.iChosen);
    EXPECT_TRUE(driver.Boxes().empty());
    EXPECT_TRUE(driver.AllScriptsUsed());
  }
}

TEST_F(ChoiceDialogTest, AccountListCutsANameWithoutTerminator) {
  ThreeAccounts accounts;
  // The next row, "Travel", follows directly in memory, so an unbounded read would run on into it.
  // With a width of 89, the list must show 88 letters.
  std::memset(accounts.aNames[0], 'Z', CATALOGUE_NAME_WIDTH);  // no terminator at all
  std::string sFirst;
  ScriptedDriver driver;
  driver.NextDialog()
      .Call([&](HWND hDlg) {
        // Larger than a row, so that a name read too far would arrive whole and fail the
        // comparison instead of overrunning the buffer.
        char sz[256] = {};
        SendDlgItemMessageA(hDlg, IDC_ACCOUNT_LIST, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(sz));
        sFirst = sz;
      })
      .Press(IDCANCEL);
  RunDialog(Owner(), DLG_OPEN_ACCOUNT, AccountListDlgProc, reinterpret_cast<LPARAM>(&accounts.param));
  EXPECT_EQ(sFirst, std::string(CATALOGUE_NAME_WIDTH - 1, 'Z'));
}

TEST_F(ChoiceDialogTest, DeleteVerificationDeletesOnlyOnOk) {
  struct Case {
    const char* szName;
    bool bFileExists;
    int iPress;
    bool bGoneAfter;
    const char* szMessage;  // nullptr: none
  };
  // In the last row the file is never created, which makes the deletion fail. The dialog still
  // returns IDOK, so the result alone does not prove a deletion, and the file counts as gone
  // because it was never there.
  const Case aCases[] = {
      {"OK deletes", true, IDOK, true, nullptr},
      {"Cancel keeps", true, IDCANCEL, false, nullptr},
      {"OK on a file that cannot be deleted says so", false, IDOK, true, "Unable to delete account "},
  };
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.szName);
    TempFolder folder;
    folder.UseAsHome();  // the deleted file goes to this home's Trash
    std::string sPath = folder.File("SAMPLE.TVN");
    // The temporary stream closes at the end of this statement, so the test holds no open handle
    // when the dialog deletes the file.
    if (c.bFileExists) std::ofstream(sPath) << "account";
    // The block keeps a pointer into sPath, which must stay alive and unchanged until RunDialog
    // returns.
    DeleteVerifyParam param = {"Travel", sPath.c_str(), "SAMPLE.TVN"};
    ScriptedDriver driver;
    if (c.szMessage != nullptr) driver.ExpectBox(IDOK, "Delete Account", c.szMessage + sPath + ".");
    driver.NextDialog(DialogCaption(DLG_DELETE_VERIFY))
        .ExpectText(IDC_ACCOUNT_LIST, "Travel")
        .ExpectText(IDC_FILE_NAME, "SAMPLE.TVN")
        .ExpectText(2502, "Deletion of this account is permanent.")
        .Press(c.iPress);
    EXPECT_EQ(RunDialog(Owner(), DLG_DELETE_VERIFY, DeleteVerifyDlgProc, reinterpret_cast<LPARAM>(&param)),
              c.iPress);
    EXPECT_EQ(!std::filesystem::exists(sPath), c.bGoneAfter);
    EXPECT_TRUE(driver.AllBoxesShown());
    EXPECT_EQ(driver.Boxes().size(), c.szMessage != nullptr ? 1u : 0u);
  }
}

TEST_F(ChoiceDialogTest, ButtonsOfTheChoiceDialogsGiveTheirResults) {
  struct Case {
    const char* szName;
    int iDialog;
    DLGPROC pProc;
    int iPress;  // a button, or 0 for the Escape key
    INT_PTR iResult;
  };
  // The start-up choice turns its buttons into 1 and 0, while the other two dialogs return the
  // button's own id. Escape counts as IDCANCEL, so at start-up it gives 0, the same as Create New
  // Account.
  const Case aCases[] = {
      {"start-up: Open Existing Account", DLG_START_CHOICE, StartChoiceDlgProc, IDOK, 1},
      {"start-up: Create New Account", DLG_START_CHOICE, StartChoiceDlgProc, IDCANCEL, 0},
      {"start-up: Escape means Create New Account", DLG_START_CHOICE, StartChoiceDlgProc, 0, 0},
      {"must choose: OK", DLG_MUST_CHOOSE, MustChooseDlgProc, IDOK, IDOK},
      {"must choose: Quit", DLG_MUST_CHOOSE, MustChooseDlgProc, IDCANCEL, IDCANCEL},
      {"About: OK", DLG_ABOUT, AboutDlgProc, IDOK, IDOK},
      {"About: Escape", DLG_ABOUT, AboutDlgProc, 0, IDCANCEL},
  };
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.szName);
    ScriptedDriver driver;
    DialogScript& script = driver.NextDialog(DialogCaption(c.iDialog));
    if (c.iPress == 0) {
      script.Key(VK_ESCAPE);
    } else {
      script.Press(c.iPress);
    }
    EXPECT_EQ(RunDialog(Owner(), c.iDialog, c.pProc, 0), c.iResult);
    EXPECT_TRUE(driver.AllScriptsUsed());
    // An ASSERT, because the next line reads the first entry and must not do so on an empty list.
    ASSERT_EQ(driver.Dialogs().size(), 1u);
    EXPECT_FALSE(driver.Dialogs()[0].bAbandoned);
    EXPECT_TRUE(driver.Boxes().empty());
  }
}

TEST(DialogProcedureTest, EveryProcedurePaintsItsDialogWhiteAndLeavesOtherMessages) {
  const DLGPROC aProcs[] = {AboutDlgProc,         AccountListDlgProc,   DeleteVerifyDlgProc,
                            AccountNameDlgProc,   EndingBalanceDlgProc, CreditLimitDlgProc,
                            StatementDateDlgProc, StartChoiceDlgProc,   CurrentBalanceDlgProc,
                            MustChooseDlgProc};
  HBRUSH hSaved = hWhiteBrush;
  // A made-up handle that is only returned, never drawn with. Getting it back shows that the
  // procedure answers with the global brush.
  hWhiteBrush = reinterpret_cast<HBRUSH>(0x5A5A);
  for (std::size_t i = 0; i < std::size(aProcs); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(aProcs[i](nullptr, WM_CTLCOLORDLG, 0, 0), 0x5A5A);
    EXPECT_EQ(aProcs[i](nullptr, WM_CTLCOLORSTATIC, 0, 0), 0x5A5A);
    // Edit fields are not answered, unlike the dialog and its static text; 0 leaves the message to
    // default handling. The same goes for a command from an id the dialogs do not use, 999.
    EXPECT_EQ(aProcs[i](nullptr, WM_CTLCOLOREDIT, 0, 0), 0);
    EXPECT_EQ(aProcs[i](nullptr, WM_MOUSEMOVE, 0, 0), 0);
    EXPECT_EQ(aProcs[i](nullptr, WM_COMMAND, MAKELONG(999, 0), 0), 0);
  }
  // Put back because later tests in this process draw with the same global. The checks above are
  // EXPECTs, which do not return early, so this line is still reached when one fails.
  hWhiteBrush = hSaved;
}

}  // namespace
