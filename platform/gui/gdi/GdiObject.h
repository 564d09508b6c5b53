// The objects behind the drawing handles (HFONT, HPEN, HBRUSH, HBITMAP,
// HICON, HCURSOR): one struct, told apart by its kind, so that SelectObject
// and DeleteObject can take any of them as the platform's calls do.
#pragma once

#include <QColor>
#include <QCursor>
#include <QFont>
#include <QIcon>
#include <QImage>

#include "platform/PlatformTypes.h"

struct GdiObject {
  enum class Kind { Pen, Brush, Font, Bitmap, Icon, Cursor };

  Kind kind = Kind::Brush;
  // Stock objects belong to the layer: DeleteObject leaves them alone.
  bool bStock = false;
  // Pens and brushes; a null brush or pen draws nothing.
  QColor color;
  int iPenWidth = 1;
  int iPenStyle = 0;  // PS_SOLID
  bool bNull = false;
  // Fonts.
  QFont font;
  // Bitmaps: the pixels a memory device context draws from and into.
  QImage image;
  // Icons and cursors.
  QIcon icon;
  QCursor cursor;
  // How many device contexts have it selected; deleting a selected object
  // is refused, as drawing would otherwise reach freed memory.
  int iSelected = 0;
};

// Colour conversions between COLORREF (0x00BBGGRR) and Qt.
QColor ColorFromRef(COLORREF color);
COLORREF RefFromColor(const QColor& color);

// The Qt font of a font handle; nullptr (or a handle that is no font) gives
// the system font, which is what a control without WM_SETFONT shows.
QFont GdiFont(HFONT hFont);
// The colour a brush paints with; an invalid colour for the null brush or a
// handle that is no brush.
QColor GdiBrushColor(HBRUSH hBrush);
// The picture of an icon handle (from LoadIconA), at the size asked for,
// with as many pixels as the screen has there.
QImage GdiIconImage(HICON hIcon, int iSize);
// An icon's picture for a square of iSize units on a screen of dRatio
// device pixels to the unit. An icon drawn only for a lower density (the
// style's own message box icons) is enlarged pixel by pixel, so that it
// stays crisp at twice the size instead of being smoothed into a blur.
QImage IconImageFor(const QIcon& icon, int iSize, qreal dRatio);
// The Qt cursor of a cursor handle (from LoadCursorA).
QCursor GdiCursor(HCURSOR hCursor);
// True when the handle is a live object of the layer (stock or created and
// not yet deleted); calls with any other handle fail instead of crashing.
bool IsGdiObject(HGDIOBJ h);
