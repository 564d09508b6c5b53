// How the main window's size and place follow the user: the panel keeps its
// size, a maximized window shows it centred, a move is remembered in the
// options.
#pragma once

#include "platform/Platform.h"

void OnMainSize(HWND hWnd, WPARAM wSizeType);
void OnMainSizing(RECT* pProposed);
void OnMainMoving(const RECT* pProposed);
// The smallest size a user may drag the window to, and, since the panel has
// one size, the largest too: the window's own (restored) size. A window
// manager then offers no border to drag at all.
void OnMainGetMinMaxInfo(HWND hWnd, MINMAXINFO* pInfo);
// A remembered rectangle that has no size, or lies off every screen, is put
// back at the top left of the screen at the default size. Answers 1 when the
// rectangle was changed.
int BringRectOnScreen(int& iLeft, int& iTop, int& iWidth, int& iHeight);
