// What assistive technology (a screen reader) is told about a window: the
// name it announces before the window's value. Windows without one are
// named by their text, or in a dialog by the label in front of them.
#pragma once

#include "platform/PlatformTypes.h"

// Gives a window the name a screen reader announces for it ("Row 3,
// Charge"); nullptr or "" takes the name away again. FALSE for no window.
BOOL SetWindowAccessibleNameA(HWND hWnd, LPCSTR lpszName);
