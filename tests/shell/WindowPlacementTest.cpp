// How the main window follows size changes, border drags and moves, and how a
// remembered rectangle that would leave the window out of reach is mended.
#include <QWidget>
#include <algorithm>

#include "ShellFixture.h"
#include "common/ProgramGlobals.h"
#include "platform/gui/windows/WindowObject.h"
#include "shell/PanelLayout.h"
#include "shell/WindowPlacement.h"
#include "storage/Options.h"

namespace {

// Sends the running window the messages that the window system sends on sizing, dragging and
// moving, and compares the outcome in three places: the window's real rectangle, the program's
// copy in rcMainWnd and the remembered options. Tests of this class begin with a started window
// whose first paint is done. The later ones check the rule for unreachable rectangles, first as a
// plain function on numbers, then through a whole start and close with a prepared options file.
class WindowPlacementTest : public ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    ASSERT_EQ(StartProgram(), 1);
    Pump();
  }
};

// Only SIZE_RESTORED puts the panel at the left edge; every other code in the table centres it.
// The show state becomes 1 on restoring and 3 on maximizing, and otherwise keeps its value, so a
// minimized window still knows whether it was maximized.
TEST_F(WindowPlacementTest, SizeTypeDecidesPanelEdgeAndRecordedShowState) {
  const int iCentred = (GetSystemMetrics(SM_CXSCREEN) - iPanelWidth) / 2;
  struct Case {
    const char* szWhat;
    WPARAM wType;
    int iShowStateBefore;
    int iPanelLeftAfter;
    int iShowStateAfter;
  };
  const Case cases[] = {
      {"restored", SIZE_RESTORED, 3, 0, 1},
      {"maximized", SIZE_MAXIMIZED, 1, iCentred, 3},
      {"minimized after normal", SIZE_MINIMIZED, 1, iCentred, 1},
      {"minimized after maximized", SIZE_MINIMIZED, 3, iCentred, 3},
      {"an unknown code", 4, 3, iCentred, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.szWhat);
    TheOptions.record.iShowState = c.iShowStateBefore;
    // A value left over from the previous case could pass for a result; -77 makes a handler that
    // does not set the edge fail.
    iPanelLeft = -77;
    SendMessageA(hMainWnd, WM_SIZE, c.wType, 0);
    EXPECT_EQ(iPanelLeft, c.iPanelLeftAfter);
    EXPECT_EQ(TheOptions.record.iShowState, c.iShowStateAfter);
    // The first control stands 3 pixels inside the panel, so a restored window has it at x = 3.
    EXPECT_EQ(ChildRect(ahControlWnd[0]).x, c.iPanelLeftAfter + 3);
    RECT rc;
    GetWindowRect(hMainWnd, &rc);
    EXPECT_EQ(rcMainWnd.left, rc.left);
    EXPECT_EQ(rcMainWnd.top, rc.top);
    EXPECT_EQ(rcMainWnd.right, rc.right);
    EXPECT_EQ(rcMainWnd.bottom, rc.bottom);
  }
}

TEST_F(WindowPlacementTest, DraggingABorderKeepsTheWindowsRectangle) {
  rcMainWnd = {40, 30, 840, 630};
  // The proposal is 960 by 670 where the window is 800 by 600. The handler writes its answer into
  // the same rectangle, so right and bottom must come back as 840 and 630.
  RECT rcProposed = {40, 30, 1000, 700};
  EXPECT_EQ(SendMessageA(hMainWnd, WM_SIZING, WMSZ_BOTTOMRIGHT, reinterpret_cast<LPARAM>(&rcProposed)), 0);
  EXPECT_EQ(rcProposed.left, 40);
  EXPECT_EQ(rcProposed.top, 30);
  EXPECT_EQ(rcProposed.right, 840);
  EXPECT_EQ(rcProposed.bottom, 630);
}

TEST_F(WindowPlacementTest, MovingIsRememberedInTheOptions) {
  RECT rcProposed = {120, 80, 920, 680};
  EXPECT_EQ(SendMessageA(hMainWnd, WM_MOVING, 0, reinterpret_cast<LPARAM>(&rcProposed)), 0);
  EXPECT_EQ(TheOptions.record.iLeft, 120);
  EXPECT_EQ(TheOptions.record.iTop, 80);
  // The options hold a size where the message holds edges: 920 - 120 = 800 and 680 - 80 = 600.
  EXPECT_EQ(TheOptions.record.iWidth, 800);
  EXPECT_EQ(TheOptions.record.iHeight, 600);
  EXPECT_EQ(rcMainWnd.left, 120);
  EXPECT_EQ(rcMainWnd.bottom, 680);
  // The proposal itself goes through unchanged.
  EXPECT_EQ(rcProposed.right, 920);
}

// The tracking size is the window's own, both smallest and largest, so that
// a window manager offers no border to drag; never below the panel's
// minimum. The maximized size and place are left to the system.
TEST_F(WindowPlacementTest, TrackingSizeIsTheWindowsOwnAndTheRestLeftAlone) {
  // The frame counts once for each side. With a frame of 4, say, the smallest width is 790 + 8 =
  // 798.
  const int iMinWidth = 790 + 2 * GetSystemMetrics(SM_CYFRAME);
  const int iMinHeight =
      546 + GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYMENU) + 2 * GetSystemMetrics(SM_CYFRAME);
  struct Size {
    int cx;
    int cy;
  };
  // The last size lies below the minimum in both directions, so there the minimum is expected and
  // not the window's own size.
  for (const Size size : {Size{800, 600}, Size{900, 700}, Size{300, 200}}) {
    MoveWindow(hMainWnd, 40, 50, size.cx, size.cy, TRUE);
    RECT rc;
    GetWindowRect(hMainWnd, &rc);
    MINMAXINFO info;
    // The sevens are markers: a field that still holds 7 after the message was not written by the
    // handler.
    info.ptReserved = {7, 7};
    info.ptMaxSize = {7, 7};
    info.ptMaxPosition = {7, 7};
    info.ptMinTrackSize = {7, 7};
    info.ptMaxTrackSize = {7, 7};
    EXPECT_EQ(SendMessageA(hMainWnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info)), 0);
    const int iWidth = std::max<int>(rc.right - rc.left, iMinWidth);
    const int iHeight = std::max<int>(rc.bottom - rc.top, iMinHeight);
    EXPECT_EQ(info.ptMinTrackSize.x, iWidth) << size.cx;
    EXPECT_EQ(info.ptMinTrackSize.y, iHeight) << size.cy;
    EXPECT_EQ(info.ptMaxTrackSize.x, iWidth) << size.cx;
    EXPECT_EQ(info.ptMaxTrackSize.y, iHeight) << size.cy;
    EXPECT_EQ(info.ptMaxSize.x, 7);
    EXPECT_EQ(info.ptMaxPosition.y, 7);
    EXPECT_EQ(info.ptReserved.y, 7);
    // The widget carries the same limits, which are the size hints a window
    // manager reads.
    QWidget* pFrame = WindowFromHandle(hMainWnd)->pWidget;
    // Equal smallest and largest sizes are how a Qt widget is given a fixed size.
    EXPECT_EQ(pFrame->minimumSize(), pFrame->maximumSize());
  }
}

// The window dragged as a person drags it: the window system reports the
// new place, and the main window remembers it for the next start.
TEST_F(WindowPlacementTest, WindowDraggedElsewhereIsRememberedAndAResizedOneSnapsBack) {
  QWidget* pFrame = WindowFromHandle(hMainWnd)->pWidget;
  ASSERT_NE(pFrame, nullptr);
  PumpFor(300);
  RECT rcBefore;
  GetWindowRect(hMainWnd, &rcBefore);
  // Moved through the widget and not by a message, so the test covers the way from Qt's report to
  // the remembered options.
  pFrame->move(pFrame->x() + 70, pFrame->y() + 40);
  Pump();
  EXPECT_EQ(TheOptions.record.iLeft, rcBefore.left + 70);
  EXPECT_EQ(TheOptions.record.iTop, rcBefore.top + 40);
  EXPECT_EQ(TheOptions.record.iWidth, rcBefore.right - rcBefore.left);
  EXPECT_EQ(TheOptions.record.iHeight, rcBefore.bottom - rcBefore.top);

  // Taken after the move, so that the comparison below concerns the resize alone.
  RECT rcMoved;
  GetWindowRect(hMainWnd, &rcMoved);
  pFrame->resize(pFrame->width() + 200, pFrame->height() + 100);
  Pump();
  RECT rcAfter;
  GetWindowRect(hMainWnd, &rcAfter);
  EXPECT_EQ(rcAfter.right - rcAfter.left, rcMoved.right - rcMoved.left);
  EXPECT_EQ(rcAfter.bottom - rcAfter.top, rcMoved.bottom - rcMoved.top);
  EXPECT_EQ(ChildRect(ahControlWnd[0]).x, 3);
}

// A rectangle that can be reached answers 0 and stays as it is; any other answers 1 and becomes
// 800 by 600 at the origin. Sideways the limit is 64 pixels: at left = 64 - 800 = -736 the right
// edge is at 64 and the window is kept, one pixel further left it is mended. The window only 50
// pixels wide is kept too, as it lies wholly on the screen. Upwards, one row of the caption is
// enough.
TEST(BringRectOnScreen, KeepsAReachableRectangleAndMendsOneOutOfReach) {
  EnsurePlatformGui();
  // The offscreen system has one screen.
  const int sx = GetSystemMetrics(SM_CXSCREEN);
  const int sy = GetSystemMetrics(SM_CYSCREEN);
  // At least 1, because with a caption of 0 the row "caption above the screen" would be the same
  // rectangle as the first row and expect the opposite.
  const int iCaption = std::max(GetSystemMetrics(SM_CYCAPTION), 1);
  ASSERT_GT(sx, 100);
  ASSERT_GT(sy, 100);
  struct Case {
    const char* szWhat;
    int iLeft, iTop, iWidth, iHeight;
    bool bMended;
  };
  // In the last row left + width is 2147485000, more than the 2147483647 a 32-bit int can hold, so
  // the right edge cannot be worked out in plain int.
  const Case cases[] = {
      {"the first run's default", 0, 0, 800, 600, false},
      {"somewhere on the screen", 100, 50, 640, 480, false},
      {"larger than the screen", -10, 0, sx + 400, sy + 300, false},
      {"a small window", 10, 10, 50, 40, false},
      {"64 pixels of caption left at the left", 64 - 800, 0, 800, 600, false},
      {"63 pixels of caption left at the left", 63 - 800, 0, 800, 600, true},
      {"64 pixels of caption left at the right", sx - 64, 0, 800, 600, false},
      {"beyond the right edge", sx + 10, 0, 800, 600, true},
      {"beyond the left edge", -900, 0, 800, 600, true},
      {"below the screen", 0, sy, 800, 600, true},
      {"caption just reaching down onto the screen", 0, 1 - iCaption, 800, 600, false},
      {"caption above the screen", 0, -iCaption, 800, 600, true},
      {"far away", -32000, -32000, 800, 600, true},
      {"no width", 0, 0, 0, 600, true},
      {"no height", 0, 0, 800, 0, true},
      {"negative size", 100, 100, -800, -600, true},
      {"overflowing numbers", 2147483000, 0, 2000, 600, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.szWhat);
    // The function changes its arguments in place, so it gets copies and the case keeps the
    // numbers to compare with.
    int iLeft = c.iLeft, iTop = c.iTop, iWidth = c.iWidth, iHeight = c.iHeight;
    EXPECT_EQ(BringRectOnScreen(iLeft, iTop, iWidth, iHeight), c.bMended ? 1 : 0);
    if (c.bMended) {
      EXPECT_EQ(iLeft, 0);
      EXPECT_EQ(iTop, 0);
      EXPECT_EQ(iWidth, 800);
      EXPECT_EQ(iHeight, 600);
    } else {
      EXPECT_EQ(iLeft, c.iLeft);
      EXPECT_EQ(iTop, c.iTop);
      EXPECT_EQ(iWidth, c.iWidth);
      EXPECT_EQ(iHeight, c.iHeight);
    }
  }
}

// Does not start the program in SetUp, because each test must write its options file before
// StartProgram loads it.
class RememberedPlaceTest : public ShellFixture {};

TEST_F(RememberedPlaceTest, WindowLostOffTheScreenComesBackAtTheDefaultPlaceAndIsSavedSo) {
  struct Case {
    const char* szWhat;
    OptionsRecord record;
  };
  // The last four numbers of a record are left, top, width and height.
  const Case cases[] = {
      {"off every screen", {0, 1, 1, -5000, -4000, 800, 600}},
      {"without a size", {0, 1, 1, 30, 40, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.szWhat);
    WriteOptionsFile(c.record);
    // Starting again within one test works because StartProgram resets the globals that the
    // previous round's window left behind.
    ASSERT_EQ(StartProgram(), 1);
    Pump();
    RECT rc;
    GetWindowRect(hMainWnd, &rc);
    EXPECT_GE(rc.left, 0);
    EXPECT_GE(rc.top, 0);
    EXPECT_LT(rc.left, GetSystemMetrics(SM_CXSCREEN));
    EXPECT_GT(rc.right - rc.left, 0);
    EXPECT_EQ(TheOptions.record.iLeft, 0);
    EXPECT_EQ(TheOptions.record.iTop, 0);
    EXPECT_EQ(TheOptions.record.iWidth, 800);
    EXPECT_EQ(TheOptions.record.iHeight, 600);
    CloseProgram();
    // Read after the close, so it shows what the next start would find. The file began with the
    // unusable rectangle, so the default values prove that it was written again.
    const auto saved = ReadOptionsFile();
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->iLeft, 0);
    EXPECT_EQ(saved->iWidth, 800);
    EXPECT_EQ(saved->iHeight, 600);
    bFirstPaint = true;
  }
}

// The size is checked in the options only: 700 is narrower than the 790 pixels from which the
// smallest tracking width is reckoned, so the window itself need not have it.
TEST_F(RememberedPlaceTest, AReachableRectangleIsUsedAsRemembered) {
  WriteOptionsFile({0, 1, 1, 40, 30, 700, 560});
  ASSERT_EQ(StartProgram(), 1);
  Pump();
  EXPECT_EQ(TheOptions.record.iLeft, 40);
  EXPECT_EQ(TheOptions.record.iTop, 30);
  EXPECT_EQ(TheOptions.record.iWidth, 700);
  EXPECT_EQ(TheOptions.record.iHeight, 560);
  RECT rc;
  GetWindowRect(hMainWnd, &rc);
  EXPECT_EQ(rc.left, 40);
  EXPECT_EQ(rc.top, 30);
}

}  // namespace
