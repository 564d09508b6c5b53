// The main window's procedure: its messages sent to their handlers.
#include "dialogs/AccountOperations.h"
#include "platform/Platform.h"
#include "register/RegisterGrid.h"
#include "shell/CycleDisplay.h"
#include "shell/MainHandlers.h"
#include "shell/MainWindow.h"
#include "shell/PanelPainter.h"
#include "shell/WindowPlacement.h"

// Unpacks lParam into the type each message defines and passes the message to its handler. Some
// handlers supply the result themselves; after the others the answer is a plain 0, and a message
// without a case goes to DefWindowProcA. The first WM_PAINT can run dialogs from inside
// PaintMainWindow, so this procedure may be entered again before an earlier call has returned.
LRESULT MainWndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  switch (uMsg) {
    case WM_CREATE:
      return OnMainCreate(hWnd);
    case WM_CLOSE:
      return OnMainClose(hWnd);
    case WM_DESTROY:
      return OnMainDestroy(hWnd);
    case WM_ENDSESSION:
      return OnMainEndSession(hWnd);
    case WM_RELOAD_ACCOUNT:
      ReloadAccount();
      return 0;
    case WM_SIZE:
      OnMainSize(hWnd, wParam);
      return 0;
    case WM_SIZING:
      // Windows passes the proposed rectangle by address, so what the handler writes into it
      // becomes the window's new size.
      OnMainSizing(reinterpret_cast<RECT*>(lParam));
      return 0;
    case WM_MOVING:
      OnMainMoving(reinterpret_cast<const RECT*>(lParam));
      return 0;
    case WM_GETMINMAXINFO:
      OnMainGetMinMaxInfo(hWnd, reinterpret_cast<MINMAXINFO*>(lParam));
      return 0;
    case WM_PAINT:
      PaintMainWindow(hWnd);
      return 0;
    case WM_SETFOCUS:
      // The keyboard belongs in the register's current cell.
      TheRegisterGrid.SetFocusCell(-1, -1);
      return 0;
    case WM_COMMAND:
      return OnMainCommand(hWnd, wParam, lParam);
    case WM_COPYDATA:
      return OnMainCopyData(hWnd, reinterpret_cast<const COPYDATASTRUCT*>(lParam));
    case WM_VSCROLL:
      return OnMainScroll(wParam);
    case WM_MOUSEWHEEL:
      return OnMainWheel(wParam);
    case WM_CTLCOLOREDIT:
      // The date cells of the next statement are shaded when a cycle is set.
      return reinterpret_cast<LRESULT>(CycleCellBrush(reinterpret_cast<HWND>(lParam)));
    default:
      return DefWindowProcA(hWnd, uMsg, wParam, lParam);
  }
}
