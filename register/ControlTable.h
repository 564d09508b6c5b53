// The window handles through which the register reaches its controls. The
// main window creates the controls and fills these; the register only reads
// them. A slot whose control could not be created stays null, and every
// register operation on it does nothing.
#pragma once

#include "platform/Platform.h"
#include "register/GridLayout.h"

// Indexed by control id minus 1030: the 114 cells, then the totals boxes for
// opening balance, new balance, limit and available credit.
extern HWND ahControlWnd[GRID_CONTROL_COUNT];
// The register's vertical scroll bar.
extern HWND hScrollBar;

// The control at an index, or null outside 0 to 117.
inline HWND ControlWindow(int iIndex) {
  return iIndex >= 0 && iIndex < GRID_CONTROL_COUNT ? ahControlWnd[iIndex] : nullptr;
}
