// The window procedure that the main window installs on all 118 register
// controls. It turns the keys and clicks that can leave a cell into actions
// for the editing controller and marks the account modified on edits;
// everything else goes to the control's own edit procedure.
#pragma once

#include "platform/Platform.h"

LRESULT CellWndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);

// The edit procedure the controls had before CellWndProc was installed; the
// main window stores it (read from the first cell) before subclassing.
extern WNDPROC pfnEditWndProc;
