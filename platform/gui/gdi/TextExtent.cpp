// Measuring text in a context's font, the way DrawTextA lays it out.
#include <QFontMetrics>

#include "platform/PlatformUser.h"
#include "platform/gui/gdi/AnsiText.h"
#include "platform/gui/gdi/DeviceContextObject.h"
#include "platform/gui/gdi/GdiObject.h"

BOOL GetTextExtentPoint32A(HDC hdc, LPCSTR lpString, int c, SIZE* lpSize) {
  if (!IsDeviceContext(hdc) || lpString == nullptr || c < 0 || lpSize == nullptr) {
    return FALSE;
  }
  // A font's size is given in pixels, which are the context's logical
  // units on every device, so the one measure serves screens and printers.
  const QFontMetrics fm(GdiFont(hdc->hFont));
  lpSize->cx = fm.horizontalAdvance(AnsiToQString(lpString, c));
  lpSize->cy = fm.height();
  return TRUE;
}
