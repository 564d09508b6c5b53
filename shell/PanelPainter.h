// What the main window paints itself: the raised frame round the panel, the
// two separator lines, the column headings and the total labels. The
// controls paint themselves.
#pragma once

#include "platform/Platform.h"

void DrawPanelFrame(HDC hDC);
void DrawLabels(HDC hDC);
// WM_PAINT: the frame and labels, and on the very first paint the fonts of
// the controls and the start-up account choice.
void PaintMainWindow(HWND hWnd);
