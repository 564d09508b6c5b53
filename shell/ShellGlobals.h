// The main window's handles, one each for the whole run.
#pragma once

#include "Platform.h"
#include "storage/MainWindowHandle.h"

// The instance handle WinMain was given.
extern HINSTANCE hInst;
// Accelerator table 1020 (F1, F2, Alt+D).
extern HACCEL hAccel;
// The main window's menu, fetched at creation and again before every command.
extern HMENU hMainMenu;
// The stock white brush; the dialogs answer their colour requests with it.
extern HBRUSH hWhiteBrush;
// The start-up picture "IntroScr", loaded once the main window exists and
// released when it is destroyed.
extern HBITMAP hIntroBitmap;
// The View entry that carries the check mark: 1012 (Current) at start, as
// the menu resource has it.
extern WORD iViewMenuId;
