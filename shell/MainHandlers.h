// The main window's handlers of creation, closing and destruction, and of
// its menu commands; MainWndProc dispatches to them.
#pragma once

#include "platform/Platform.h"

LRESULT OnMainCreate(HWND hWnd);
LRESULT OnMainClose(HWND hWnd);
LRESULT OnMainDestroy(HWND hWnd);
// A stopping signal (a logout, a terminal closed): the current row is kept
// when it passes its checks, the account saved, and the window closed, with
// nobody asked anything.
LRESULT OnMainEndSession(HWND hWnd);
LRESULT OnMainCommand(HWND hWnd, WPARAM wParam, LPARAM lParam);
// An account file handed over by another copy: opened behind the same check
// as Open Existing Account. TRUE when the data was a file to open.
LRESULT OnMainCopyData(HWND hWnd, const COPYDATASTRUCT* pData);
// The register's scroll bar: its arrows and page areas act as the keys in
// the focused cell, a dropped thumb moves the grid to that transaction.
LRESULT OnMainScroll(WPARAM wParam);
// The wheel over the window: a line of the scroll bar per notch.
LRESULT OnMainWheel(WPARAM wParam);
