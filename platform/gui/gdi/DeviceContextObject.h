// The state behind a device context handle: where it draws (a window's
// client picture or the bitmap selected into a memory context), what is
// selected into it, and the text colours and mode. It holds no painter; each
// drawing call opens one for its own duration (see PaintSurface.h).
#pragma once

#include <QImage>
#include <QRect>

#include "platform/PlatformTypes.h"

struct PrintJob;

struct DeviceContextObject {
  // A printer context draws through its print job's painter (PrintJob.h).
  enum class Kind { Paint, Window, Memory, Printer };

  Kind kind = Kind::Window;
  // The window a paint or window context draws into; nullptr for memory.
  HWND hWnd = nullptr;
  // With bHasClip, drawing outside this rectangle (client coordinates) is
  // cut off: a paint context draws only into the update region, which may
  // be empty. The others draw everywhere.
  bool bHasClip = false;
  QRect rcClip;

  HPEN hPen = nullptr;
  HBRUSH hBrush = nullptr;
  HFONT hFont = nullptr;
  // A memory context draws into this bitmap; a new one holds a 1 x 1 bitmap
  // of its own, as the platform's memory contexts do.
  HBITMAP hBitmap = nullptr;
  HBITMAP hOwnBitmap = nullptr;
  // A printer context owns its job.
  PrintJob* pPrintJob = nullptr;

  COLORREF crText = 0x000000;
  COLORREF crBack = 0xFFFFFF;
  int iBkMode = 2;  // OPAQUE
};

// The picture a context draws into, or nullptr when its window is gone or
// the handle is no live context.
QImage* DeviceContextTarget(HDC hdc);
// Tells the screen that a context changed part of its picture.
void DeviceContextChanged(HDC hdc, const QRect& rc);
// True for a live context handle.
bool IsDeviceContext(HDC hdc);
