// The program's entry point, its main window and the operations of the
// main window that other parts of the program call.
#pragma once

#include "Platform.h"

// Answers -1 when another copy runs (which is brought forward), 0 when the
// main window cannot be created, otherwise the quit message's code.
int WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow);
// Registers the class "CardClass" (and the resources it names).
void RegisterMainClass(HINSTANCE hInstance);
// Answers 1, or 0 when the window cannot be created.
int CreateMainWindow(HINSTANCE hInstance, int nCmdShow);
LRESULT MainWndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);

// The caption "Tavrenn", or "Tavrenn - [name]" with the open account's name.
void SetMainTitle(bool bWithAccount);
// Centres a dialog over the main window and gives the controls of the
// dialog table's control list the emphasis font.
void CenterDialog(HWND hDlg, int iTable);
// Stores the current row, recomputes the balances and saves the account when
// a cell was edited. Answers 1 when a command may go on, 0 when not.
int FinishCellEdit();
// Shows the open account again from the last page of its view: balances
// recomputed, the cursor on the last filled row, the scroll bar at the end.
void RedisplayRegister();

// The class by which a second copy finds the first.
inline constexpr const char* MAIN_CLASS_NAME = "CardClass";
inline constexpr const char* MAIN_TITLE = "Tavrenn";
