// The picture of one window's client area, into which every drawing call paints.
#include "platform/gui/gdi/PaintSurface.h"

#include <QRegion>
#include <algorithm>

void PaintSurface::Attach(QWidget* pNewWidget) {
  pWidget = pNewWidget;
  if (pNewWidget != nullptr) {
    Resize(pNewWidget->size());
  }
}

namespace {

// The picture's size in the window's own units, whatever its pixel density.
QSize LogicalSize(const QImage& image) { return image.deviceIndependentSize().toSize(); }

}  // namespace

void PaintSurface::Resize(const QSize& size) {
  const QSize sizeNew(std::max(size.width(), 0), std::max(size.height(), 0));
  // On a high-density screen the picture has as many pixels as the screen
  // shows there, so that lines and text are drawn sharp, not enlarged; the
  // drawing calls go on working in the window's units.
  const qreal dRatio = pWidget != nullptr ? pWidget->devicePixelRatioF() : 1.0;
  if (sizeNew != LogicalSize(imgClient) || dRatio != imgClient.devicePixelRatio()) {
    QImage imgNew(sizeNew * dRatio, QImage::Format_RGB32);
    imgNew.setDevicePixelRatio(dRatio);
    imgNew.fill(colBackground);
    if (!imgClient.isNull() && !imgNew.isNull()) {
      QPainter painter(&imgNew);
      painter.drawImage(0, 0, imgClient);
    }
    imgClient = imgNew;
  }
  Invalidate(nullptr, true);
}

void PaintSurface::Invalidate(const QRect* pRect, bool bEraseToo) {
  const QRect rcAll(QPoint(0, 0), LogicalSize(imgClient));
  const QRect rc = pRect == nullptr ? rcAll : pRect->intersected(rcAll);
  if (rc.isEmpty()) {
    return;
  }
  rcInvalid = rcInvalid.united(rc);
  bErase = bErase || bEraseToo;
}

QRect PaintSurface::TakeInvalid(bool* pbErase) {
  const QRect rc = rcInvalid;
  if (pbErase != nullptr) {
    *pbErase = bErase;
  }
  rcInvalid = QRect();
  bErase = false;
  return rc;
}

void PaintSurface::Changed(const QRect& rc) {
  if (pWidget != nullptr && !rc.isEmpty()) {
    pWidget->update(rc);
  }
}

void PaintSurface::PaintOnto(QPainter& painter, const QRect& rcExposed) const {
  if (imgClient.isNull()) {
    painter.fillRect(rcExposed, colBackground);
    return;
  }
  const qreal dRatio = imgClient.devicePixelRatio();
  const QRectF rcSource(rcExposed.x() * dRatio, rcExposed.y() * dRatio, rcExposed.width() * dRatio,
                        rcExposed.height() * dRatio);
  painter.drawImage(QRectF(rcExposed), imgClient, rcSource);
  // Parts of the widget the picture does not reach yet (a resize still on its
  // way) show the background rather than garbage.
  const QRegion rgnOutside =
      QRegion(rcExposed).subtracted(QRegion(QRect(QPoint(0, 0), LogicalSize(imgClient))));
  for (const QRect& rc : rgnOutside) {
    painter.fillRect(rc, colBackground);
  }
}
