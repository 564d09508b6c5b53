// What the main window's commands do once their checks have passed, and the
// texts they show. MainCommands.cpp decides which checks stand before each.
#pragma once

#include "platform/Platform.h"

inline constexpr const char* CONFIRM_QUESTION = "Are you sure?";
inline constexpr const char* QUIT_CAPTION = "Quit";
inline constexpr const char* CALCULATOR_PROGRAM = "calc";
inline constexpr const char* CALCULATOR_FAILED_MESSAGE = "Unable to load calc.exe.";
inline constexpr const char* CALCULATOR_FAILED_CAPTION = "Error";

// Each takes the main window and the command's id.
void AboutCommand(HWND hWnd, WORD iId);
void CreateAccountCommand(HWND hWnd, WORD iId);
void OpenAccountCommand(HWND hWnd, WORD iId);
void DeleteAccountCommand(HWND hWnd, WORD iId);
void RestoreBackupCommand(HWND hWnd, WORD iId);
void PrintCommand(HWND hWnd, WORD iId);
void NewTransactionCommand(HWND hWnd, WORD iId);
void DeleteTransactionCommand(HWND hWnd, WORD iId);
void BalanceAccountCommand(HWND hWnd, WORD iId);
// File > Import Statement: a bank's statement file into the register.
void ImportStatementCommand(HWND hWnd, WORD iId);
void InsertDateCommand(HWND hWnd, WORD iId);
void CalculatorCommand(HWND hWnd, WORD iId);
void ExitCommand(HWND hWnd, WORD iId);
void CloseCommand(HWND hWnd, WORD iId);
// The View entries: the mark moves to iId and the view follows it.
void ViewCommand(HWND hWnd, WORD iId);
// The Date Format entries: the mark moves to iId and every date shown
// follows the new format.
void DateFormatCommand(HWND hWnd, WORD iId);
// Edit Credit Limit: the dialog with the current limit; on OK the new limit
// is kept and the account saved.
void CreditLimitCommand(HWND hWnd, WORD iId);
// Edit Undo and Redo: the last step of the open account's history taken back
// (CMD_UNDO) or done again (CMD_REDO), saved, the cursor on the line that
// changed.
void UndoCommand(HWND hWnd, WORD iId);
// The Undo and Redo entries name what they would do, greyed when nothing.
void ShowUndoInMenu();
