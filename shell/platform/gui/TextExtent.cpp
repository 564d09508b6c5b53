// Measuring text in a context's font, the way DrawTextA lays it out.
#include <QFontMetrics>

#include "AnsiText.h"
#include "DeviceContextObject.h"
#include "GdiObject.h"
#include "PlatformUser.h"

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
