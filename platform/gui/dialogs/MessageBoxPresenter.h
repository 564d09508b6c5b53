// The message box and the beep as the person at the desktop sees and hears
// them. Installed at start-up; a test's modal driver comes before them.
#pragma once

#include "platform/PlatformTypes.h"

void InstallQtPresenters();
// The presenters themselves (tests reach them directly).
int PresentMessageBox(HWND hWnd, LPCSTR lpText, LPCSTR lpCaption, UINT uType);
void PresentBeep(UINT uType);
