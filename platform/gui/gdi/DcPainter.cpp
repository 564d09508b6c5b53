// One drawing call's painter, set up from its device context.
#include "platform/gui/gdi/DcPainter.h"

#include "platform/gui/gdi/GdiRegistry.h"
#include "platform/gui/printing/PrintJob.h"

DcPainter::DcPainter(HDC hdcTarget) : hdc(hdcTarget), pImage(DeviceContextTarget(hdcTarget)) {
  if (QPainter* pPage = PrintJobPagePainter(PrintJobOf(hdcTarget))) {
    pPainter = pPage;
    bPrinterPage = true;
    pPainter->save();
    return;
  }
  if (pImage == nullptr || pImage->isNull()) {
    pImage = nullptr;
    return;
  }
  painter.begin(pImage);
  painter.setRenderHint(QPainter::Antialiasing, false);
  const QRect rcAll(QPoint(0, 0), pImage->deviceIndependentSize().toSize());
  painter.setClipRect(hdc->bHasClip ? hdc->rcClip.intersected(rcAll) : rcAll);
}

DcPainter::~DcPainter() {
  if (bPrinterPage) {
    pPainter->restore();
    return;
  }
  if (pImage != nullptr) {
    painter.end();
    DeviceContextChanged(hdc, rcTouched);
  }
}

bool DcPainter::UsePen() {
  HPEN hPen = hdc->hPen;
  if (hPen == nullptr || hPen->bNull || hPen->iPenStyle == 5) {
    pPainter->setPen(Qt::NoPen);
    return false;
  }
  QPen pen(hPen->color);
  pen.setWidth(hPen->iPenWidth);
  pen.setStyle(QtPenStyle(hPen->iPenStyle));
  // A one-pixel line leaves out its last point, as the platform's lines do;
  // wider pens have round ends and corners.
  if (hPen->iPenWidth <= 1) {
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    // On a high-density screen a one-pixel pen stays one device pixel wide
    // (solid lines are laid on device pixels by the line calls themselves).
    // Paper keeps lines of a real width.
    if (!bPrinterPage && pImage->devicePixelRatio() != 1.0) {
      pen.setCosmetic(true);
    }
  } else {
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
  }
  pPainter->setPen(pen);
  return true;
}

void DcPainter::UseFont() { pPainter->setFont(GdiFont(hdc->hFont)); }
