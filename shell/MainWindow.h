// The program's entry point, its main window and the operations of the
// main window that other parts of the program call.
#pragma once

#include "common/ProgramGlobals.h"
#include "dialogs/AccountTitle.h"
#include "dialogs/DialogLook.h"
#include "platform/Platform.h"

// Answers -1 when another copy runs (which is brought forward), 0 when the
// main window cannot be created, otherwise the quit message's code.
int WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow);
// Registers the class "CardClass" (and the resources it names).
void RegisterMainClass(HINSTANCE hInstance);
// Answers 1, or 0 when the window cannot be created.
int CreateMainWindow(HINSTANCE hInstance, int nCmdShow);
LRESULT MainWndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);

// Stores the current row, recomputes the balances and saves the account when
// a cell was edited. Answers 1 when a command may go on, 0 when not.
int FinishCellEdit();
// Shows the open account again from the last page of its view: balances
// recomputed, the cursor on the last filled row, the scroll bar at the end.
void RedisplayRegister();
