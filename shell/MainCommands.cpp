#include "resources/ResourceIds.h"
#include "shell/MainHandlers.h"
#include "shell/ShellGlobals.h"

LRESULT OnMainCommand(HWND hWnd, WPARAM wParam, LPARAM lParam) {
  // The menu may have been replaced while a dialog ran; fetch it afresh.
  hMainMenu = GetMenu(hWnd);
  switch (LOWORD(wParam)) {
    case CMD_CLOSE:
      PostMessageA(hWnd, WM_CLOSE, 0, 0);
      return 0;
    default:
      return DefWindowProcA(hWnd, WM_COMMAND, wParam, lParam);
  }
}
