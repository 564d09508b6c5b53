// The widget of a "scrollbar" control. As on the platform the bar does not
// move its own thumb: every arrow, page or thumb action goes to the parent
// as WM_VSCROLL (WM_HSCROLL without SBS_VERT) with the control's handle, and
// the thumb shows the position the program sets with SetScrollPos. While
// the thumb is dragged it follows the mouse (SB_THUMBTRACK); on release the
// parent gets SB_THUMBPOSITION and then SB_ENDSCROLL.
#pragma once

#include <QScrollBar>

#include "platform/PlatformTypes.h"

class ScrollBarControl : public QScrollBar {
  Q_OBJECT

 public:
  ScrollBarControl(HWND hWnd, DWORD dwStyle, QWidget* pParent);

  void SetRangeFromProgram(int iMin, int iMax);
  // Answers the previous position.
  int SetPosFromProgram(int iPos);
  int ProgramPos() const { return iPos_; }
  int ProgramMin() const { return iMin_; }
  int ProgramMax() const { return iMax_; }
  // Where the thumb is being dragged, until its release has been told;
  // otherwise the program's position. Not cut to the 16 bits of a message.
  int TrackPos() const { return bDragging || bReleasing ? iDragPos : iPos_; }
  // Sends the parent a scroll request (code in the low word, the position in
  // the high word for the thumb codes).
  void Notify(int iCode, int iPos = 0);

 protected:
  void mousePressEvent(QMouseEvent* pEvent) override;
  void mouseReleaseEvent(QMouseEvent* pEvent) override;
  void wheelEvent(QWheelEvent* pEvent) override;
  void paintEvent(QPaintEvent* pEvent) override;

 private:
  void OnAction(int iAction);
  void ShowProgramPos();

  HWND hWindow;
  int iMin_ = 0;
  int iMax_ = 0;
  int iPos_ = 0;
  bool bDragging = false;
  bool bReleasing = false;
  int iDragPos = 0;
  bool bSentSomething = false;
};
