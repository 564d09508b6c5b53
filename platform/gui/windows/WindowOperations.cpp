// Questions and changes on one window: state, geometry, text, visibility.
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include "platform/gui/gdi/AnsiText.h"
#include "platform/gui/messages/MessageQueue.h"
#include "platform/gui/windows/FrameWindow.h"
#include "platform/gui/windows/SingleInstance.h"
#include "platform/gui/windows/SystemMetrics.h"
#include "platform/gui/windows/WindowRegistry.h"

namespace {

// Carries out the per-window calls of the layer. The handle is looked up in WindowRegistry, and
// the object found leads to a Qt widget, a paint surface or, for a window of another process, a
// verb sent over the socket. Setting and reading text goes through SendMessageA, so the window's
// own procedure does the work. Invalidation only marks the surface and wakes the message loop,
// which paints later, while UpdateWindow dispatches the paint at once.
bool IsTopLevelKind(const WindowObject* pObj) {
  return pObj->eKind == WindowKind::Frame || pObj->eKind == WindowKind::Dialog;
}

// QRect::right() is left + width - 1, while a RECT's right and bottom lie just outside, so the
// edges come from the size: a 100 by 50 rectangle at (10, 20) gives {10, 20, 110, 70}.
RECT RectFrom(const QRect& rc) {
  return RECT{rc.left(), rc.top(), rc.left() + rc.width(), rc.top() + rc.height()};
}

void BringForward(QWidget* pWidget) {
  // The offscreen platform has no stacking (and says so on every raise).
  if (QGuiApplication::platformName() != QLatin1String("offscreen")) {
    pWidget->raise();
  }
  pWidget->activateWindow();
  // A widget has no QWindow until its native window exists, so there may be nothing to ask for
  // activation yet.
  if (QWindow* pWindow = pWidget->windowHandle()) {
    pWindow->requestActivate();
  }
}

}  // namespace

// A window being destroyed is still in the registry, so Find and the other calls here reach it,
// but this one already answers FALSE. A remote window counts as one only while its process answers
// the ping.
BOOL IsWindow(HWND hWnd) {
  WindowObject* pObj = WindowRegistry::Find(hWnd);
  if (pObj == nullptr) {
    return FALSE;
  }
  if (pObj->eKind == WindowKind::Remote) {
    return RemoteWindowRequest(pObj, "PING") == "OK" ? TRUE : FALSE;
  }
  return pObj->bDestroying ? FALSE : TRUE;
}

BOOL IsIconic(HWND hWnd) {
  WindowObject* pObj = WindowRegistry::Find(hWnd);
  if (pObj == nullptr) {
    return FALSE;
  }
  if (pObj->eKind == WindowKind::Remote) {
    return RemoteWindowRequest(pObj, "ICONIC") == "1" ? TRUE : FALSE;
  }
  return pObj->pWidget != nullptr && IsTopLevelKind(pObj) && pObj->pWidget->isMinimized() ? TRUE : FALSE;
}

// Remote windows and children fail the top-level test and answer FALSE.
BOOL IsZoomed(HWND hWnd) {
  WindowObject* pObj = WindowRegistry::Find(hWnd);
  if (pObj == nullptr || pObj->pWidget == nullptr || !IsTopLevelKind(pObj)) {
    return FALSE;
  }
  // Qt keeps the maximized flag on a window minimized from that state, so the second test is
  // needed for it to count as iconic and not zoomed.
  return (pObj->pWidget->windowState() & Qt::WindowMaximized) != 0 && !pObj->pWidget->isMinimized() ? TRUE
                                                                                                    : FALSE;
}

BOOL IsWindowVisible(HWND hWnd) {
  WindowObject* pObj = WindowRegistry::Find(hWnd);
  if (pObj == nullptr || pObj->pWidget == nullptr) {
    return FALSE;
  }
  // Qt's visibility includes the ancestors: a child that was shown still answers FALSE while its
  // parent is hidden.
  return pObj->pWidget->isVisible() ? TRUE : FALSE;
}

BOOL MoveWindow(HWND hWnd, int x, int y, int nWidth, int nHeight, BOOL bRepaint) {
  WindowObject* pObj = WindowRegistry::Find(hWnd);
  if (pObj == nullptr || pObj->pWidget == nullptr) {
    return FALSE;
  }
  // Tested before the kind, because a frame is top-level too and would otherwise take the
  // SetFrameRect branch meant for the remaining top-level windows.
  if (auto* pFrame = qobject_cast<FrameWindow*>(pObj->pWidget.data())) {
    pFrame->MoveFrame(x, y, nWidth, nHeight);
  } else if (IsTopLevelKind(pObj)) {
    SetFrameRect(pObj->pWidget, x, y, nWidth, nHeight);
  } else {
    // Children are placed relative to their parent widget. Negative sizes become 0, so a width of
    // -5 gives an empty control.
    pObj->pWidget->setGeometry(x, y, std::max(nWidth, 0), std::max(nHeight, 0));
  }
  if (bRepaint) {
    pObj->pWidget->update();
    if (pObj->pSurface != nullptr) {
      pObj->pSurface->Invalidate(nullptr, true);
      // WM_PAINT is not queued but made by the loop when it finds an invalid surface, so a loop
      // already waiting must be woken to look.
      MessageQueue::Wake();
    }
  }
  return TRUE;
}

BOOL GetWindowRect(HWND hWnd, RECT* lpRect) {
  WindowObject* pObj = WindowRegistry::Find(hWnd);
  if (pObj == nullptr || pObj->pWidget == nullptr || lpRect == nullptr) {
    return FALSE;
  }
  if (IsTopLevelKind(pObj)) {
    *lpRect = FrameRectOf(pObj->pWidget);
  } else {
    // The answer is in screen coordinates, so a child's origin is mapped out of its parent: an 80
    // by 25 control shown at (300, 200) gives {300, 200, 380, 225}.
    const QPoint pt = pObj->pWidget->mapToGlobal(QPoint(0, 0));
    *lpRect = RectFrom(QRect(pt, pObj->pWidget->size()));
  }
  return TRUE;
}

BOOL GetClientRect(HWND hWnd, RECT* lpRect) {
  WindowObject* pObj = WindowRegistry::Find(hWnd);
  if (pObj == nullptr || lpRect == nullptr) {
    return FALSE;
  }
  // Without a client widget, the widget of the whole window gives the size.
  QWidget* pClient = pObj->pClient != nullptr ? pObj->pClient.data() : pObj->pWidget.data();
  if (pClient == nullptr) {
    return FALSE;
  }
  *lpRect = RECT{0, 0, pClient->width(), pClient->height()};
  return TRUE;
}

BOOL SetWindowTextA(HWND hWnd, LPCSTR lpString) {
  if (WindowRegistry::Find(hWnd) == nullptr) {
    return FALSE;
  }
  // Null text is sent as an empty string, so the procedure always receives a readable pointer.
  return SendMessageA(hWnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(lpString != nullptr ? lpString : "")) != 0
             ? TRUE
             : FALSE;
}

int GetWindowTextA(HWND hWnd, LPSTR lpString, int nMaxCount) {
  if (lpString == nullptr || nMaxCount <= 0) {
    return 0;
  }
  // Terminated before the handle is checked, so a stale handle leaves an empty string in the
  // buffer. The test above guarantees room for this byte.
  lpString[0] = '\0';
  if (WindowRegistry::Find(hWnd) == nullptr) {
    return 0;
  }
  return static_cast<int>(
      SendMessageA(hWnd, WM_GETTEXT, static_cast<WPARAM>(nMaxCount), reinterpret_cast<LPARAM>(lpString)));
}

int GetWindowTextLengthA(HWND hWnd) {
  if (WindowRegistry::Find(hWnd) == nullptr) {
    return 0;
  }
  return static_cast<int>(SendMessageA(hWnd, WM_GETTEXTLENGTH, 0, 0));
}

// For local windows the answer is whether the window was visible before, not whether the call
// worked: FALSE can mean a bad handle or a window that was hidden.
BOOL ShowWindow(HWND hWnd, int nCmdShow) {
  WindowObject* pObj = WindowRegistry::Find(hWnd);
  if (pObj == nullptr) {
    return FALSE;
  }
  if (pObj->eKind == WindowKind::Remote) {
    // Another copy's window: it restores or shows itself when asked.
    const char* szVerb = nCmdShow == SW_RESTORE ? "RESTORE" : (nCmdShow == SW_HIDE ? "" : "SHOW");
    if (*szVerb != '\0') {
      RemoteWindowRequest(pObj, szVerb);
    }
    // The earlier visibility of a remote window is not asked for, so this is TRUE whatever the
    // command or the reply.
    return TRUE;
  }
  QWidget* pWidget = pObj->pWidget.data();
  if (pWidget == nullptr) {
    return FALSE;
  }
  const BOOL bWasVisible = pWidget->isVisible() ? TRUE : FALSE;
  // Children have no minimized or maximized state: every command except SW_HIDE shows them, and no
  // WM_SHOWWINDOW is sent.
  if (!IsTopLevelKind(pObj)) {
    pWidget->setVisible(nCmdShow != SW_HIDE);
    return bWasVisible;
  }
  SendMessageA(hWnd, WM_SHOWWINDOW, nCmdShow != SW_HIDE ? TRUE : FALSE, 0);
  // The WM_SHOWWINDOW handler may have destroyed the window, leaving pObj and pWidget dangling.
  // Only the saved visibility may be used then.
  if (WindowRegistry::Find(hWnd) == nullptr) {
    return bWasVisible;
  }
  if (auto* pFrame = qobject_cast<FrameWindow*>(pWidget)) {
    pFrame->ApplyMinMaxInfo();
  }
  switch (nCmdShow) {
    case SW_HIDE:
      pWidget->hide();
      // Hiding and minimizing return here and below instead of breaking, so that BringForward does
      // not activate a window just put away.
      return bWasVisible;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
      pWidget->showMinimized();
      return bWasVisible;
    case SW_SHOWMAXIMIZED:
      if (auto* pFrame = qobject_cast<FrameWindow*>(pWidget)) {
        // Must follow ApplyMinMaxInfo above, which runs for every command, so that this call has
        // the last word before maximizing.
        pFrame->LiftTrackingLimits();
      }
      pWidget->showMaximized();
      break;
    case SW_RESTORE:
      if (pWidget->isMinimized()) {
        // Back to the state before it was minimized (maximized stays so).
        pWidget->setWindowState((pWidget->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
        pWidget->show();
      } else {
        // Not minimized, so restoring means leaving the maximized state, which showNormal clears.
        pWidget->showNormal();
      }
      break;
    case SW_SHOW:
      // Keeps the present state, so a hidden maximized window comes back maximized; the default
      // case would make it normal.
      pWidget->show();
      break;
    default:  // SW_SHOWNORMAL, SW_SHOWDEFAULT and the rest
      pWidget->showNormal();
      break;
  }
  BringForward(pWidget);
  return bWasVisible;
}

BOOL UpdateWindow(HWND hWnd) {
  WindowObject* pObj = WindowRegistry::Find(hWnd);
  if (pObj == nullptr) {
    return FALSE;
  }
  // A hidden window keeps its surface invalid and gets no message; the call still answers TRUE.
  if (pObj->pSurface != nullptr && pObj->pSurface->IsInvalid() && pObj->pWidget != nullptr &&
      pObj->pWidget->isVisible()) {
    MSG msg{hWnd, WM_PAINT, 0, 0, MessageTime(), {0, 0}};
    DispatchMessageA(&msg);
  }
  return TRUE;
}

BOOL InvalidateRect(HWND hWnd, const RECT* lpRect, BOOL bErase) {
  WindowObject* pObj = WindowRegistry::Find(hWnd);
  if (pObj == nullptr) {
    return FALSE;
  }
  if (pObj->pSurface != nullptr) {
    if (lpRect != nullptr) {
      // This QRect constructor takes the last point inside, hence the -1: {10, 10, 50, 30} becomes
      // (10, 10) to (49, 29), which is 40 by 20.
      const QRect rc(QPoint(lpRect->left, lpRect->top), QPoint(lpRect->right - 1, lpRect->bottom - 1));
      pObj->pSurface->Invalidate(&rc, bErase != FALSE);
    } else {
      pObj->pSurface->Invalidate(nullptr, bErase != FALSE);
    }
    MessageQueue::Wake();
  } else if (pObj->pWidget != nullptr) {
    // A control paints itself; it only needs telling.
    pObj->pWidget->update();
  }
  return TRUE;
}

BOOL SetForegroundWindow(HWND hWnd) {
  WindowObject* pObj = WindowRegistry::Find(hWnd);
  if (pObj == nullptr) {
    return FALSE;
  }
  if (pObj->eKind == WindowKind::Remote) {
    return RemoteWindowRequest(pObj, "RAISE") == "OK" ? TRUE : FALSE;
  }
  if (pObj->pWidget == nullptr) {
    return FALSE;
  }
  // The handle may be a child's; window() climbs to the top-level widget, the one that can be
  // raised.
  BringForward(pObj->pWidget->window());
  return TRUE;
}

BOOL EnableWindow(HWND hWnd, BOOL bEnable) {
  WindowObject* pObj = WindowRegistry::Find(hWnd);
  if (pObj == nullptr || pObj->pWidget == nullptr) {
    return FALSE;
  }
  // The platform answers whether the window was disabled before.
  const BOOL bWasDisabled = pObj->pWidget->isEnabled() ? FALSE : TRUE;
  pObj->pWidget->setEnabled(bEnable != FALSE);
  // The style bit is changed together with the widget, so that both record the same request.
  pObj->dwStyle = bEnable ? (pObj->dwStyle & ~WS_DISABLED) : (pObj->dwStyle | WS_DISABLED);
  return bWasDisabled;
}

// For a dialog this is its owner, since hParent holds either.
HWND GetParent(HWND hWnd) {
  WindowObject* pObj = WindowRegistry::Find(hWnd);
  return pObj == nullptr ? nullptr : pObj->hParent;
}

int GetDlgCtrlID(HWND hWnd) {
  WindowObject* pObj = WindowRegistry::Find(hWnd);
  // A frame answers 0 even if its iId is set.
  return pObj == nullptr || pObj->eKind == WindowKind::Frame ? 0 : pObj->iId;
}

HMENU GetMenu(HWND hWnd) {
  WindowObject* pObj = WindowRegistry::Find(hWnd);
  // Frame() is null for every other kind, so only frames can answer a menu.
  const FramePart* pFrame = pObj == nullptr ? nullptr : pObj->Frame();
  return pFrame == nullptr ? nullptr : pFrame->hMenu;
}
