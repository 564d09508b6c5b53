#include "platform/gui/gdi/PaintSurface.h"

#include <QRegion>
#include <algorithm>

void PaintSurface::Attach(QWidget* pNewWidget) {
  pWidget = pNewWidget;
  if (pNewWidget != nullptr) {
    Resize(pNewWidget->size());
  }
}

void PaintSurface::Resize(const QSize& size) {
  const QSize sizeNew(std::max(size.width(), 0), std::max(size.height(), 0));
  if (sizeNew != imgClient.size()) {
    QImage imgNew(sizeNew, QImage::Format_RGB32);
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
  const QRect rcAll(QPoint(0, 0), imgClient.size());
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
  painter.drawImage(rcExposed.topLeft(), imgClient, rcExposed);
  // Parts of the widget the picture does not reach yet (a resize still on its
  // way) show the background rather than garbage.
  const QRegion rgnOutside = QRegion(rcExposed).subtracted(QRegion(QRect(QPoint(0, 0), imgClient.size())));
  for (const QRect& rc : rgnOutside) {
    painter.fillRect(rc, colBackground);
  }
}
