// The picture of one window's client area. Every drawing call paints into
// this image at once, through a short-lived painter, and asks the widget to
// show the changed part; the widget's own paint event only copies the image
// to the screen. That keeps drawing legal outside Qt's paint events (GetDC,
// and a window procedure that runs a modal dialog in the middle of WM_PAINT)
// and lets two device contexts of one window draw in turn without ever
// holding two painters on one device.
#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include "platform/PlatformTypes.h"

class PaintSurface {
 public:
  // The widget that shows the client area; the image follows its size.
  void Attach(QWidget* pWidget);
  QWidget* Widget() const { return pWidget.data(); }

  // Called from the widget's resize event. The old picture is kept where it
  // still fits; new parts are filled with the background colour and the whole
  // client area becomes invalid, as a window of a redraw-on-size class is.
  void Resize(const QSize& size);
  // The colour new and erased parts get before the window paints them.
  void SetBackground(const QColor& color) { colBackground = color; }
  QColor Background() const { return colBackground; }

  // The update region (kept as its bounding rectangle, client coordinates).
  // A null rectangle means the whole client area.
  void Invalidate(const QRect* pRect, bool bErase);
  bool IsInvalid() const { return !rcInvalid.isEmpty(); }
  QRect InvalidRect() const { return rcInvalid; }
  bool NeedsErase() const { return bErase; }
  // BeginPaint takes the update region over: the window is valid from then on.
  QRect TakeInvalid(bool* pbErase);

  QImage& Image() { return imgClient; }
  const QImage& Image() const { return imgClient; }
  // Drawing calls report what they changed so the screen catches up.
  void Changed(const QRect& rc);

  // For the widget's paint event: copies the exposed part of the picture.
  void PaintOnto(QPainter& painter, const QRect& rcExposed) const;

 private:
  QPointer<QWidget> pWidget;
  QImage imgClient;
  QColor colBackground{192, 192, 192};
  QRect rcInvalid;
  bool bErase = false;
};
