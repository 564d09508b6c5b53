// Lines, filled rectangles, text and block copies on a device context.
#include <QFontMetrics>
#include <vector>

#include "platform/PlatformUser.h"
#include "platform/gui/gdi/AnsiText.h"
#include "platform/gui/gdi/DcPainter.h"
#include "platform/gui/gdi/GdiRegistry.h"
#include "platform/gui/gdi/Hairline.h"
#include "platform/gui/gdi/TextBlock.h"

namespace {

constexpr UINT kDtCalcRect = 0x0400;
constexpr UINT kDtNoPrefix = 0x0800;
constexpr DWORD kPatCopy = 0x00F00021;
constexpr DWORD kBlackness = 0x00000042;
constexpr DWORD kWhiteness = 0x00FF0062;

QRect FromRect(const RECT& rc) { return QRect(rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top); }

// Draws one line of text with its top-left corner at (x, y), the
// background box first when the context is opaque.
void DrawLine(DcPainter& dc, HDC hdc, const QFontMetrics& fm, int x, int y, const TextLine& line) {
  QPainter& painter = dc.Painter();
  const int iWidth = fm.horizontalAdvance(line.sText);
  const QRect rcBox(x, y, iWidth, fm.height());
  if (hdc->iBkMode == OPAQUE) {
    painter.fillRect(rcBox, ColorFromRef(hdc->crBack));
  }
  painter.setPen(ColorFromRef(hdc->crText));
  painter.drawText(QPoint(x, y + fm.ascent()), line.sText);
  if (line.iMnemonic >= 0 && line.iMnemonic < line.sText.size()) {
    const int x0 = x + fm.horizontalAdvance(line.sText.left(line.iMnemonic));
    const int x1 = x + fm.horizontalAdvance(line.sText.left(line.iMnemonic + 1));
    const int yLine = y + fm.ascent() + std::max(1, fm.underlinePos());
    painter.fillRect(QRect(x0, yLine, x1 - x0, 1), ColorFromRef(hdc->crText));
  }
  dc.Touch(rcBox.adjusted(-2, 0, 2, 1));
}

}  // namespace

BOOL Polyline(HDC hdc, const POINT* apt, int cpt) {
  if (apt == nullptr || cpt < 2) {
    return FALSE;
  }
  DcPainter dc(hdc);
  if (!dc.IsReady()) {
    return IsDeviceContext(hdc) ? TRUE : FALSE;
  }
  if (!dc.UsePen()) {
    return TRUE;
  }
  std::vector<QPoint> points;
  points.reserve(static_cast<size_t>(cpt));
  QRect rcBounds;
  for (int i = 0; i < cpt; ++i) {
    points.emplace_back(apt[i].x, apt[i].y);
    rcBounds = rcBounds.united(QRect(apt[i].x, apt[i].y, 1, 1));
  }
  const QPen pen = dc.Painter().pen();
  // On paper there are no pixels to match: the page gets real lines, which
  // also keeps a printed file small.
  if (pen.width() <= 1 && pen.style() == Qt::SolidLine && !dc.IsPrinterPage()) {
    // One pixel wide on the screen is one device pixel wide, at any density.
    DrawHairlinePolyline(dc.Painter(), points.data(), cpt, pen.color());
  } else {
    dc.Painter().drawPolyline(points.data(), cpt);
  }
  const int iGrow = dc.Painter().pen().width();
  dc.Touch(rcBounds.adjusted(-iGrow, -iGrow, iGrow, iGrow));
  return TRUE;
}

int FillRect(HDC hDC, const RECT* lprc, HBRUSH hbr) {
  if (lprc == nullptr || !GdiRegistry::Contains(hbr) || hbr->kind != GdiObject::Kind::Brush) {
    return 0;
  }
  DcPainter dc(hDC);
  if (!dc.IsReady()) {
    return IsDeviceContext(hDC) ? 1 : 0;
  }
  // The right and bottom edges are outside the filled part.
  const QRect rc = FromRect(*lprc).normalized();
  if (!hbr->bNull && !rc.isEmpty()) {
    dc.Painter().fillRect(rc, hbr->color);
    dc.Touch(rc);
  }
  return 1;
}

BOOL TextOutA(HDC hdc, int x, int y, LPCSTR lpString, int c) {
  if (lpString == nullptr || c < 0) {
    return FALSE;
  }
  DcPainter dc(hdc);
  if (!dc.IsReady()) {
    return IsDeviceContext(hdc) ? TRUE : FALSE;
  }
  dc.UseFont();
  TextLine line;
  line.sText = AnsiToQString(lpString, c);
  DrawLine(dc, hdc, QFontMetrics(dc.Painter().font()), x, y, line);
  return TRUE;
}

int DrawTextA(HDC hdc, LPCSTR lpchText, int cchText, RECT* lprc, UINT format) {
  if (lpchText == nullptr || lprc == nullptr || !IsDeviceContext(hdc)) {
    return 0;
  }
  const QString sText = AnsiToQString(lpchText, cchText);
  const QFont font = GdiFont(hdc->hFont);
  const QFontMetrics fm(font);
  const QRect rc = FromRect(*lprc);
  const bool bSingle = (format & DT_SINGLELINE) != 0;
  const std::vector<TextLine> lines = TextBlock::Lines(
      sText, fm, std::max(rc.width(), 1), bSingle, (format & DT_WORDBREAK) != 0, (format & kDtNoPrefix) == 0);
  const int iHeight = static_cast<int>(lines.size()) * fm.height();

  if ((format & kDtCalcRect) != 0) {
    int iWidest = 0;
    for (const TextLine& line : lines) {
      iWidest = std::max(iWidest, fm.horizontalAdvance(line.sText));
    }
    // Broken text keeps the width it was broken to; other text gets the
    // width of its widest line.
    if (!bSingle && (format & DT_WORDBREAK) != 0) {
      lprc->right = std::max(lprc->right, lprc->left + iWidest);
    } else {
      lprc->right = lprc->left + iWidest;
    }
    lprc->bottom = lprc->top + iHeight;
    return iHeight;
  }

  int y = rc.top();
  if (bSingle && (format & DT_VCENTER) != 0) {
    y = rc.top() + (rc.height() - fm.height()) / 2;
  } else if (bSingle && (format & DT_BOTTOM) != 0) {
    y = rc.bottom() + 1 - fm.height();
  }

  DcPainter dc(hdc);
  if (!dc.IsReady()) {
    return iHeight;
  }
  dc.UseFont();
  if ((format & DT_NOCLIP) == 0) {
    dc.Painter().setClipRect(rc, Qt::IntersectClip);
  }
  for (const TextLine& line : lines) {
    const int iWidth = fm.horizontalAdvance(line.sText);
    int x = rc.left();
    if ((format & DT_CENTER) != 0) {
      x = rc.left() + (rc.width() - iWidth) / 2;
    } else if ((format & DT_RIGHT) != 0) {
      x = rc.left() + rc.width() - iWidth;
    }
    DrawLine(dc, hdc, fm, x, y, line);
    y += fm.height();
  }
  return iHeight;
}

BOOL BitBlt(HDC hdc, int x, int y, int cx, int cy, HDC hdcSrc, int x1, int y1, DWORD rop) {
  if (!IsDeviceContext(hdc) || cx < 0 || cy < 0) {
    return FALSE;
  }
  const QRect rcDest(x, y, cx, cy);
  if (rop == SRCCOPY) {
    const QImage* pSource = DeviceContextTarget(hdcSrc);
    if (pSource == nullptr) {
      return FALSE;
    }
    // Taken out first, as source and destination may be the same picture.
    // Parts outside the source come out black. A picture made for a
    // high-density screen is copied with all its pixels, so that it stays
    // sharp there.
    const qreal dRatio = pSource->devicePixelRatio();
    QImage imgBlock(QSize(cx, cy) * dRatio, QImage::Format_RGB32);
    imgBlock.setDevicePixelRatio(dRatio);
    imgBlock.fill(Qt::black);
    {
      QPainter copier(&imgBlock);
      copier.drawImage(QPointF(0, 0), *pSource, QRectF(x1 * dRatio, y1 * dRatio, cx * dRatio, cy * dRatio));
    }
    DcPainter dc(hdc);
    if (dc.IsReady()) {
      dc.Painter().drawImage(rcDest.topLeft(), imgBlock);
      dc.Touch(rcDest);
    }
    return TRUE;
  }
  QColor color;
  if (rop == kBlackness) {
    color = Qt::black;
  } else if (rop == kWhiteness) {
    color = Qt::white;
  } else if (rop == kPatCopy) {
    color = GdiBrushColor(hdc->hBrush);
  } else {
    return FALSE;
  }
  DcPainter dc(hdc);
  if (dc.IsReady() && color.isValid()) {
    dc.Painter().fillRect(rcDest, color);
    dc.Touch(rcDest);
  }
  return TRUE;
}
