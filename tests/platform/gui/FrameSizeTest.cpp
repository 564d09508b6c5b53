// A top-level window's size and state messages: WM_SIZE with its codes on
// showing, maximizing, minimizing and restoring; the minimum size from
// WM_GETMINMAXINFO; WM_SIZING for a size the user drags and WM_MOVING for a
// move.
#include <QMainWindow>

#include "WindowTestSupport.h"
#include "platform/gui/windows/SystemMetrics.h"

namespace {

// Reads the recorded WM_SIZE messages of a window. The tests wait on the latest code before they
// look at sizes and states.
class FrameSizeTest : public WindowTest {
 protected:
  std::vector<WPARAM> SizeCodes(HWND h) {
    std::vector<WPARAM> a;
    for (const SeenMessage& m : SeenOf(h, WM_SIZE)) {
      a.push_back(m.wParam);
    }
    return a;
  }
  // Only the newest message counts, so sizes passed through on the way do no harm. With nothing
  // recorded yet the answer is false, which lets RunUntil keep waiting.
  bool LastSizeIs(HWND h, WPARAM wCode) {
    const auto a = SeenOf(h, WM_SIZE);
    return !a.empty() && a.back().wParam == wCode;
  }
};

}  // namespace

TEST_F(FrameSizeTest, ShowCommandsBringTheirSizeCodes) {
  HWND h = MakeFrame(WS_OVERLAPPEDWINDOW, 20, 30, 500, 400);
  ShowWindow(h, SW_SHOWNORMAL);
  ASSERT_TRUE(RunUntil([&] { return LastSizeIs(h, SIZE_RESTORED); }));
  const SeenMessage first = SeenOf(h, WM_SIZE).back();
  RECT rcClient;
  GetClientRect(h, &rcClient);
  // The low word is the width and the high word the height. A client rectangle starts at 0,0, so
  // its right and bottom are those same numbers.
  EXPECT_EQ(LOWORD(static_cast<std::uintptr_t>(first.lParam)), rcClient.right)
      << "lParam carries the client size";
  EXPECT_EQ(HIWORD(static_cast<std::uintptr_t>(first.lParam)), rcClient.bottom);

  // The order matters, as each step starts from the state the last one left. SW_RESTORE appears
  // twice for that reason: after maximized then minimized it leads back to maximized, after normal
  // then minimized back to normal.
  const struct {
    int iShow;
    WPARAM wCode;
    bool bZoomed;
    bool bIconic;
  } kSteps[] = {
      {SW_SHOWMAXIMIZED, SIZE_MAXIMIZED, true, false}, {SW_MINIMIZE, SIZE_MINIMIZED, false, true},
      {SW_RESTORE, SIZE_MAXIMIZED, true, false},       {SW_SHOWNORMAL, SIZE_RESTORED, false, false},
      {SW_SHOWMINIMIZED, SIZE_MINIMIZED, false, true}, {SW_RESTORE, SIZE_RESTORED, false, false},
  };
  for (const auto& s : kSteps) {
    // Cleared before the command, so that the wait can be met only by a message of this step.
    Seen().clear();
    ShowWindow(h, s.iShow);
    ASSERT_TRUE(RunUntil([&] { return LastSizeIs(h, s.wCode); })) << s.iShow;
    EXPECT_EQ(IsZoomed(h) != FALSE, s.bZoomed) << s.iShow;
    EXPECT_EQ(IsIconic(h) != FALSE, s.bIconic) << s.iShow;
    if (s.wCode == SIZE_MINIMIZED) {
      EXPECT_EQ(SeenOf(h, WM_SIZE).back().lParam, 0) << "a minimized window has no client area";
    }
  }
  // The position and size given at creation must have survived every maximize and minimize above.
  RECT rc;
  GetWindowRect(h, &rc);
  EXPECT_EQ(rc.left, 20);
  EXPECT_EQ(rc.top, 30);
  EXPECT_EQ(rc.right - rc.left, 500) << "restored to the rectangle it was made with";
  EXPECT_EQ(rc.bottom - rc.top, 400);
}

TEST_F(FrameSizeTest, MaximizeStyleWaitsForTheShowCommand) {
  HWND h = MakeFrame(WS_OVERLAPPEDWINDOW | WS_MAXIMIZE, 0, 0, 600, 450);
  // The style asks for a maximized window, but the show command decides: this one comes up at its
  // 600 pixel width, and the second, made with the same style, is maximized.
  ShowWindow(h, SW_SHOWNORMAL);
  ASSERT_TRUE(RunUntil([&] { return LastSizeIs(h, SIZE_RESTORED); }));
  EXPECT_FALSE(IsZoomed(h));
  RECT rc;
  GetWindowRect(h, &rc);
  EXPECT_EQ(rc.right - rc.left, 600);
  HWND h2 = MakeFrame(WS_OVERLAPPEDWINDOW | WS_MAXIMIZE, 0, 0, 600, 450);
  ShowWindow(h2, SW_SHOWMAXIMIZED);
  ASSERT_TRUE(RunUntil([&] { return LastSizeIs(h2, SIZE_MAXIMIZED); }));
  EXPECT_TRUE(IsZoomed(h2));
}

TEST_F(FrameSizeTest, MinimumTrackingSizeComesFromTheProcedure) {
  // Must be in place before MakeFrame, because the question is asked while the window is being
  // made.
  Reactions()[WM_GETMINMAXINFO] = [](HWND, WPARAM, LPARAM l) -> LRESULT {
    auto* p = reinterpret_cast<MINMAXINFO*>(l);
    p->ptMinTrackSize.x = 600;
    p->ptMinTrackSize.y = 450;
    return 0;
  };
  HWND h = MakeFrame(WS_OVERLAPPEDWINDOW, 0, 0, 700, 500);
  EXPECT_FALSE(SeenOf(h, WM_GETMINMAXINFO).empty()) << "asked while the window is made";
  ShowWindow(h, SW_SHOWNORMAL);
  Settle();
  // The procedure answers in whole-frame units, so the expected value is converted to what Qt's
  // minimum size is measured in.
  EXPECT_EQ(WidgetOf(h)->minimumSize(), QtSizeFromFrameSize(600, 450));
  // 300 by 200 lies below the minimum of 600 by 450 in both directions, so neither may be taken as
  // asked.
  MoveWindow(h, 0, 0, 300, 200, TRUE);
  Settle();
  RECT rc;
  GetWindowRect(h, &rc);
  EXPECT_GE(rc.right - rc.left, 600);
  EXPECT_GE(rc.bottom - rc.top, 450);
}

TEST_F(FrameSizeTest, DraggedSizeIsProposedWithSizingAndTheProcedureCanRefuseIt) {
  HWND h = MakeFrame(WS_OVERLAPPEDWINDOW, 10, 10, 500, 400);
  ShowWindow(h, SW_SHOWNORMAL);
  ASSERT_TRUE(RunUntil([&] { return LastSizeIs(h, SIZE_RESTORED); }));
  RECT rcKept;
  GetWindowRect(h, &rcKept);
  // Like the register's window: every proposal becomes the old rectangle.
  Reactions()[WM_SIZING] = [rcKept](HWND, WPARAM, LPARAM l) -> LRESULT {
    *reinterpret_cast<RECT*>(l) = rcKept;
    return TRUE;
  };
  Seen().clear();
  // Resizing the Qt widget directly goes round the layer's own calls, which is what makes it count
  // as the user's drag.
  WidgetOf(h)->resize(WidgetOf(h)->width() + 80, WidgetOf(h)->height() + 60);  // as the window manager would
  Settle();
  const auto aSizing = SeenOf(h, WM_SIZING);
  // Exactly one proposal: snapping back to the old size must not be proposed as a drag of its own.
  ASSERT_EQ(aSizing.size(), 1U);
  EXPECT_EQ(aSizing[0].wParam, WMSZ_BOTTOMRIGHT);
  RECT rc;
  GetWindowRect(h, &rc);
  EXPECT_EQ(rc.right - rc.left, rcKept.right - rcKept.left) << "the window snapped back";
  EXPECT_EQ(rc.bottom - rc.top, rcKept.bottom - rcKept.top);
  // Messages may arrive, but each must carry the width the client area ended up with. None at all
  // passes too.
  for (const SeenMessage& m : SeenOf(h, WM_SIZE)) {
    EXPECT_EQ(LOWORD(static_cast<std::uintptr_t>(m.lParam)), ClientOf(h)->width())
        << "no WM_SIZE for the refused size";
  }
  // Left alone, a dragged size is taken and told with WM_SIZE.
  Reactions().erase(WM_SIZING);
  Seen().clear();
  WidgetOf(h)->resize(WidgetOf(h)->width() + 40, WidgetOf(h)->height());
  Settle();
  EXPECT_EQ(SeenOf(h, WM_SIZING).size(), 1U);
  ASSERT_FALSE(SeenOf(h, WM_SIZE).empty());
  GetWindowRect(h, &rc);
  // The refused drag left nothing behind, so the 40 pixels are added to the kept width: 500
  // becomes 540.
  EXPECT_EQ(rc.right - rc.left, rcKept.right - rcKept.left + 40);
  // The layer's own MoveWindow is no drag.
  Seen().clear();
  // Differs from the present size in both directions, so a WM_SIZE is due while WM_SIZING must
  // stay away.
  MoveWindow(h, 10, 10, 520, 420, TRUE);
  Settle();
  EXPECT_TRUE(SeenOf(h, WM_SIZING).empty());
  EXPECT_FALSE(SeenOf(h, WM_SIZE).empty());
}

TEST_F(FrameSizeTest, MovedWindowProposesItsRectangle) {
  HWND h = MakeFrame(WS_OVERLAPPEDWINDOW, 10, 10, 500, 400);
  ShowWindow(h, SW_SHOWNORMAL);
  ASSERT_TRUE(RunUntil([&] { return LastSizeIs(h, SIZE_RESTORED); }));
  // Lets messages still pending from the showing arrive before the record is cleared; otherwise
  // they could be counted as part of the move.
  Settle();
  Seen().clear();
  WidgetOf(h)->move(120, 80);  // the user drags the caption
  Settle();
  const auto aMoving = SeenOf(h, WM_MOVING);
  ASSERT_EQ(aMoving.size(), 1U);
  ASSERT_FALSE(SeenOf(h, WM_MOVE).empty());
  RECT rc;
  GetWindowRect(h, &rc);
  EXPECT_EQ(rc.left, 120);
  EXPECT_EQ(rc.top, 80);
  EXPECT_EQ(rc.right - rc.left, 500);
  Seen().clear();
  // Keeps the size and changes only the position, so a WM_MOVING could come from nothing but the
  // move.
  MoveWindow(h, 40, 50, 500, 400, TRUE);
  Settle();
  EXPECT_TRUE(SeenOf(h, WM_MOVING).empty()) << "a move by the program is no drag";
}
