// Lines one screen pixel thick on a screen of any density.
#include "platform/gui/gdi/Hairline.h"

#include <QTransform>
#include <cstdlib>
#include <vector>

namespace {

// For the time it lives, the painter draws in the device's own pixels
// (the painter's clip stays where it was).
class DevicePixels {
 public:
  explicit DevicePixels(QPainter& painterIn) : painter(painterIn), toDevice(painterIn.deviceTransform()) {
    painter.save();
    // The device transform is the world transform followed by the device's
    // own scaling; undoing the whole of it leaves device pixels.
    painter.setWorldTransform(toDevice.inverted() * painter.worldTransform());
    painter.setRenderHint(QPainter::Antialiasing, false);
  }
  ~DevicePixels() { painter.restore(); }
  DevicePixels(const DevicePixels&) = delete;
  DevicePixels& operator=(const DevicePixels&) = delete;

  QPoint Map(QPoint pt) const { return toDevice.map(QPointF(pt)).toPoint(); }

 private:
  QPainter& painter;
  const QTransform toDevice;
};

// The pixels of a one-pixel line from a up to, but not including, b, by
// the midpoint rule.
void AppendLinePixels(QPoint a, QPoint b, std::vector<QPoint>* pPixels) {
  const int dx = std::abs(b.x() - a.x());
  const int dy = -std::abs(b.y() - a.y());
  const int sx = a.x() < b.x() ? 1 : -1;
  const int sy = a.y() < b.y() ? 1 : -1;
  int iError = dx + dy;
  QPoint p = a;
  while (p != b) {
    pPixels->push_back(p);
    const int e2 = 2 * iError;
    if (e2 >= dy) {
      iError += dy;
      p.rx() += sx;
    }
    if (e2 <= dx) {
      iError += dx;
      p.ry() += sy;
    }
  }
}

}  // namespace

void DrawHairlineFrame(QPainter& painter, const QRect& rc, const QColor& color, int iDeviceInset) {
  if (rc.isEmpty()) {
    return;
  }
  DevicePixels device(painter);
  const QPoint ptTopLeft = device.Map(rc.topLeft());
  const QPoint ptEnd = device.Map(rc.topLeft() + QPoint(rc.width(), rc.height()));
  const QRect rcDevice = QRect(ptTopLeft, ptEnd - QPoint(1, 1))
                             .adjusted(iDeviceInset, iDeviceInset, -iDeviceInset, -iDeviceInset);
  if (rcDevice.isEmpty()) {
    return;
  }
  const int iWidth = rcDevice.width();
  const int iHeight = rcDevice.height();
  painter.fillRect(QRect(rcDevice.left(), rcDevice.top(), iWidth, 1), color);
  painter.fillRect(QRect(rcDevice.left(), rcDevice.bottom(), iWidth, 1), color);
  painter.fillRect(QRect(rcDevice.left(), rcDevice.top(), 1, iHeight), color);
  painter.fillRect(QRect(rcDevice.right(), rcDevice.top(), 1, iHeight), color);
}

void DrawHairlinePolyline(QPainter& painter, const QPoint* apt, int cpt, const QColor& color) {
  if (apt == nullptr || cpt < 2) {
    return;
  }
  DevicePixels device(painter);
  // Qt's thin lines leave out whichever end comes last in its own order;
  // the platform leaves out each segment's end point. The pixels are worked
  // out here so that they are exactly the platform's.
  std::vector<QPoint> pixels;
  for (int i = 0; i + 1 < cpt; ++i) {
    AppendLinePixels(device.Map(apt[i]), device.Map(apt[i + 1]), &pixels);
  }
  painter.setPen(QPen(color, 1));
  painter.drawPoints(pixels.data(), static_cast<int>(pixels.size()));
}
