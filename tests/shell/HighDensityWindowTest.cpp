// The main window on a screen of twice the density: drawn with twice the
// pixels, with the remembered rectangle still in the window's own units.
#include <QGuiApplication>
#include <QImage>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "ShellFixture.h"
#include "common/ProgramGlobals.h"
#include "support/ChildProcess.h"

namespace {

std::string PicturePath(const std::string& sName) {
  const char* szFolder = std::getenv("TAVRENN_TEST_PICTURES");
  const std::string sFolder = szFolder != nullptr ? szFolder : "/tmp/tavrenn-ui-images";
  std::error_code ec;
  std::filesystem::create_directories(sFolder, ec);
  return sFolder + "/" + sName + ".png";
}

class HighDensityWindow : public ShellFixture {
 protected:
  // Opens the first account, saves the window's picture, closes the window,
  // and answers the picture.
  QImage RunAndClose(const std::string& sName) {
    OptionsRecord record{};
    record.iDateFormat = 0;
    record.iShowState = 1;
    record.iStartShowState = 1;
    record.iLeft = 40;
    record.iTop = 30;
    record.iWidth = 800;
    record.iHeight = 600;
    WriteOptionsFile(record);
    EXPECT_EQ(StartProgram(), 1);
    PumpFor(300);
    const std::string sPath = PicturePath(sName);
    EXPECT_TRUE(SaveWindowImage(hMainWnd, sPath.c_str()));
    RECT rc{};
    GetWindowRect(hMainWnd, &rc);
    EXPECT_EQ(rc.right - rc.left, 800) << "the frame is measured in the window's units";
    EXPECT_EQ(rc.bottom - rc.top, 600);
    CloseProgram();
    return QImage(QString::fromStdString(sPath));
  }
};

// Run only as the child of the test below, with QT_SCALE_FACTOR=2.
TEST_F(HighDensityWindow, DISABLED_AtTwiceTheDensity) {
  ASSERT_EQ(qApp->devicePixelRatio(), 2.0) << "the child did not get a density of 2";
  const QImage picture = RunAndClose("main-window-at-2x");
  EXPECT_FALSE(picture.isNull());
  EXPECT_EQ(picture.width(), 2 * 800 - 2 * GetSystemMetrics(SM_CXFRAME) * 2) << "twice the pixels across";
  const std::optional<OptionsRecord> saved = ReadOptionsFile();
  ASSERT_TRUE(saved.has_value());
  EXPECT_EQ(saved->iLeft, 40);
  EXPECT_EQ(saved->iTop, 30);
  EXPECT_EQ(saved->iWidth, 800) << "the remembered width is in the window's units, not the screen's pixels";
  EXPECT_EQ(saved->iHeight, 600);
  std::_Exit(testing::Test::HasFailure() ? 1 : 0);
}

TEST_F(HighDensityWindow, TheWindowIsDrawnAtTwiceTheSizeAndRemembersItsRectangleInItsOwnUnits) {
  // The usual density first, for the picture to compare with.
  const QImage picture = RunAndClose("main-window-at-1x");
  EXPECT_EQ(picture.width(), 800 - 2 * GetSystemMetrics(SM_CXFRAME));
  const ChildResult child = RunChild({SelfPath(), "--gtest_also_run_disabled_tests",
                                      "--gtest_filter=HighDensityWindow.DISABLED_AtTwiceTheDensity"},
                                     {{"QT_SCALE_FACTOR", "2"}}, 60, true);
  ASSERT_TRUE(child.bStarted);
  ASSERT_FALSE(child.bTimedOut) << child.sStandardError;
  EXPECT_EQ(child.iExitCode, 0) << child.sStandardError;
}

}  // namespace
