// The layer's own frame sizes and other system metrics.
#include "platform/gui/windows/SystemMetrics.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QVariant>
#include <algorithm>

#include "platform/PlatformUser.h"

int MenuBarHeight() {
  static int iHeight = 0;
  if (iHeight == 0) {
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) {
      return 20;
    }
    QMenuBar bar;
    bar.addMenu(QStringLiteral("&File"));
    iHeight = std::max(bar.sizeHint().height(), 18);
  }
  return iHeight;
}

QSize QtSizeFromFrameSize(int cx, int cy) {
  return QSize(std::max(cx - 2 * FRAME_CX, 1), std::max(cy - CAPTION_CY - 2 * FRAME_CY, 1));
}

namespace {

constexpr const char* ASKED_PLACE = "tavrennAskedPlace";

// Under Wayland a window neither chooses nor learns where it is on the
// screen: the compositor places it. The place the program asked for then
// stands for the real one, so that a remembered place outlives a session
// there while the size and the maximized state go on being remembered.
bool PlaceIsTheCompositors() { return QGuiApplication::platformName().startsWith(QStringLiteral("wayland")); }

}  // namespace

RECT FrameRectOf(const QWidget* pTop) {
  QPoint pt = pTop->pos();
  if (PlaceIsTheCompositors() && pTop->property(ASKED_PLACE).isValid()) {
    pt = pTop->property(ASKED_PLACE).toPoint();
  }
  const QSize size = pTop->size();
  RECT rc;
  rc.left = pt.x();
  rc.top = pt.y();
  rc.right = rc.left + size.width() + 2 * FRAME_CX;
  rc.bottom = rc.top + size.height() + CAPTION_CY + 2 * FRAME_CY;
  return rc;
}

void SetFrameRect(QWidget* pTop, int x, int y, int cx, int cy) {
  // move() places the frame (where the window manager draws one), resize()
  // the inside: together they keep the rectangle as FrameRectOf reads it.
  pTop->move(x, y);
  pTop->setProperty(ASKED_PLACE, QPoint(x, y));
  pTop->resize(QtSizeFromFrameSize(cx, cy));
}

int GetSystemMetrics(int nIndex) {
  QScreen* pScreen = QGuiApplication::instance() != nullptr ? QGuiApplication::primaryScreen() : nullptr;
  switch (nIndex) {
    case SM_CXSCREEN:
      return pScreen != nullptr ? pScreen->geometry().width() : 0;
    case SM_CYSCREEN:
      return pScreen != nullptr ? pScreen->geometry().height() : 0;
    case SM_XVIRTUALSCREEN:
      return pScreen != nullptr ? pScreen->virtualGeometry().left() : 0;
    case SM_YVIRTUALSCREEN:
      return pScreen != nullptr ? pScreen->virtualGeometry().top() : 0;
    case SM_CXVIRTUALSCREEN:
      return pScreen != nullptr ? pScreen->virtualGeometry().width() : 0;
    case SM_CYVIRTUALSCREEN:
      return pScreen != nullptr ? pScreen->virtualGeometry().height() : 0;
    case SM_CXFRAME:
      return FRAME_CX;
    case SM_CYFRAME:
      return FRAME_CY;
    case SM_CYCAPTION:
      return CAPTION_CY;
    case SM_CYMENU:
      return MenuBarHeight();
    case SM_CXBORDER:
      return BORDER_CX;
    case SM_CYBORDER:
      return BORDER_CY;
    default:
      return 0;
  }
}
