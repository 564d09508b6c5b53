// Every dialog and every kind of message box once, as the user sees it,
// saved as a picture to be looked at (TAVRENN_DIALOG_IMAGES names the
// folder). The test checks that each one could be shown, drawn and closed,
// with as many pixels as the screen's density asks for (the test run goes
// through them at twice the density too).
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "dialogs/DialogProcs.h"
#include "dialogs/DialogSpec.h"
#include "dialogs/FindDialog.h"
#include "dialogs/RunDialog.h"
#include "dialogs/StatementCycleDialog.h"
#include "platform/gui/dialogs/MessageBoxPresenter.h"
#include "storage/AccountCatalogue.h"
#include "support/ScriptedDriver.h"
#include "tests/dialogs/DialogGui.h"
#include "tests/dialogs/DialogTestHelpers.h"
#include "values/DateValue.h"

namespace {

// The screen's device pixels to one of the window's units.
qreal PixelsPerUnit() { return qApp->devicePixelRatio(); }

// Print Range and Printing have no procedure of their own in the program;
// this one only closes them.
INT_PTR ClosingDlgProc(HWND hDlg, UINT uMsg, WPARAM wParam, LPARAM) {
  if (uMsg == WM_INITDIALOG) return TRUE;
  if (uMsg == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
    EndDialog(hDlg, LOWORD(wParam));
    return TRUE;
  }
  return FALSE;
}

class DialogGalleryTest : public DialogGuiTest {};

TEST_F(DialogGalleryTest, EveryDialogIsShownAndSaved) {
  char aNames[2][CATALOGUE_NAME_WIDTH] = {"Household", "Sample Card"};
  char aPaths[2][CATALOGUE_PATH_WIDTH] = {"/x/CARD1.TVN", "/x/SAMPLE.TVN"};
  char aFileNames[2][CATALOGUE_FILE_NAME_WIDTH] = {"CARD1.TVN", "SAMPLE.TVN"};
  AccountListParam list = {89, 256, 2, 0, &aNames[0][0], &aPaths[0][0], &aFileNames[0][0]};
  DeleteVerifyParam verify = {"Sample Card", "/nonexistent/SAMPLE.TVN", "SAMPLE.TVN"};
  char szName[128] = "Household";
  char szAmount[128] = "0.00";
  char szLimit[128] = "1,500.00";
  char szDate[128] = "12/31/04";
  DateReader.SetDateFormat(DATE_FORMAT_MMDDYY);

  struct Case {
    int iDialog;
    const char* szImage;
    DLGPROC pProc;
    LPARAM lParam;
  };
  const Case aCases[] = {
      {DLG_PRINT_RANGE, "00-print-range", ClosingDlgProc, 0},
      {DLG_OPEN_ACCOUNT, "01-open-account", AccountListDlgProc, reinterpret_cast<LPARAM>(&list)},
      {DLG_DELETE_VERIFY, "02-delete-verify", DeleteVerifyDlgProc, reinterpret_cast<LPARAM>(&verify)},
      {DLG_DELETE_ACCOUNT, "03-delete-account", AccountListDlgProc, reinterpret_cast<LPARAM>(&list)},
      {DLG_ACCOUNT_NAME, "04-account-name", AccountNameDlgProc, reinterpret_cast<LPARAM>(szName)},
      {DLG_ENDING_BALANCE, "05-ending-balance", EndingBalanceDlgProc, reinterpret_cast<LPARAM>(szAmount)},
      {DLG_NEW_CREDIT_LIMIT, "06-new-credit-limit", CreditLimitDlgProc, reinterpret_cast<LPARAM>(szAmount)},
      {DLG_EDIT_CREDIT_LIMIT, "07-edit-credit-limit", CreditLimitDlgProc, reinterpret_cast<LPARAM>(szLimit)},
      {DLG_STATEMENT_DATE, "08-statement-date", StatementDateDlgProc, reinterpret_cast<LPARAM>(szDate)},
      {DLG_START_CHOICE, "09-start-choice", StartChoiceDlgProc, 0},
      {DLG_PRINTING, "10-printing", ClosingDlgProc, 0},
      {DLG_ABOUT, "11-about", AboutDlgProc, 0},
      {DLG_CURRENT_BALANCE, "12-current-balance", CurrentBalanceDlgProc, reinterpret_cast<LPARAM>(szAmount)},
      {DLG_MUST_CHOOSE, "13-must-choose", MustChooseDlgProc, 0},
  };
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.szImage);
    std::string sPath = DialogImagePath(c.szImage);
    std::filesystem::remove(sPath);
    bool bSaved = false;
    RECT rcClient = {};
    ScriptedDriver driver;
    driver.NextDialog(DialogCaption(c.iDialog))
        .Call([&](HWND hDlg) {
          RunPendingMessages();
          GetClientRect(hDlg, &rcClient);
          // Every control of the description is there, those of the
          // lower-case classes "static" and "button" among them.
          for (const DialogControlSpec* p = GetDialogControls(c.iDialog); p->szClassName != nullptr; ++p) {
            EXPECT_NE(GetDlgItem(hDlg, p->id), nullptr) << "control " << p->id;
          }
          if (c.iDialog == DLG_PRINT_RANGE) {
            EXPECT_EQ(ItemText(hDlg, 2504), "Print Range");  // the group box
          }
          bSaved = SaveWindowImage(hDlg, sPath.c_str()) != FALSE;
        })
        .Key(VK_ESCAPE);
    RunDialog(Owner(), c.iDialog, c.pProc, c.lParam);
    EXPECT_TRUE(driver.AllScriptsUsed());
    ASSERT_EQ(driver.Dialogs().size(), 1u);
    EXPECT_FALSE(driver.Dialogs()[0].bAbandoned);
    EXPECT_TRUE(bSaved);
    EXPECT_TRUE(std::filesystem::exists(sPath));
    // A table unit is two pixels with the base units of 8 x 16.
    const DialogSpec& spec = *DialogSpecTable[c.iDialog].pDialog;
    EXPECT_EQ(rcClient.right - rcClient.left, spec.cx * 2);
    EXPECT_EQ(rcClient.bottom - rcClient.top, spec.cy * 2);
    // As many pixels to each unit as the screen has.
    EXPECT_EQ(QImage(QString::fromStdString(sPath)).size(),
              QSize(spec.cx * 2, spec.cy * 2) * PixelsPerUnit());
  }
}

TEST_F(DialogGalleryTest, TheFindAndStatementCycleDialogsAreShownAndSaved) {
  FindRequest request;
  CycleSettings cycle;
  cycle.iClosingDay = 20;
  cycle.iDueDaysAfter = 25;
  cycle.dMinimumPercent = 2.0;
  cycle.dMinimumFloor = 25.0;
  const struct {
    const char* szCaption;
    const char* szImage;
    std::function<void()> fnRun;
  } aCases[] = {
      {FIND_CAPTION, "14-find", [&] { RunFindDialog(Owner(), &request); }},
      {CYCLE_CAPTION, "15-statement-cycle", [&] { RunStatementCycleDialog(Owner(), &cycle); }},
  };
  for (const auto& c : aCases) {
    SCOPED_TRACE(c.szImage);
    const std::string sPath = DialogImagePath(c.szImage);
    std::filesystem::remove(sPath);
    RECT rcClient = {};
    ScriptedDriver driver;
    driver.NextDialog(c.szCaption)
        .Call([&](HWND hDlg) {
          RunPendingMessages();
          GetClientRect(hDlg, &rcClient);
          EXPECT_TRUE(SaveWindowImage(hDlg, sPath.c_str()));
        })
        .Key(VK_ESCAPE);
    c.fnRun();
    EXPECT_TRUE(driver.AllScriptsUsed());
    EXPECT_EQ(QImage(QString::fromStdString(sPath)).size(),
              QSize(rcClient.right - rcClient.left, rcClient.bottom - rcClient.top) * PixelsPerUnit());
  }
}

TEST_F(DialogGalleryTest, EveryKindOfMessageBoxIsShownAndSaved) {
  const struct {
    UINT uType;
    const char* szImage;
  } aCases[] = {
      {MB_OK | MB_ICONINFORMATION, "box-information"},
      {MB_YESNO | MB_ICONQUESTION, "box-question"},
      {MB_OKCANCEL | MB_ICONEXCLAMATION, "box-warning"},
      {MB_YESNOCANCEL | MB_ICONHAND, "box-error"},
  };
  for (const auto& c : aCases) {
    SCOPED_TRACE(c.szImage);
    const std::string sPath = DialogImagePath(c.szImage);
    std::filesystem::remove(sPath);
    qreal dIconRatio = 0;
    // The box is the desktop's own; it is looked at once it is up, then
    // closed as Escape would.
    QTimer timer;
    timer.setInterval(5);
    QObject::connect(&timer, &QTimer::timeout, [&] {
      for (QWidget* pWidget : QApplication::topLevelWidgets()) {
        auto* pBox = qobject_cast<QMessageBox*>(pWidget);
        if (pBox == nullptr || !pBox->isVisible()) continue;
        timer.stop();
        pBox->grab().save(QString::fromStdString(sPath), "PNG");
        for (QLabel* pLabel : pBox->findChildren<QLabel*>()) {
          if (!pLabel->pixmap().isNull()) dIconRatio = pLabel->pixmap().devicePixelRatio();
        }
        pBox->reject();
        return;
      }
    });
    timer.start();
    PresentMessageBox(Owner(), "Unable to save the account file.\nThe disk may be full.", "Tavrenn", c.uType);
    EXPECT_TRUE(std::filesystem::exists(sPath));
    EXPECT_EQ(dIconRatio, PixelsPerUnit()) << "the icon is drawn for the screen's density, not enlarged";
  }
}

}  // namespace
