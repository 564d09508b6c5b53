// What the built-in controls share: their font and the notifications to their parent.
#include "platform/gui/controls/ControlCommon.h"

#include "platform/gui/gdi/GdiObject.h"
#include "platform/gui/windows/WindowRegistry.h"

// Answers the font messages and reports control events to the parent, both through the window
// object registered for the handle. A control's procedure asks here first and goes on with its own
// messages only on false, when the result is left unset.
bool HandleCommonControlMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT* plResult) {
  WindowObject* pObj = WindowRegistry::Find(hWnd);
  if (pObj == nullptr) {
    return false;
  }
  switch (uMsg) {
    case WM_SETFONT: {
      HFONT hFont = reinterpret_cast<HFONT>(wParam);
      pObj->hFont = hFont;
      if (pObj->pWidget != nullptr) {
        pObj->pWidget->setFont(GdiFont(hFont));
        if (lParam != 0) {
          pObj->pWidget->update();
        }
      }
      *plResult = 0;
      return true;
    }
    case WM_GETFONT:
      *plResult = reinterpret_cast<LRESULT>(pObj->hFont);
      return true;
    default:
      return false;
  }
}

// Sent rather than posted, so the parent has dealt with it on return. A window being destroyed
// stays silent.
void NotifyParent(HWND hWnd, UINT uCode) {
  WindowObject* pObj = WindowRegistry::Find(hWnd);
  if (pObj == nullptr || pObj->bDestroying || pObj->hParent == nullptr) {
    return;
  }
  SendMessageA(pObj->hParent, WM_COMMAND, MAKELONG(static_cast<WORD>(pObj->iId), static_cast<WORD>(uCode)),
               reinterpret_cast<LPARAM>(hWnd));
}
