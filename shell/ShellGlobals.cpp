/*
 * Defines the main window's shared state; the handles start out null.
 */
#include "shell/ShellGlobals.h"

#include "resources/ResourceIds.h"

HINSTANCE hInst = nullptr;
HACCEL hAccel = nullptr;
HMENU hMainMenu = nullptr;
HBRUSH hWhiteBrush = nullptr;
HBITMAP hIntroBitmap = nullptr;
WORD iViewMenuId = CMD_VIEW_CURRENT;
