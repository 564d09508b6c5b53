// The start-up pictures on a screen of twice the density: the dialog is
// drawn with twice the pixels, and the pictures are their sharp twins,
// pixel for pixel, not the small ones enlarged.
#include <QGuiApplication>
#include <QImage>
#include <cstdlib>
#include <string>

#include "dialogs/DialogProcs.h"
#include "dialogs/DialogSpec.h"
#include "dialogs/RunDialog.h"
#include "support/ChildProcess.h"
#include "support/ScriptedDriver.h"
#include "tests/dialogs/DialogGui.h"
#include "tests/dialogs/DialogTestHelpers.h"

namespace {

// The number of pixels of picture, placed at ptAt in the dialog's pixels,
// that differ from the dialog's.
int PixelsWrong(const QImage& dialog, const QImage& picture, QPoint ptAt) {
  int n = 0;
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x)
      n += dialog.pixel(ptAt.x() + x, ptAt.y() + y) != picture.pixel(x, y);
  }
  return n;
}

class HighDensityChild : public DialogGuiTest {};

// Run only as the child of the test below, with QT_SCALE_FACTOR=2.
TEST_F(HighDensityChild, DISABLED_StartChoiceAtTwiceTheDensity) {
  ASSERT_EQ(qApp->devicePixelRatio(), 2.0) << "the child did not get a density of 2";
  const std::string sPath = DialogImagePath("paint-start-choice-at-2x");
  ScriptedDriver driver;
  driver.NextDialog(DialogCaption(DLG_START_CHOICE))
      .Call([&](HWND hDlg) {
        RunPendingMessages();
        EXPECT_TRUE(SaveWindowImage(hDlg, sPath.c_str()));
      })
      .Key(VK_ESCAPE);
  RunDialog(nullptr, DLG_START_CHOICE, StartChoiceDlgProc, 0);
  const QImage dialog = QImage(QString::fromStdString(sPath)).convertToFormat(QImage::Format_RGB32);
  ASSERT_FALSE(dialog.isNull());
  const QImage intro = QImage(":/tavrenn/IntroScr@2x.png").convertToFormat(QImage::Format_RGB32);
  const QImage copyRight = QImage(":/tavrenn/CopyRight@2x.png").convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(intro.size(), QSize(582, 324));
  ASSERT_EQ(copyRight.size(), QSize(640, 100));
  // The same places as at the usual density, in twice the pixels.
  EXPECT_EQ(PixelsWrong(dialog, intro, QPoint(48, 32)), 0);
  EXPECT_EQ(PixelsWrong(dialog, copyRight, QPoint(20, 356)), 0);
  std::_Exit(testing::Test::HasFailure() ? 1 : 0);
}

TEST(HighDensityPaint, ThePicturesAreDrawnWithTheirSharpTwinsAtScaleTwo) {
  const ChildResult child =
      RunChild({SelfPath(), "--gtest_also_run_disabled_tests",
                "--gtest_filter=HighDensityChild.DISABLED_StartChoiceAtTwiceTheDensity"},
               {{"QT_SCALE_FACTOR", "2"}}, 60, true);
  ASSERT_TRUE(child.bStarted);
  ASSERT_FALSE(child.bTimedOut) << child.sStandardError;
  EXPECT_EQ(child.iExitCode, 0) << child.sStandardError;
}

}  // namespace
