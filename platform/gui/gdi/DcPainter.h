// One drawing call's painter over a device context's picture, set up from
// the context: its clip, its pen and brush, aliased so that lines and edges
// land on exact pixels. It reports the changed part to the screen when done.
// On a printer context it borrows the page's painter instead.
#pragma once

#include <QPainter>

#include "platform/gui/gdi/DeviceContextObject.h"

class DcPainter {
 public:
  explicit DcPainter(HDC hdc);
  ~DcPainter();
  DcPainter(const DcPainter&) = delete;
  DcPainter& operator=(const DcPainter&) = delete;

  bool IsReady() const { return pImage != nullptr || bPrinterPage; }
  bool IsPrinterPage() const { return bPrinterPage; }
  QPainter& Painter() { return *pPainter; }
  // Sets the context's pen; false for a null pen (nothing to draw).
  bool UsePen();
  void UseFont();
  // Collects the part of the picture the call changed.
  void Touch(const QRect& rc) { rcTouched = rcTouched.united(rc); }

 private:
  HDC hdc;
  QImage* pImage = nullptr;
  QPainter painter;
  // A printer context draws with its job's painter, which lives for the
  // whole page; this call's changes to it are undone when it ends.
  QPainter* pPainter = &painter;
  bool bPrinterPage = false;
  QRect rcTouched;
};
