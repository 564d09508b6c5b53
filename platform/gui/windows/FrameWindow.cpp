// The widget of a top-level window: its menu bar, client area and frame messages.
#include "platform/gui/windows/FrameWindow.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>

#include "platform/PlatformUser.h"
#include "platform/gui/messages/MessageQueue.h"
#include "platform/gui/windows/SystemMetrics.h"
#include "platform/gui/windows/WindowRegistry.h"

namespace {

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Which border the user seems to drag, from what moved.
WPARAM SizingEdge(const RECT& rcOld, const RECT& rcNew) {
  const bool bLeft = rcOld.left != rcNew.left;
  const bool bTop = rcOld.top != rcNew.top;
  const bool bRight = rcOld.right != rcNew.right;
  const bool bBottom = rcOld.bottom != rcNew.bottom;
  if (bTop) {
    return bLeft ? WMSZ_TOPLEFT : (bRight ? WMSZ_TOPRIGHT : WMSZ_TOP);
  }
  if (bBottom) {
    return bLeft ? WMSZ_BOTTOMLEFT : (bRight ? WMSZ_BOTTOMRIGHT : WMSZ_BOTTOM);
  }
  return bLeft ? WMSZ_LEFT : WMSZ_RIGHT;
}

}  // namespace

FrameWindow::FrameWindow(HWND hWnd) : QMainWindow(nullptr), hWindow(hWnd) {
  tmStateSettling.setSingleShot(true);
  tmStateSettling.setInterval(200);
  connect(&tmStateSettling, &QTimer::timeout, this, [this]() {
    SendSizeIfChanged();
    // Back from maximized: the restored size is the one to keep.
    if (windowState() == Qt::WindowNoState && WindowRegistry::Find(hWindow) != nullptr) {
      ApplyMinMaxInfo();
    }
  });
}

void FrameWindow::ExpectGeometry() {
  rcExpected = QRect(pos(), size());
  bHaveExpected = true;
}

void FrameWindow::MoveFrame(int x, int y, int cx, int cy) {
  // Expected before it happens: the move and resize events may come at once.
  rcExpected = QRect(QPoint(x, y), QtSizeFromFrameSize(cx, cy));
  bHaveExpected = true;
  // The program may give the window any size; the tracking limits follow.
  LiftTrackingLimits();
  SetFrameRect(this, x, y, cx, cy);
  ApplyMinMaxInfo();
}

void FrameWindow::ApplyMinMaxInfo() {
  QScreen* pScreen = QGuiApplication::primaryScreen();
  const QRect rcScreen = pScreen != nullptr ? pScreen->geometry() : QRect(0, 0, 800, 600);
  MINMAXINFO mmi{};
  mmi.ptMaxSize = {rcScreen.width() + 2 * FRAME_CX, rcScreen.height() + 2 * FRAME_CY};
  mmi.ptMaxPosition = {-FRAME_CX, -FRAME_CY};
  mmi.ptMinTrackSize = {112, CAPTION_CY + 2 * FRAME_CY + 8};
  mmi.ptMaxTrackSize = {rcScreen.width() + 2 * FRAME_CX + 8, rcScreen.height() + 2 * FRAME_CY + 8};
  const POINT ptDefaultMax = mmi.ptMaxTrackSize;
  SendMessageA(hWindow, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
  // The tracking sizes bound what the user drags; a maximized window takes
  // the screen whatever they are, and X has only one pair of size hints.
  if (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) {
    LiftTrackingLimits();
    return;
  }
  // The window's menu bar may be taller than the layer's menu height in
  // some styles; the minimum is meant for the client area under it.
  setMinimumSize(QtSizeFromFrameSize(mmi.ptMinTrackSize.x, mmi.ptMinTrackSize.y));
  if (mmi.ptMaxTrackSize.x != ptDefaultMax.x || mmi.ptMaxTrackSize.y != ptDefaultMax.y) {
    setMaximumSize(QtSizeFromFrameSize(mmi.ptMaxTrackSize.x, mmi.ptMaxTrackSize.y));
  } else {
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  }
}

void FrameWindow::LiftTrackingLimits() {
  setMinimumSize(0, 0);
  setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

bool FrameWindow::IsUserResize() const {
  if (!isVisible() || windowState() != Qt::WindowNoState || tmStateSettling.isActive() || !bSizeSent ||
      wLastType != SIZE_RESTORED) {
    return false;
  }
  // The size the layer asked for, or the last one the procedure was told
  // of, is no drag.
  return !(bHaveExpected && size() == rcExpected.size());
}

void FrameWindow::ClientResized() {
  WindowObject* pObj = WindowRegistry::Find(hWindow);
  if (pObj == nullptr || pObj->bDestroying) {
    return;
  }
  if (IsUserResize()) {
    RECT rcNew = FrameRectOf(this);
    RECT rcOld = rcNew;
    if (bHaveExpected) {
      rcOld = RECT{rcExpected.x(), rcExpected.y(), rcExpected.x() + rcExpected.width() + 2 * FRAME_CX,
                   rcExpected.y() + rcExpected.height() + CAPTION_CY + 2 * FRAME_CY};
    }
    RECT rcProposed = rcNew;
    SendMessageA(hWindow, WM_SIZING, SizingEdge(rcOld, rcNew), reinterpret_cast<LPARAM>(&rcProposed));
    if (!SameRect(rcProposed, rcNew)) {
      // The procedure chose another rectangle: the window takes it, and the
      // size it was dragged to never counts.
      MoveFrame(rcProposed.left, rcProposed.top, rcProposed.right - rcProposed.left,
                rcProposed.bottom - rcProposed.top);
      return;
    }
  }
  SendSizeIfChanged();
}

void FrameWindow::SendSizeIfChanged() {
  WindowObject* pObj = WindowRegistry::Find(hWindow);
  if (pObj == nullptr || pObj->bDestroying) {
    return;
  }
  WPARAM wType = SIZE_RESTORED;
  QSize size = centralWidget() != nullptr ? centralWidget()->size() : QSize();
  if (windowState() & Qt::WindowMinimized) {
    wType = SIZE_MINIMIZED;
    size = QSize(0, 0);
  } else if (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) {
    wType = SIZE_MAXIMIZED;
  }
  if (bSizeSent && wType == wLastType && size == sizeLast) {
    return;
  }
  bSizeSent = true;
  wLastType = wType;
  sizeLast = size;
  if (wType == SIZE_RESTORED) {
    ExpectGeometry();
  }
  SendMessageA(
      hWindow, WM_SIZE, wType,
      static_cast<LPARAM>(MAKELONG(static_cast<WORD>(size.width()), static_cast<WORD>(size.height()))));
}

void FrameWindow::closeEvent(QCloseEvent* pEvent) {
  // The procedure decides whether the window closes (it may refuse); the
  // widget must not be destroyed inside its own event, so the request waits
  // in the queue for the message loop.
  pEvent->ignore();
  if (WindowRegistry::Find(hWindow) != nullptr) {
    PostMessageA(hWindow, WM_CLOSE, 0, 0);
  }
}

void FrameWindow::changeEvent(QEvent* pEvent) {
  QMainWindow::changeEvent(pEvent);
  if (pEvent->type() != QEvent::WindowStateChange) {
    return;
  }
  if (windowState() & Qt::WindowMinimized) {
    SendSizeIfChanged();
    return;
  }
  if (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) {
    LiftTrackingLimits();
  }
  // The size that comes with the new state may follow later (the window
  // manager decides); the timer sends WM_SIZE if it never does.
  tmStateSettling.start();
}

void FrameWindow::moveEvent(QMoveEvent* pEvent) {
  QMainWindow::moveEvent(pEvent);
  WindowObject* pObj = WindowRegistry::Find(hWindow);
  if (pObj == nullptr || pObj->bDestroying || !isVisible()) {
    return;
  }
  const bool bByUser = windowState() == Qt::WindowNoState && !tmStateSettling.isActive() &&
                       !(bHaveExpected && pos() == rcExpected.topLeft());
  if (bByUser) {
    const RECT rcNew = FrameRectOf(this);
    RECT rcProposed = rcNew;
    SendMessageA(hWindow, WM_MOVING, WMSZ_LEFT, reinterpret_cast<LPARAM>(&rcProposed));
    if (!SameRect(rcProposed, rcNew)) {
      MoveFrame(rcProposed.left, rcProposed.top, rcProposed.right - rcProposed.left,
                rcProposed.bottom - rcProposed.top);
    } else {
      ExpectGeometry();
    }
  }
  const QPoint ptClient = centralWidget() != nullptr ? centralWidget()->mapToGlobal(QPoint(0, 0)) : pos();
  SendMessageA(
      hWindow, WM_MOVE, 0,
      static_cast<LPARAM>(MAKELONG(static_cast<WORD>(ptClient.x()), static_cast<WORD>(ptClient.y()))));
}
