// The handles and names that the whole program shares, one each for the
// whole run. They live below every subsystem so that the dialogs, the
// storage messages and the shell all reach the same main window; the
// command-line tool links this too and simply leaves them empty.
#pragma once

#include "platform/PlatformTypes.h"

// The class by which a second copy finds the first.
inline constexpr const char* MAIN_CLASS_NAME = "CardClass";
inline constexpr const char* MAIN_TITLE = "Tavrenn";

// The main window, owner of every message box and dialog; only the shell
// assigns it.
extern HWND hMainWnd;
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
// The main window's rectangle as its last size or move reported it; the
// dialogs centre themselves on it.
extern RECT rcMainWnd;
