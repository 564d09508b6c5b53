// The dotted focus rectangle every control with the keyboard focus shows.
#include "platform/gui/controls/FocusMark.h"

#include <QTransform>

void DrawFocusMark(QPainter& painter, const QRect& rc, const QColor& colDots) {
  if (rc.width() < 2 || rc.height() < 2) {
    return;
  }
  // Dots of one device pixel with a gap of one, as thin as the frames
  // round the controls on a screen of any density: drawn in the device's
  // own pixels, counted from the corner so that they run on round it.
  const QTransform toDevice = painter.deviceTransform();
  const QPoint ptTopLeft = toDevice.map(QPointF(rc.topLeft())).toPoint();
  const QPoint ptEnd = toDevice.map(QPointF(rc.topLeft() + QPoint(rc.width(), rc.height()))).toPoint();
  const QRect rcDevice(ptTopLeft, ptEnd - QPoint(1, 1));
  painter.save();
  painter.setWorldTransform(toDevice.inverted() * painter.worldTransform());
  painter.setRenderHint(QPainter::Antialiasing, false);
  const auto dot = [&](int x, int y) {
    if ((((x - rcDevice.left()) + (y - rcDevice.top())) & 1) == 0) {
      painter.fillRect(QRect(x, y, 1, 1), colDots);
    }
  };
  for (int x = rcDevice.left(); x <= rcDevice.right(); ++x) {
    dot(x, rcDevice.top());
    dot(x, rcDevice.bottom());
  }
  for (int y = rcDevice.top() + 1; y < rcDevice.bottom(); ++y) {
    dot(rcDevice.left(), y);
    dot(rcDevice.right(), y);
  }
  painter.restore();
}
