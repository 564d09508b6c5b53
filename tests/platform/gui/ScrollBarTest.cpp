// The scroll bar control: range and position set by the program, and every
// arrow, page and thumb action told to the parent as WM_VSCROLL.
#include <QImage>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>

#include "WindowTestSupport.h"
#include "support/ScrollBarOption.h"

namespace {

// Checks the vertical scroll bar control from both sides: the program sets range and position
// through the Windows calls, and the user acts on the Qt widget beneath. User actions arrive at
// the frame as WM_VSCROLL, which the fixture records and Scrolls() unpacks into code and position.
// The rule running through the tests is that such a message is only a request: the thumb stays or
// snaps back unless the parent calls SetScrollPos. Each test starts with the range 0 to 29,
// position 10 and an empty message list.
struct Scroll {
  int iCode;
  int iPos;
};

class ScrollBarTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    hFrame = MakeFrame(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 560);
    hEdit = MakeControl(hFrame, "edit", WS_BORDER, 1030, "", 10, 10, 100, 22);
    hBar = MakeControl(hFrame, "scrollbar", SBS_VERT, -1, "", 300, 27, 23, 457);
    pBar = static_cast<QScrollBar*>(WidgetOf(hBar));
    // The range is set before the position because a position is clamped to the range in force.
    SetScrollRange(hBar, SB_CTL, 0, 29, FALSE);
    SetScrollPos(hBar, SB_CTL, 10, TRUE);
    Settle();
    // Creating and showing the windows sends messages of its own; clearing them last leaves only
    // what the test causes.
    Seen().clear();
  }
  std::vector<Scroll> Scrolls() {
    std::vector<Scroll> a;
    for (const SeenMessage& m : SeenOf(hFrame, WM_VSCROLL)) {
      EXPECT_EQ(reinterpret_cast<HWND>(m.lParam), hBar) << "lParam names the scroll bar";
      // The position travels in 16 bits and is read back as signed, so a word of 0xFFFF means -1.
      a.push_back({LOWORD(m.wParam), static_cast<std::int16_t>(HIWORD(m.wParam))});
    }
    return a;
  }
  QStyleOptionSlider Option() { return ScrollBarOption(pBar); }
  // Asks the style where the part lies, so the tests click correctly whatever its arrow and thumb
  // sizes. The thumb's place depends on the current value, so it has to be asked again after a
  // move.
  QPoint CentreOf(QStyle::SubControl sc) {
    const QStyleOptionSlider opt = Option();
    return pBar->style()->subControlRect(QStyle::CC_ScrollBar, &opt, sc, pBar).center();
  }
  // Delivers the event straight to the bar and returns once it is handled. The buttons argument is
  // the state after the event, which is why a release passes NoButton.
  void Mouse(QEvent::Type type, QPoint pt, Qt::MouseButtons buttons) {
    QMouseEvent ev(type, QPointF(pt), pBar->mapToGlobal(QPointF(pt)), Qt::LeftButton, buttons,
                   Qt::NoModifier);
    QApplication::sendEvent(pBar, &ev);
  }
  HWND hFrame = nullptr;
  HWND hEdit = nullptr;
  HWND hBar = nullptr;
  QScrollBar* pBar = nullptr;
};

}  // namespace

TEST_F(ScrollBarTest, RangeAndPositionBelongToTheProgram) {
  int iMin = -1;
  int iMax = -1;
  ASSERT_TRUE(GetScrollRange(hBar, SB_CTL, &iMin, &iMax));
  EXPECT_EQ(iMin, 0);
  EXPECT_EQ(iMax, 29);
  // Each row starts from the result of the one before: 50 is held at 29, the next call returns
  // that 29, and -3 is held at 0.
  const struct {
    int iSet;
    int iPrevious;
    int iNow;
  } kCases[] = {{29, 10, 29}, {50, 29, 29}, {-3, 29, 0}, {12, 0, 12}};
  for (const auto& c : kCases) {
    EXPECT_EQ(SetScrollPos(hBar, SB_CTL, c.iSet, TRUE), c.iPrevious);
    EXPECT_EQ(GetScrollPos(hBar, SB_CTL), c.iNow);
    EXPECT_EQ(pBar->value(), c.iNow) << "the thumb shows the position";
  }
  SetScrollRange(hBar, SB_CTL, 0, 5, FALSE);
  // The position was 12 from the last row above, so it must be pulled down to the new maximum.
  EXPECT_EQ(GetScrollPos(hBar, SB_CTL), 5) << "a smaller range takes the position with it";
  SetScrollRange(hBar, SB_CTL, 0, 0, FALSE);
  EXPECT_EQ(GetScrollPos(hBar, SB_CTL), 0);
  // Only the control's own bar is there; an edit has none.
  EXPECT_EQ(SetScrollPos(hEdit, SB_CTL, 3, TRUE), 0);
  EXPECT_FALSE(GetScrollRange(hEdit, SB_CTL, &iMin, &iMax));
  EXPECT_EQ(GetScrollPos(hBar, 1), 0);
}

TEST_F(ScrollBarTest, ActionsAreRequestsToTheParentAndMoveNothingByThemselves) {
  const struct {
    QAbstractSlider::SliderAction action;
    int iCode;
  } kCases[] = {
      {QAbstractSlider::SliderSingleStepSub, SB_LINEUP}, {QAbstractSlider::SliderSingleStepAdd, SB_LINEDOWN},
      {QAbstractSlider::SliderPageStepSub, SB_PAGEUP},   {QAbstractSlider::SliderPageStepAdd, SB_PAGEDOWN},
      {QAbstractSlider::SliderToMinimum, SB_TOP},        {QAbstractSlider::SliderToMaximum, SB_BOTTOM},
  };
  for (const auto& c : kCases) {
    Seen().clear();
    pBar->triggerAction(c.action);
    const auto a = Scrolls();
    ASSERT_EQ(a.size(), 1U) << c.iCode;
    EXPECT_EQ(a[0].iCode, c.iCode);
    EXPECT_EQ(GetScrollPos(hBar, SB_CTL), 10) << "the thumb stays until the program moves it";
    EXPECT_EQ(pBar->value(), 10);
  }
  // A parent that follows the request moves the thumb.
  Reactions()[WM_VSCROLL] = [this](HWND, WPARAM w, LPARAM) -> LRESULT {
    // Follows only one of the codes, moving from 10 to 11. The call comes from inside the message
    // handler, so the move must hold once the action is over.
    if (LOWORD(w) == SB_LINEDOWN) {
      SetScrollPos(hBar, SB_CTL, GetScrollPos(hBar, SB_CTL) + 1, TRUE);
    }
    return 0;
  };
  pBar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  EXPECT_EQ(GetScrollPos(hBar, SB_CTL), 11);
  EXPECT_EQ(pBar->value(), 11);
}

TEST_F(ScrollBarTest, ArrowClickEndsWithEndScroll) {
  SetFocus(hEdit);
  const QPoint pt = CentreOf(QStyle::SC_ScrollBarAddLine);
  Mouse(QEvent::MouseButtonPress, pt, Qt::LeftButton);
  Mouse(QEvent::MouseButtonRelease, pt, Qt::NoButton);
  const auto a = Scrolls();
  // Only the first and last codes are fixed; further line messages between them are allowed.
  ASSERT_GE(a.size(), 2U);
  EXPECT_EQ(a.front().iCode, SB_LINEDOWN);
  EXPECT_EQ(a.back().iCode, SB_ENDSCROLL);
  EXPECT_EQ(GetFocus(), hEdit) << "the scroll bar leaves the focus where it was";
}

TEST_F(ScrollBarTest, ThumbDragTracksThenTellsTheFinalPosition) {
  // The same drag runs twice, once with a parent that ignores it and once with one that moves the
  // thumb on the drop.
  for (bool bFollow : {false, true}) {
    // Puts the thumb back at 10, so both rounds grab it at the same place and the checks against
    // 10 hold.
    SetScrollPos(hBar, SB_CTL, 10, TRUE);
    Reactions().clear();
    if (bFollow) {
      Reactions()[WM_VSCROLL] = [this](HWND, WPARAM w, LPARAM) -> LRESULT {
        if (LOWORD(w) == SB_THUMBPOSITION) {
          SetScrollPos(hBar, SB_CTL, static_cast<std::int16_t>(HIWORD(w)), TRUE);
        }
        return 0;
      };
    }
    Seen().clear();
    const QPoint ptThumb = CentreOf(QStyle::SC_ScrollBarSlider);
    // Ends 30 pixels above the bottom of the bar, with one stop halfway, so there is tracking
    // before the release.
    const QPoint ptEnd(ptThumb.x(), pBar->height() - 30);
    Mouse(QEvent::MouseButtonPress, ptThumb, Qt::LeftButton);
    Mouse(QEvent::MouseMove, QPoint(ptThumb.x(), (ptThumb.y() + ptEnd.y()) / 2), Qt::LeftButton);
    Mouse(QEvent::MouseMove, ptEnd, Qt::LeftButton);
    Mouse(QEvent::MouseButtonRelease, ptEnd, Qt::NoButton);
    const auto a = Scrolls();
    // The shortest valid sequence is one track message, the final position and the end of
    // scrolling; the checks below index back from the end and need all three.
    ASSERT_GE(a.size(), 3U);
    EXPECT_EQ(a.front().iCode, SB_THUMBTRACK);
    EXPECT_EQ(a.back().iCode, SB_ENDSCROLL);
    const Scroll& final = a[a.size() - 2];
    EXPECT_EQ(final.iCode, SB_THUMBPOSITION);
    EXPECT_GT(final.iPos, 10) << "dragged downwards";
    EXPECT_LE(final.iPos, 29);
    EXPECT_EQ(a[a.size() - 3].iPos, final.iPos) << "the last track position is where it was let go";
    // Without a following parent the position must be 10 again, although the drag reported a
    // larger one.
    EXPECT_EQ(GetScrollPos(hBar, SB_CTL), bFollow ? final.iPos : 10);
    EXPECT_EQ(pBar->value(), bFollow ? final.iPos : 10) << "a drag the program ignores snaps back";
  }
}

// A bar longer than a message's 16 bits: the parent reads the whole track
// position while it handles the drop, and the message carries its low word.
TEST_F(ScrollBarTest, TheWholeTrackPositionIsThereWhileTheDropIsHandled) {
  SetScrollRange(hBar, SB_CTL, 0, 1000000, FALSE);
  SetScrollPos(hBar, SB_CTL, 10, TRUE);
  std::vector<std::pair<int, int>> aDrops;  // the message's word, the whole track position
  Reactions()[WM_VSCROLL] = [this, &aDrops](HWND, WPARAM w, LPARAM) -> LRESULT {
    // Track and end messages also arrive here and are passed over, so aDrops gets one entry for
    // each drop.
    if (LOWORD(w) != SB_THUMBPOSITION) return 0;
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_ALL;
    EXPECT_TRUE(GetScrollInfo(hBar, SB_CTL, &info));
    EXPECT_EQ(info.nMin, 0);
    EXPECT_EQ(info.nMax, 1000000);
    EXPECT_EQ(info.nPos, 10) << "the program has not moved the thumb yet";
    aDrops.emplace_back(HIWORD(w), info.nTrackPos);
    // Uses the full position from GetScrollInfo; the word in the message would send the thumb to a
    // wrong place in a range this long.
    SetScrollPos(hBar, SB_CTL, info.nTrackPos, TRUE);
    return 0;
  };
  const QPoint ptThumb = CentreOf(QStyle::SC_ScrollBarSlider);
  // Four fifths of the way down a range of 1000000 is far above 65535, which the test needs to
  // tell the two values apart.
  const QPoint ptEnd(ptThumb.x(), pBar->height() * 4 / 5);
  Mouse(QEvent::MouseButtonPress, ptThumb, Qt::LeftButton);
  Mouse(QEvent::MouseMove, ptEnd, Qt::LeftButton);
  // Read before the release, while the drag is still on, to have a value independent of what the
  // handler gets.
  const int iDragged = pBar->sliderPosition();
  Mouse(QEvent::MouseButtonRelease, ptEnd, Qt::NoButton);
  ASSERT_EQ(aDrops.size(), 1U);
  EXPECT_GT(iDragged, 65535) << "beyond what 16 bits hold";
  EXPECT_EQ(aDrops[0].second, iDragged);
  // For example, a drop at 700000 would put 700000 - 10 * 65536 = 44640 in the message.
  EXPECT_EQ(aDrops[0].first, iDragged & 0xFFFF);
  EXPECT_EQ(GetScrollPos(hBar, SB_CTL), iDragged);

  // Outside a drag the track position is the position.
  SCROLLINFO info{};
  info.cbSize = sizeof(info);
  info.fMask = SIF_TRACKPOS;
  ASSERT_TRUE(GetScrollInfo(hBar, SB_CTL, &info));
  EXPECT_EQ(info.nTrackPos, iDragged);
  // A structure that does not state its size is refused. The size is set right again afterwards,
  // so the last refusal is due to the edit having no bar.
  info.cbSize = 0;
  EXPECT_FALSE(GetScrollInfo(hBar, SB_CTL, &info));
  info.cbSize = sizeof(info);
  EXPECT_FALSE(GetScrollInfo(hEdit, SB_CTL, &info));
}

namespace {

// The thumb stands out from its track as a desktop scroll bar's does: a
// clearly darker bar, wherever it is.
TEST_F(ScrollBarTest, TheThumbStandsOutFromItsTrack) {
  // Top, middle and bottom of the range, since the thumb has track on one side only at either end.
  for (int iPos : {0, 15, 29}) {
    SetScrollPos(hBar, SB_CTL, iPos, TRUE);
    Settle();
    const QImage image = pBar->grab().toImage();
    const QStyleOptionSlider opt = Option();
    const QRect rcThumb =
        pBar->style()->subControlRect(QStyle::CC_ScrollBar, &opt, QStyle::SC_ScrollBarSlider, pBar);
    // At the top there is no track above the thumb, so the part below it is sampled; at 15 and 29
    // the part above is used.
    const QRect rcTrack = pBar->style()->subControlRect(
        QStyle::CC_ScrollBar, &opt, iPos < 15 ? QStyle::SC_ScrollBarAddPage : QStyle::SC_ScrollBarSubPage,
        pBar);
    ASSERT_FALSE(rcThumb.isEmpty());
    ASSERT_FALSE(rcTrack.isEmpty());
    const int iThumb = qGray(image.pixel(rcThumb.center()));
    const int iTrack = qGray(image.pixel(rcTrack.center()));
    // Grey runs from 0 for black to 255 for white, so the track must be at least 60 levels lighter
    // than the thumb.
    EXPECT_GE(iTrack - iThumb, 60) << "thumb " << iThumb << " on track " << iTrack << " at " << iPos;
  }
}

}  // namespace
