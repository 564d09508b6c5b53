// The widget of a "scrollbar" control, whose thumb its parent moves.
#include "platform/gui/controls/ScrollBarControl.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QWheelEvent>
#include <algorithm>

#include "platform/gui/controls/ControlCommon.h"
#include "platform/gui/gdi/Hairline.h"
#include "platform/gui/messages/KeyMapping.h"
#include "platform/gui/windows/BuiltInProcedures.h"
#include "platform/gui/windows/WindowRegistry.h"

namespace {

// The thumb's greys, on a track of about 230: as much contrast as the
// desktop's own scroll bars give theirs.
constexpr int THUMB_GREY = 150;
constexpr int THUMB_EDGE_GREY = 110;

}  // namespace

ScrollBarControl::ScrollBarControl(HWND hWnd, DWORD dwStyle, QWidget* pParent)
    : QScrollBar((dwStyle & SBS_VERT) ? Qt::Vertical : Qt::Horizontal, pParent), hWindow(hWnd) {
  // A scroll bar control never takes the focus from the window the program
  // gave it to: the register reads the focused cell when it scrolls.
  setFocusPolicy(Qt::NoFocus);
  // The value (what the program set) stays put while the thumb is dragged.
  setTracking(false);
  setRange(0, 0);
  setPageStep(1);
  setSingleStep(1);
  connect(this, &QAbstractSlider::actionTriggered, this, &ScrollBarControl::OnAction);
  connect(this, &QAbstractSlider::sliderMoved, this, [this](int iNewPos) {
    bDragging = true;
    iDragPos = iNewPos;
    Notify(SB_THUMBTRACK, iNewPos);
  });
}

void ScrollBarControl::SetRangeFromProgram(int iMin, int iMax) {
  iMin_ = std::min(iMin, iMax);
  iMax_ = std::max(iMin, iMax);
  iPos_ = std::clamp(iPos_, iMin_, iMax_);
  ShowProgramPos();
}

int ScrollBarControl::SetPosFromProgram(int iPos) {
  const int iOld = iPos_;
  iPos_ = std::clamp(iPos, iMin_, iMax_);
  if (!bDragging) {
    ShowProgramPos();
  }
  return iOld;
}

void ScrollBarControl::ShowProgramPos() {
  blockSignals(true);
  setRange(iMin_, iMax_);
  setValue(iPos_);
  setSliderPosition(iPos_);
  blockSignals(false);
}

void ScrollBarControl::Notify(int iCode, int iPos) {
  WindowObject* pObj = WindowRegistry::Find(hWindow);
  if (pObj == nullptr || pObj->bDestroying || pObj->hParent == nullptr) {
    return;
  }
  bSentSomething = true;
  const UINT uMsg = orientation() == Qt::Vertical ? WM_VSCROLL : WM_HSCROLL_MSG;
  SendMessageA(pObj->hParent, uMsg,
               MAKELONG(static_cast<WORD>(iCode), static_cast<WORD>(static_cast<std::int16_t>(iPos))),
               reinterpret_cast<LPARAM>(hWindow));
}

void ScrollBarControl::OnAction(int iAction) {
  switch (iAction) {
    case SliderSingleStepAdd:
    case SliderSingleStepSub:
    case SliderPageStepAdd:
    case SliderPageStepSub:
    case SliderToMinimum:
    case SliderToMaximum: {
      // Qt has already moved its slider; the program moves the thumb.
      setSliderPosition(iPos_);
      static const int ACTION_CODES[] = {0,         SB_LINEDOWN, SB_LINEUP, SB_PAGEDOWN,
                                         SB_PAGEUP, SB_TOP,      SB_BOTTOM};
      Notify(ACTION_CODES[iAction]);
      ShowProgramPos();
      return;
    }
    case SliderMove:
      // The thumb was let go somewhere: the program says where it stays.
      if (!isSliderDown()) {
        setSliderPosition(iPos_);
      }
      return;
    default:
      return;
  }
}

void ScrollBarControl::mousePressEvent(QMouseEvent* pEvent) {
  bSentSomething = false;
  QScrollBar::mousePressEvent(pEvent);
}

void ScrollBarControl::mouseReleaseEvent(QMouseEvent* pEvent) {
  QScrollBar::mouseReleaseEvent(pEvent);
  if (bDragging) {
    bDragging = false;
    // The parent may ask for the whole position while it handles the drop.
    bReleasing = true;
    Notify(SB_THUMBPOSITION, iDragPos);
    bReleasing = false;
  }
  // Back to what the program set: a drag the program ignores snaps back.
  ShowProgramPos();
  if (bSentSomething) {
    Notify(SB_ENDSCROLL);
  }
}

void ScrollBarControl::wheelEvent(QWheelEvent* pEvent) {
  const int iSteps = pEvent->angleDelta().y() / 120;
  for (int i = 0; i < std::abs(iSteps); ++i) {
    Notify(iSteps > 0 ? SB_LINEUP : SB_LINEDOWN);
  }
  if (iSteps != 0) {
    Notify(SB_ENDSCROLL);
  }
  pEvent->accept();
}

void ScrollBarControl::paintEvent(QPaintEvent* pEvent) {
  QScrollBar::paintEvent(pEvent);
  // The style's own thumb is barely lighter than its track; desktop scroll
  // bars show theirs as a clearly darker bar, so the thumb is drawn so here.
  if (maximum() <= minimum()) {
    return;
  }
  QStyleOptionSlider opt;
  initStyleOption(&opt);
  const QRect rcThumb = style()->subControlRect(QStyle::CC_ScrollBar, &opt, QStyle::SC_ScrollBarSlider, this);
  if (rcThumb.isEmpty()) {
    return;
  }
  QPainter painter(this);
  const QRect rcBar = rcThumb.adjusted(2, 1, -2, -1);
  painter.fillRect(rcBar, QColor(THUMB_GREY, THUMB_GREY, THUMB_GREY));
  DrawHairlineFrame(painter, rcBar, QColor(THUMB_EDGE_GREY, THUMB_EDGE_GREY, THUMB_EDGE_GREY));
}

LRESULT ScrollBarWndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  LRESULT lResult = 0;
  if (HandleCommonControlMessage(hWnd, uMsg, wParam, lParam, &lResult)) {
    return lResult;
  }
  return DefaultWindowHandling(hWnd, uMsg, wParam, lParam);
}

namespace {

ScrollBarControl* BarOf(HWND hWnd, int nBar) {
  WindowObject* pObj = WindowRegistry::Find(hWnd);
  if (pObj == nullptr || nBar != SB_CTL || pObj->eKind != WindowKind::ScrollBar) {
    return nullptr;
  }
  return qobject_cast<ScrollBarControl*>(pObj->pWidget.data());
}

}  // namespace

int SetScrollRange(HWND hWnd, int nBar, int nMinPos, int nMaxPos, BOOL bRedraw) {
  ScrollBarControl* pBar = BarOf(hWnd, nBar);
  if (pBar == nullptr) {
    return FALSE;
  }
  pBar->SetRangeFromProgram(nMinPos, nMaxPos);
  if (bRedraw) {
    pBar->update();
  }
  return TRUE;
}

int SetScrollPos(HWND hWnd, int nBar, int nPos, BOOL bRedraw) {
  ScrollBarControl* pBar = BarOf(hWnd, nBar);
  if (pBar == nullptr) {
    return 0;
  }
  const int iOld = pBar->SetPosFromProgram(nPos);
  if (bRedraw) {
    pBar->update();
  }
  return iOld;
}

int GetScrollPos(HWND hWnd, int nBar) {
  ScrollBarControl* pBar = BarOf(hWnd, nBar);
  return pBar == nullptr ? 0 : pBar->ProgramPos();
}

BOOL GetScrollRange(HWND hWnd, int nBar, int* lpMinPos, int* lpMaxPos) {
  ScrollBarControl* pBar = BarOf(hWnd, nBar);
  if (pBar == nullptr || lpMinPos == nullptr || lpMaxPos == nullptr) {
    return FALSE;
  }
  *lpMinPos = pBar->ProgramMin();
  *lpMaxPos = pBar->ProgramMax();
  return TRUE;
}

BOOL GetScrollInfo(HWND hWnd, int nBar, SCROLLINFO* lpsi) {
  ScrollBarControl* pBar = BarOf(hWnd, nBar);
  if (pBar == nullptr || lpsi == nullptr || lpsi->cbSize != sizeof(SCROLLINFO)) {
    return FALSE;
  }
  if (lpsi->fMask & SIF_RANGE) {
    lpsi->nMin = pBar->ProgramMin();
    lpsi->nMax = pBar->ProgramMax();
  }
  // The bar shows no page: its thumb stands for one position.
  if (lpsi->fMask & SIF_PAGE) lpsi->nPage = 0;
  if (lpsi->fMask & SIF_POS) lpsi->nPos = pBar->ProgramPos();
  if (lpsi->fMask & SIF_TRACKPOS) lpsi->nTrackPos = pBar->TrackPos();
  return TRUE;
}
