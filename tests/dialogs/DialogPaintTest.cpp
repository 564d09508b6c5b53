// What the dialogs look like, checked on their pixels: white dialogs, and
// the two start-up pictures copied to their places above the buttons.
#include <QImage>
#include <string>

#include "dialogs/DialogProcs.h"
#include "dialogs/DialogSpec.h"
#include "dialogs/RunDialog.h"
#include "support/ScriptedDriver.h"
#include "tests/dialogs/DialogGui.h"
#include "tests/dialogs/DialogTestHelpers.h"

namespace {

class DialogPaintTest : public DialogGuiTest {};

constexpr QRgb WHITE = 0xFFFFFF;  // the colour without its alpha

// The dialog as the user sees it once it has painted itself.
QImage Picture(int iDialog, DLGPROC pProc, LPARAM lParam, const std::string& sName) {
  std::string sPath = DialogImagePath(sName);
  ScriptedDriver driver;
  driver.NextDialog(DialogCaption(iDialog))
      .Call([&](HWND hDlg) {
        RunPendingMessages();
        EXPECT_TRUE(SaveWindowImage(hDlg, sPath.c_str()));
      })
      .Key(VK_ESCAPE);
  RunDialog(nullptr, iDialog, pProc, lParam);
  return QImage(QString::fromStdString(sPath)).convertToFormat(QImage::Format_RGB32);
}

TEST_F(DialogPaintTest, StartChoiceShowsBothPicturesAtTheirPlaces) {
  QImage dialog = Picture(DLG_START_CHOICE, StartChoiceDlgProc, 0, "paint-start-choice");
  ASSERT_FALSE(dialog.isNull());
  QImage intro = QImage(":/tavrenn/IntroScr.png").convertToFormat(QImage::Format_RGB32);
  QImage copyRight = QImage(":/tavrenn/CopyRight.png").convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(intro.size(), QSize(291, 162));
  ASSERT_EQ(copyRight.size(), QSize(320, 50));
  // Every pixel of both pictures, at (24, 16) and (10, 178).
  int iIntroWrong = 0;
  for (int y = 0; y < 162; ++y) {
    for (int x = 0; x < 291; ++x) iIntroWrong += dialog.pixel(24 + x, 16 + y) != intro.pixel(x, y);
  }
  int iCopyRightWrong = 0;
  for (int y = 0; y < 50; ++y) {
    for (int x = 0; x < 320; ++x) iCopyRightWrong += dialog.pixel(10 + x, 178 + y) != copyRight.pixel(x, y);
  }
  EXPECT_EQ(iIntroWrong, 0);
  EXPECT_EQ(iCopyRightWrong, 0);
  // Around them the dialog is white.
  const QPoint aWhite[] = {{5, 5}, {20, 100}, {24 + 291 + 3, 100}, {5, 172}};
  for (QPoint p : aWhite) EXPECT_EQ(dialog.pixel(p) & WHITE, WHITE) << p.x() << "," << p.y();
}

TEST_F(DialogPaintTest, DialogsAndTheirTextsAreWhite) {
  struct Case {
    int iDialog;
    DLGPROC pProc;
    QPoint ptBackground;  // a point of the dialog no control covers
    QPoint ptStatic;      // a point inside a text control, beside its text
  };
  char szBuffer[128] = "0.00";
  const Case aCases[] = {
      {DLG_ACCOUNT_NAME, AccountNameDlgProc, {2, 115}, {225, 14}},  // beside "Account Name:"
      {DLG_MUST_CHOOSE, MustChooseDlgProc, {2, 100}, {150, 56}},    // after "Tavrenn."
      {DLG_ABOUT, AboutDlgProc, {5, 200}, {30, 106}},
  };
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.iDialog);
    QImage dialog = Picture(c.iDialog, c.pProc, reinterpret_cast<LPARAM>(szBuffer),
                            "paint-white-" + std::to_string(c.iDialog));
    ASSERT_FALSE(dialog.isNull());
    EXPECT_EQ(dialog.pixel(c.ptBackground) & WHITE, WHITE);
    EXPECT_EQ(dialog.pixel(c.ptStatic) & WHITE, WHITE);
  }
}

}  // namespace
