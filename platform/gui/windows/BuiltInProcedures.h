// The window procedures of the built-in control classes. A subclassed
// control passes messages on to these (CallWindowProcA with the procedure it
// replaced, or DefWindowProcA); they do the control's own work over Qt and
// leave the rest to the default handling every window shares.
#pragma once

#include "platform/PlatformUser.h"

LRESULT EditWndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
LRESULT StaticWndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
LRESULT ButtonWndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
LRESULT ListBoxWndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
LRESULT ScrollBarWndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);

// What every window does with a message its procedure leaves alone (window
// text, closing, painting, erasing, the Alt+F4 close). DefWindowProcA sends a
// built-in control's messages to its own procedure first, which ends here.
LRESULT DefaultWindowHandling(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
