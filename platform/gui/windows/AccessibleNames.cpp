// Accessible names over Qt's accessibility: the name goes on the window's
// widget, from where QAccessible hands it to the screen reader.
#include <QWidget>

#include "platform/PlatformAccessibility.h"
#include "platform/gui/gdi/AnsiText.h"
#include "platform/gui/windows/WindowRegistry.h"

BOOL SetWindowAccessibleNameA(HWND hWnd, LPCSTR lpszName) {
  WindowObject* pObj = WindowRegistry::Find(hWnd);
  if (pObj == nullptr || pObj->pWidget == nullptr) {
    return FALSE;
  }
  pObj->pWidget->setAccessibleName(lpszName != nullptr ? AnsiToQString(lpszName) : QString());
  return TRUE;
}
