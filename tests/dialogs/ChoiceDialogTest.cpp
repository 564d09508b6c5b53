// The dialogs that are not entry dialogs: the account list, the deletion
// check, the start-up choice, About and the reminder to choose; and what
// every procedure answers alike.
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "dialogs/DialogProcs.h"
#include "dialogs/DialogSpec.h"
#include "dialogs/RunDialog.h"
#include "shell/ShellGlobals.h"
#include "storage/AccountCatalogue.h"
#include "support/TempFolder.h"
#include "tests/dialogs/DialogGui.h"
#include "tests/dialogs/DialogScript.h"

namespace {

class ChoiceDialogTest : public DialogGuiTest {};

// A list of three accounts laid out as the catalogue hands them over.
struct ThreeAccounts {
  char aNames[3][CATALOGUE_NAME_WIDTH] = {"Household", "Travel", "Garden Centre"};
  char aPaths[3][CATALOGUE_PATH_WIDTH] = {"/a/CARD1.TVN", "/a/SAMPLE.TVN", "/a/CARD2.TVN"};
  char aFileNames[3][CATALOGUE_FILE_NAME_WIDTH] = {"CARD1.TVN", "SAMPLE.TVN", "CARD2.TVN"};
  AccountListParam param = {static_cast<std::int32_t>(CATALOGUE_NAME_WIDTH),
                            static_cast<std::int32_t>(CATALOGUE_FILE_NAME_WIDTH),
                            3,
                            0,
                            &aNames[0][0],
                            &aPaths[0][0],
                            &aFileNames[0][0]};
};

void SelectEntry(HWND hDlg, int iEntry, UINT uNotification) {
  SendDlgItemMessageA(hDlg, IDC_ACCOUNT_LIST, LB_SETCURSEL, static_cast<WPARAM>(iEntry), 0);
  SendMessageA(hDlg, WM_COMMAND, MAKELONG(IDC_ACCOUNT_LIST, uNotification),
               reinterpret_cast<LPARAM>(GetDlgItem(hDlg, IDC_ACCOUNT_LIST)));
}

TEST_F(ChoiceDialogTest, AccountListShowsNamesInOrderAndFollowsTheSelection) {
  struct Case {
    const char* szName;
    int iDialog;
    int iSelect;  // -1: no selection change
    UINT uEnd;    // IDOK, IDCANCEL, or LBN_DBLCLK
    INT_PTR iResult;
    int iChosen;
    const char* szShown;  // the file name beside the list at the end
  };
  const Case aCases[] = {
      {"OK at once chooses the first", DLG_OPEN_ACCOUNT, -1, IDOK, IDOK, 1, "CARD1.TVN"},
      {"the third entry", DLG_OPEN_ACCOUNT, 2, IDOK, IDOK, 3, "CARD2.TVN"},
      {"a double-click chooses at once", DLG_DELETE_ACCOUNT, 1, LBN_DBLCLK, IDOK, 2, "SAMPLE.TVN"},
      {"Cancel", DLG_DELETE_ACCOUNT, 1, IDCANCEL, IDCANCEL, 2, "SAMPLE.TVN"},
  };
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.szName);
    ThreeAccounts accounts;
    std::vector<std::string> aListed;
    std::string sFirstShown, sShown;
    LRESULT iInitialSelection = -2;
    int iChosenAtStart = 0;
    DialogScript script;
    script.Then([&](HWND hDlg) {
      iChosenAtStart = accounts.param.iChosen;
      iInitialSelection = SendDlgItemMessageA(hDlg, IDC_ACCOUNT_LIST, LB_GETCURSEL, 0, 0);
      sFirstShown = ItemText(hDlg, IDC_FILE_NAME);
      LRESULT n = SendDlgItemMessageA(hDlg, IDC_ACCOUNT_LIST, LB_GETCOUNT, 0, 0);
      for (LRESULT i = 0; i < n; ++i) {
        char sz[CATALOGUE_NAME_WIDTH] = {};
        SendDlgItemMessageA(hDlg, IDC_ACCOUNT_LIST, LB_GETTEXT, static_cast<WPARAM>(i),
                            reinterpret_cast<LPARAM>(sz));
        aListed.push_back(sz);
      }
      if (c.uEnd == LBN_DBLCLK) {
        SelectEntry(hDlg, c.iSelect, LBN_DBLCLK);
        return;
      }
      if (c.iSelect >= 0) SelectEntry(hDlg, c.iSelect, LBN_SELCHANGE);
      sShown = ItemText(hDlg, IDC_FILE_NAME);
      PressDialogButton(hDlg, static_cast<int>(c.uEnd));
    });
    INT_PTR iResult =
        RunDialog(Owner(), c.iDialog, AccountListDlgProc, reinterpret_cast<LPARAM>(&accounts.param));
    EXPECT_EQ(iResult, c.iResult);
    EXPECT_EQ(aListed, (std::vector<std::string>{"Household", "Travel", "Garden Centre"}));
    EXPECT_EQ(iChosenAtStart, 1);
    EXPECT_EQ(iInitialSelection, 0);
    EXPECT_EQ(sFirstShown, "CARD1.TVN");
    if (c.uEnd != LBN_DBLCLK) {
      EXPECT_EQ(sShown, c.szShown);
    }
    EXPECT_EQ(accounts.param.iChosen, c.iChosen);
    EXPECT_TRUE(script.aBoxes.empty());
  }
}

TEST_F(ChoiceDialogTest, AccountListCutsANameWithoutTerminator) {
  ThreeAccounts accounts;
  std::memset(accounts.aNames[0], 'Z', CATALOGUE_NAME_WIDTH);  // no terminator at all
  std::string sFirst;
  DialogScript script;
  script.Then([&](HWND hDlg) {
    char sz[256] = {};
    SendDlgItemMessageA(hDlg, IDC_ACCOUNT_LIST, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(sz));
    sFirst = sz;
    PressDialogButton(hDlg, IDCANCEL);
  });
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
  const Case aCases[] = {
      {"OK deletes", true, IDOK, true, nullptr},
      {"Cancel keeps", true, IDCANCEL, false, nullptr},
      {"OK on a file that cannot be deleted says so", false, IDOK, true, "Unable to delete account "},
  };
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.szName);
    TempFolder folder;
    std::string sPath = folder.File("SAMPLE.TVN");
    if (c.bFileExists) std::ofstream(sPath) << "account";
    DeleteVerifyParam param = {"Travel", sPath.c_str(), "SAMPLE.TVN"};
    std::string sName, sFileName, sNotice;
    DialogScript script;
    script.Then([&](HWND hDlg) {
      sName = ItemText(hDlg, IDC_ACCOUNT_LIST);
      sFileName = ItemText(hDlg, IDC_FILE_NAME);
      sNotice = ItemText(hDlg, 2502);
      PressDialogButton(hDlg, c.iPress);
    });
    EXPECT_EQ(RunDialog(Owner(), DLG_DELETE_VERIFY, DeleteVerifyDlgProc, reinterpret_cast<LPARAM>(&param)),
              c.iPress);
    EXPECT_EQ(sName, "Travel");
    EXPECT_EQ(sFileName, "SAMPLE.TVN");
    EXPECT_EQ(sNotice, "Deletion of this account is permanent.");
    EXPECT_EQ(!std::filesystem::exists(sPath), c.bGoneAfter);
    if (c.szMessage == nullptr) {
      EXPECT_TRUE(script.aBoxes.empty());
    } else {
      ASSERT_EQ(script.aBoxes.size(), 1u);
      EXPECT_EQ(script.aBoxes[0].sText, c.szMessage + sPath + ".");
      EXPECT_EQ(script.aBoxes[0].sCaption, "Delete Account");
    }
  }
}

TEST_F(ChoiceDialogTest, ButtonsOfTheChoiceDialogsGiveTheirResults) {
  struct Case {
    const char* szName;
    int iDialog;
    DLGPROC pProc;
    int iPress;
    INT_PTR iResult;
  };
  const Case aCases[] = {
      {"start-up: Open Existing Account", DLG_START_CHOICE, StartChoiceDlgProc, IDOK, 1},
      {"start-up: Create New Account (and Escape)", DLG_START_CHOICE, StartChoiceDlgProc, IDCANCEL, 0},
      {"must choose: OK", DLG_MUST_CHOOSE, MustChooseDlgProc, IDOK, IDOK},
      {"must choose: Quit", DLG_MUST_CHOOSE, MustChooseDlgProc, IDCANCEL, IDCANCEL},
      {"About: OK", DLG_ABOUT, AboutDlgProc, IDOK, IDOK},
      {"About: Escape", DLG_ABOUT, AboutDlgProc, IDCANCEL, IDCANCEL},
  };
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.szName);
    DialogScript script;
    script.Then([&](HWND hDlg) { PressDialogButton(hDlg, c.iPress); });
    EXPECT_EQ(RunDialog(Owner(), c.iDialog, c.pProc, 0), c.iResult);
    EXPECT_TRUE(script.AllStepsRun());
    EXPECT_EQ(script.iAbandoned, 0);
    EXPECT_TRUE(script.aBoxes.empty());
  }
}

TEST(DialogProcedureTest, EveryProcedurePaintsItsDialogWhiteAndLeavesOtherMessages) {
  const DLGPROC aProcs[] = {AboutDlgProc,         AccountListDlgProc,   DeleteVerifyDlgProc,
                            AccountNameDlgProc,   EndingBalanceDlgProc, CreditLimitDlgProc,
                            StatementDateDlgProc, StartChoiceDlgProc,   CurrentBalanceDlgProc,
                            MustChooseDlgProc};
  HBRUSH hSaved = hWhiteBrush;
  hWhiteBrush = reinterpret_cast<HBRUSH>(0x5A5A);
  for (std::size_t i = 0; i < std::size(aProcs); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(aProcs[i](nullptr, WM_CTLCOLORDLG, 0, 0), 0x5A5A);
    EXPECT_EQ(aProcs[i](nullptr, WM_CTLCOLORSTATIC, 0, 0), 0x5A5A);
    EXPECT_EQ(aProcs[i](nullptr, WM_CTLCOLOREDIT, 0, 0), 0);
    EXPECT_EQ(aProcs[i](nullptr, WM_MOUSEMOVE, 0, 0), 0);
    EXPECT_EQ(aProcs[i](nullptr, WM_COMMAND, MAKELONG(999, 0), 0), 0);
  }
  hWhiteBrush = hSaved;
}

}  // namespace
