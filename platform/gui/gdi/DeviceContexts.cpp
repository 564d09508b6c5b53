// Device contexts: paint and window contexts over a window's client
// picture, memory contexts over a bitmap, what is selected into them and
// their text colours.
#include <unordered_set>

#include "platform/PlatformUser.h"
#include "platform/gui/gdi/DeviceContextObject.h"
#include "platform/gui/gdi/GdiRegistry.h"
#include "platform/gui/printing/PrintJob.h"
#include "platform/gui/windows/WindowObject.h"

namespace {

constexpr COLORREF INVALID_COLOR = 0xFFFFFFFF;

std::unordered_set<const DeviceContextObject*>& LiveContexts() {
  static std::unordered_set<const DeviceContextObject*> live;
  return live;
}

DeviceContextObject* Live(HDC hdc) {
  return (hdc != nullptr && LiveContexts().count(hdc) != 0) ? hdc : nullptr;
}

void Hold(HGDIOBJ h) {
  if (h != nullptr) {
    ++h->iSelected;
  }
}

void Drop(HGDIOBJ h) {
  if (h != nullptr && h->iSelected > 0) {
    --h->iSelected;
  }
}

// A new context starts with the platform's defaults: black pen, white
// brush, system font, black text on white, opaque.
HDC NewContext(DeviceContextObject::Kind kind, HWND hWnd) {
  auto* pdc = new DeviceContextObject;
  pdc->kind = kind;
  pdc->hWnd = hWnd;
  pdc->hPen = GdiRegistry::Stock(BLACK_PEN);
  pdc->hBrush = GdiRegistry::Stock(WHITE_BRUSH);
  pdc->hFont = GdiRegistry::Stock(SYSTEM_FONT);
  Hold(pdc->hPen);
  Hold(pdc->hBrush);
  Hold(pdc->hFont);
  LiveContexts().insert(pdc);
  return pdc;
}

void FreeContext(HDC hdc) {
  Drop(hdc->hPen);
  Drop(hdc->hBrush);
  Drop(hdc->hFont);
  Drop(hdc->hBitmap);
  LiveContexts().erase(hdc);
  if (hdc->hOwnBitmap != nullptr) {
    GdiRegistry::Remove(hdc->hOwnBitmap);
  }
  DestroyPrintJob(hdc->pPrintJob);
  delete hdc;
}

HGDIOBJ Swap(HGDIOBJ* pSlot, HGDIOBJ hNew) {
  HGDIOBJ hOld = *pSlot;
  Drop(hOld);
  Hold(hNew);
  *pSlot = hNew;
  return hOld;
}

}  // namespace

bool IsDeviceContext(HDC hdc) { return Live(hdc) != nullptr; }

QImage* DeviceContextTarget(HDC hdc) {
  if (Live(hdc) == nullptr) {
    return nullptr;
  }
  if (hdc->kind == DeviceContextObject::Kind::Memory) {
    return (hdc->hBitmap != nullptr && GdiRegistry::Contains(hdc->hBitmap)) ? &hdc->hBitmap->image : nullptr;
  }
  if (hdc->hWnd == nullptr || !IsWindow(hdc->hWnd)) {
    return nullptr;
  }
  PaintSurface* pSurface = SurfaceOfWindow(hdc->hWnd);
  return pSurface != nullptr ? &pSurface->Image() : nullptr;
}

void DeviceContextChanged(HDC hdc, const QRect& rc) {
  if (Live(hdc) == nullptr || hdc->kind == DeviceContextObject::Kind::Memory || !IsWindow(hdc->hWnd)) {
    return;
  }
  if (PaintSurface* pSurface = SurfaceOfWindow(hdc->hWnd)) {
    pSurface->Changed(rc);
  }
}

HDC BeginPaint(HWND hWnd, PAINTSTRUCT* lpPaint) {
  PaintSurface* pSurface = IsWindow(hWnd) ? SurfaceOfWindow(hWnd) : nullptr;
  if (pSurface == nullptr || lpPaint == nullptr) {
    if (lpPaint != nullptr) {
      *lpPaint = PAINTSTRUCT{};
    }
    return nullptr;
  }
  bool bErase = false;
  const QRect rc = pSurface->TakeInvalid(&bErase);
  HDC hdc = NewContext(DeviceContextObject::Kind::Paint, hWnd);
  // Only the update region is painted; a paint with nothing invalid draws
  // nothing, as the rest of the picture is still right.
  hdc->bHasClip = true;
  hdc->rcClip = rc;
  lpPaint->hdc = hdc;
  lpPaint->rcPaint = RECT{rc.left(), rc.top(), rc.left() + rc.width(), rc.top() + rc.height()};
  lpPaint->fErase = FALSE;
  if (bErase && !rc.isEmpty()) {
    // The procedure (or DefWindowProcA with the class brush) erases; if
    // nobody does, the painter is told to.
    lpPaint->fErase = SendMessageA(hWnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(hdc), 0) == 0 ? TRUE : FALSE;
  }
  return hdc;
}

BOOL EndPaint(HWND hWnd, const PAINTSTRUCT* lpPaint) {
  if (lpPaint == nullptr || Live(lpPaint->hdc) == nullptr ||
      lpPaint->hdc->kind != DeviceContextObject::Kind::Paint || lpPaint->hdc->hWnd != hWnd) {
    return FALSE;
  }
  FreeContext(lpPaint->hdc);
  return TRUE;
}

HDC GetDC(HWND hWnd) {
  if (hWnd != nullptr && (!IsWindow(hWnd) || SurfaceOfWindow(hWnd) == nullptr)) {
    return nullptr;
  }
  // Without a window this is the screen's context: it draws nowhere, but
  // memory contexts can be made compatible with it.
  return NewContext(DeviceContextObject::Kind::Window, hWnd);
}

int ReleaseDC(HWND hWnd, HDC hDC) {
  if (Live(hDC) == nullptr || hDC->kind != DeviceContextObject::Kind::Window || hDC->hWnd != hWnd) {
    return 0;
  }
  FreeContext(hDC);
  return 1;
}

HDC CreatePrinterContext(std::unique_ptr<PrintJob> pJob) {
  HDC hdc = NewContext(DeviceContextObject::Kind::Printer, nullptr);
  hdc->pPrintJob = pJob.release();
  return hdc;
}

HDC CreateCompatibleDC(HDC hdc) {
  if (hdc != nullptr && Live(hdc) == nullptr) {
    return nullptr;
  }
  HDC hMem = NewContext(DeviceContextObject::Kind::Memory, nullptr);
  auto* pBitmap = new GdiObject;
  pBitmap->kind = GdiObject::Kind::Bitmap;
  pBitmap->image = QImage(1, 1, QImage::Format_RGB32);
  pBitmap->image.fill(Qt::black);
  hMem->hOwnBitmap = GdiRegistry::Adopt(pBitmap);
  hMem->hBitmap = hMem->hOwnBitmap;
  Hold(hMem->hBitmap);
  return hMem;
}

BOOL DeleteDC(HDC hdc) {
  if (Live(hdc) == nullptr || hdc->kind == DeviceContextObject::Kind::Paint) {
    return FALSE;
  }
  FreeContext(hdc);
  return TRUE;
}

HGDIOBJ SelectObject(HDC hdc, HGDIOBJ h) {
  if (Live(hdc) == nullptr || !GdiRegistry::Contains(h)) {
    return nullptr;
  }
  switch (h->kind) {
    case GdiObject::Kind::Pen:
      return Swap(&hdc->hPen, h);
    case GdiObject::Kind::Brush:
      return Swap(&hdc->hBrush, h);
    case GdiObject::Kind::Font:
      return Swap(&hdc->hFont, h);
    case GdiObject::Kind::Bitmap:
      // A bitmap is drawn on through one memory context at a time.
      if (hdc->kind != DeviceContextObject::Kind::Memory || (h->iSelected > 0 && h != hdc->hBitmap)) {
        return nullptr;
      }
      return Swap(&hdc->hBitmap, h);
    default:
      return nullptr;
  }
}

COLORREF SetBkColor(HDC hdc, COLORREF color) {
  if (Live(hdc) == nullptr) {
    return INVALID_COLOR;
  }
  const COLORREF old = hdc->crBack;
  hdc->crBack = color & 0x00FFFFFF;
  return old;
}

int SetBkMode(HDC hdc, int mode) {
  if (Live(hdc) == nullptr || (mode != TRANSPARENT && mode != OPAQUE)) {
    return 0;
  }
  const int old = hdc->iBkMode;
  hdc->iBkMode = mode;
  return old;
}

COLORREF SetTextColor(HDC hdc, COLORREF color) {
  if (Live(hdc) == nullptr) {
    return INVALID_COLOR;
  }
  const COLORREF old = hdc->crText;
  hdc->crText = color & 0x00FFFFFF;
  return old;
}
