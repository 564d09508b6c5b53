// The definitions of the program-wide handles.
#include "common/ProgramGlobals.h"

#include "common/ResourceIds.h"

// Constants initialise all of these, so static constructors elsewhere already find null handles
// and an empty rectangle.
HWND hMainWnd = nullptr;
HINSTANCE hInst = nullptr;
HACCEL hAccel = nullptr;
HMENU hMainMenu = nullptr;
HBRUSH hWhiteBrush = nullptr;
HBITMAP hIntroBitmap = nullptr;
WORD iViewMenuId = CMD_VIEW_CURRENT;
RECT rcMainWnd = {0, 0, 0, 0};
