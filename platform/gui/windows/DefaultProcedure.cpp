// The default window procedure, the window longs and subclassing.
#include "platform/gui/gdi/AnsiText.h"
#include "platform/gui/messages/KeyMapping.h"
#include "platform/gui/windows/BuiltInProcedures.h"
#include "platform/gui/windows/WindowClassTable.h"
#include "platform/gui/windows/WindowRegistry.h"

namespace {

// DefWindowProcA calls what BuiltInProcedure returns for these kinds without a null check, so a
// kind added here needs a procedure there.
bool IsBuiltInKind(WindowKind eKind) {
  return eKind == WindowKind::Edit || eKind == WindowKind::Static || eKind == WindowKind::Button ||
         eKind == WindowKind::ListBox || eKind == WindowKind::ScrollBar;
}

// A null text is stored as an empty one. Only frames and dialogs show it as a title here; for
// other kinds just the stored string changes.
LRESULT SetOwnText(WindowObject* pObj, LPCSTR psz) {
  pObj->sText = psz != nullptr ? psz : "";
  if (pObj->eKind == WindowKind::Frame || pObj->eKind == WindowKind::Dialog) {
    if (pObj->pWidget != nullptr) {
      pObj->pWidget->setWindowTitle(AnsiToQString(pObj->sText.c_str()));
    }
  }
  return TRUE;
}

// Answers 1 when the background was filled and 0 when there is no brush or device context, so the
// sender knows whether it was erased.
LRESULT EraseBackground(HWND hWnd, WindowObject* pObj, HDC hdc) {
  if (pObj->hbrBackground == nullptr || hdc == nullptr) {
    return 0;
  }
  RECT rc;
  GetClientRect(hWnd, &rc);
  FillRect(hdc, &rc, pObj->hbrBackground);
  return 1;
}

}  // namespace

// The last stop for a message. It must not hand a built-in control's message back to
// DefWindowProcA, which would call the control's procedure again and recurse without end.
LRESULT DefaultWindowHandling(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  WindowObject* pObj = WindowRegistry::Find(hWnd);
  if (pObj == nullptr) {
    return 0;
  }
  switch (uMsg) {
    case WM_CLOSE:
      // Destroys without asking; a window that wants to refuse must handle WM_CLOSE itself and not
      // pass it on. pObj must not be used after this call.
      DestroyWindow(hWnd);
      return 0;
    case WM_SETTEXT:
      return SetOwnText(pObj, reinterpret_cast<LPCSTR>(lParam));
    case WM_GETTEXT:
      return CopyToAnsiBuffer(AnsiToQString(pObj->sText.c_str()), reinterpret_cast<LPSTR>(lParam),
                              static_cast<int>(wParam));
    case WM_GETTEXTLENGTH:
      // sText holds single-byte ANSI text, so its byte count is the length in characters, without
      // the terminator.
      return static_cast<LRESULT>(pObj->sText.size());
    case WM_PAINT: {
      if (pObj->pSurface == nullptr) {
        return 0;
      }
      PAINTSTRUCT ps;
      // Nothing is drawn, but the pair marks the area as painted; otherwise WM_PAINT would keep
      // coming back.
      BeginPaint(hWnd, &ps);
      EndPaint(hWnd, &ps);
      return 0;
    }
    case WM_ERASEBKGND:
      return EraseBackground(hWnd, pObj, reinterpret_cast<HDC>(wParam));
    case WM_SETFONT:
      pObj->hFont = reinterpret_cast<HFONT>(wParam);
      return 0;
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(pObj->hFont);
    case WM_MOUSEWHEEL:
      // A child that does not scroll hands the wheel to its parent.
      if (pObj->hParent != nullptr && (pObj->dwStyle & WS_CHILD) != 0) {
        // The parent's procedure may end up here as well, so the wheel climbs one level at a time
        // until a window handles it or is no child.
        return SendMessageA(pObj->hParent, uMsg, wParam, lParam);
      }
      return 0;
    case WM_SYSKEYDOWN:
      // Alt+F4 closes the top-level window the key was typed in.
      if (wParam == VK_F4 && (lParam & KEY_ALT_BIT)) {
        if (HWND hTop = TopLevelOf(hWnd)) {
          // Posted rather than sent, so the window closes from the message loop and not in the
          // middle of key handling, and its own procedure still gets to decide.
          PostMessageA(hTop, WM_CLOSE, 0, 0);
        }
      }
      return 0;
    default:
      return 0;
  }
}

LRESULT DefWindowProcA(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
  WindowObject* pObj = WindowRegistry::Find(hWnd);
  if (pObj == nullptr) {
    return 0;
  }
  // A built-in control's own behaviour is its procedure; the default
  // procedure of such a control is that behaviour.
  if (IsBuiltInKind(pObj->eKind)) {
    return BuiltInProcedure(pObj->eKind)(hWnd, Msg, wParam, lParam);
  }
  return DefaultWindowHandling(hWnd, Msg, wParam, lParam);
}

// Calls the given procedure directly instead of the window's current pfnWndProc; that is how a
// subclass procedure reaches the one it replaced without calling itself.
LRESULT CallWindowProcA(WNDPROC lpPrevWndFunc, HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
  if (lpPrevWndFunc == nullptr || WindowRegistry::Find(hWnd) == nullptr) {
    return 0;
  }
  return lpPrevWndFunc(hWnd, Msg, wParam, lParam);
}

// Success does not reset the last error. Since 0 can also be a stored value, a caller that must
// tell it from a failure has to clear the last error first.
std::intptr_t GetWindowLongPtrA(HWND hWnd, int nIndex) {
  WindowObject* pObj = WindowRegistry::Find(hWnd);
  if (pObj == nullptr) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  switch (nIndex) {
    case GWL_WNDPROC:
      return reinterpret_cast<std::intptr_t>(pObj->pfnWndProc);
    case GWL_ID:
      return pObj->iId;
    case GWL_USERDATA:
      return pObj->lUserData;
    case DWL_MSGRESULT:
      // Only a window with a dialog part has this value; for others the index counts as an invalid
      // parameter.
      if (const DialogPart* pDialog = pObj->Dialog()) {
        return pDialog->lMsgResult;
      }
      break;
    default:
      break;
  }
  SetLastError(ERROR_INVALID_PARAMETER);
  return 0;
}

LONG GetWindowLongA(HWND hWnd, int nIndex) {
  if (nIndex == GWL_WNDPROC) {
    // A procedure does not fit in 32 bits; handing out half of it would
    // crash whoever calls it. GetWindowLongPtrA answers it whole.
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // The value is cut to a LONG, so a pointer kept as user data has to be read with
  // GetWindowLongPtrA.
  return static_cast<LONG>(GetWindowLongPtrA(hWnd, nIndex));
}

// Takes and returns pointer-sized values, so a procedure passes through whole. The answer is the
// previous value; someone subclassing keeps it for CallWindowProcA.
std::intptr_t SetWindowLongA(HWND hWnd, int nIndex, std::intptr_t dwNewLong) {
  WindowObject* pObj = WindowRegistry::Find(hWnd);
  // A Remote window can be read through GetWindowLongPtrA but not changed here.
  if (pObj == nullptr || pObj->eKind == WindowKind::Remote) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  std::intptr_t lOld = 0;
  switch (nIndex) {
    case GWL_WNDPROC:
      // A null procedure is refused before anything is stored, so the window keeps the one it has.
      if (dwNewLong == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
      }
      lOld = reinterpret_cast<std::intptr_t>(pObj->pfnWndProc);
      pObj->pfnWndProc = reinterpret_cast<WNDPROC>(dwNewLong);
      return lOld;
    case GWL_ID:
      lOld = pObj->iId;
      pObj->iId = static_cast<int>(dwNewLong);
      return lOld;
    case GWL_USERDATA:
      lOld = pObj->lUserData;
      pObj->lUserData = dwNewLong;
      return lOld;
    case DWL_MSGRESULT:
      if (DialogPart* pDialog = pObj->Dialog()) {
        lOld = pDialog->lMsgResult;
        pDialog->lMsgResult = dwNewLong;
        return lOld;
      }
      break;
    default:
      break;
  }
  SetLastError(ERROR_INVALID_PARAMETER);
  return 0;
}
