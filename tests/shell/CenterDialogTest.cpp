// Every dialog places itself over the main window and gives the controls of
// its table the emphasis font.
#include "ShellFixture.h"
#include "common/ProgramGlobals.h"
#include "dialogs/DialogProcs.h"
#include "dialogs/DialogSpec.h"
#include "dialogs/RunDialog.h"
#include "resources/FontSet.h"
#include "shell/MainWindow.h"
#include "shell/PanelLayout.h"
#include "support/ScriptedDriver.h"

namespace {

// Opens the About dialog for real and measures it from a scripted callback while it is up. The
// script has to be queued before RunDialog, because the callback and the IDOK press that ends the
// dialog both happen inside that call. Both tests steer the placement through the global
// rcMainWnd, set before the dialog opens.
class CenterDialogTest : public ShellFixture {};

TEST_F(CenterDialogTest, DialogIsCentredByTheRememberedSizeFromTheWindowsCorner) {
  ASSERT_EQ(StartProgram(), 1);
  Pump();
  RECT rcMain;
  GetWindowRect(hMainWnd, &rcMain);
  struct Case {
    const char* szWhat;
    RECT rcRemembered;
  };
  const Case cases[] = {
      {"remembered as the window is", rcMain},
      {"remembered smaller than the dialog", {0, 0, 40, 30}},
      {"remembered elsewhere and larger", {500, 400, 1700, 1300}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.szWhat);
    rcMainWnd = c.rcRemembered;
    ScriptedDriver driver;
    bool bChecked = false;
    driver.NextDialog("About")
        .Call([&](HWND hDlg) {
          RECT rcDialog;
          GetWindowRect(hDlg, &rcDialog);
          const int iWidth = rcDialog.right - rcDialog.left;
          const int iHeight = rcDialog.bottom - rcDialog.top;
          const int iRememberedWidth = c.rcRemembered.right - c.rcRemembered.left;
          const int iRememberedHeight = c.rcRemembered.bottom - c.rcRemembered.top;
          // Only the size of rcMainWnd counts; the corner comes from the real window. Remembered
          // as 500 to 1700 the width is 1200, so a dialog 400 wide stands 400 right of the
          // window's left edge; remembered 40 wide, it stands 180 left of it.
          EXPECT_EQ(rcDialog.left, rcMain.left + (iRememberedWidth - iWidth) / 2);
          EXPECT_EQ(rcDialog.top, rcMain.top + (iRememberedHeight - iHeight) / 2);
          const DialogControlSpec* pControl = GetDialogControls(DLG_ABOUT);
          ASSERT_NE(pControl, nullptr);
          int iCount = 0;
          for (; pControl->szClassName != nullptr; ++pControl, ++iCount) {
            HWND hItem = GetDlgItem(hDlg, pControl->id);
            ASSERT_NE(hItem, nullptr) << pControl->id;
            EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageA(hItem, WM_GETFONT, 0, 0)),
                      TheFontSet.EmphasisFont())
                << pControl->id;
          }
          // Without this an empty table would pass, as the loop would check nothing.
          EXPECT_GT(iCount, 1);
          // A failed ASSERT leaves just this lambda, so the flag set at its end shows that the
          // checks ran through.
          bChecked = true;
        })
        .Press(IDOK);
    EXPECT_EQ(RunDialog(hMainWnd, DLG_ABOUT, AboutDlgProc, 0), IDOK);
    EXPECT_TRUE(bChecked);
  }
}

TEST_F(CenterDialogTest, UnknownTableOnlyMovesTheDialog) {
  ASSERT_EQ(StartProgram(), 1);
  Pump();
  GetWindowRect(hMainWnd, &rcMainWnd);
  ScriptedDriver driver;
  driver.NextDialog("About")
      .Call([&](HWND hDlg) {
        // Numbers that stand for no table, above and below the range, must still leave the dialog
        // centred.
        CenterDialog(hDlg, 99);
        CenterDialog(hDlg, -1);
        RECT rcDialog;
        GetWindowRect(hDlg, &rcDialog);
        EXPECT_EQ(
            rcDialog.left,
            rcMainWnd.left + ((rcMainWnd.right - rcMainWnd.left) - (rcDialog.right - rcDialog.left)) / 2);
      })
      .Press(IDOK);
  EXPECT_EQ(RunDialog(hMainWnd, DLG_ABOUT, AboutDlgProc, 0), IDOK);
}

}  // namespace
