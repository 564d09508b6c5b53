// The commands of the File, Edit and About menus once their checks passed.
#include "shell/CommandActions.h"

#include "dialogs/AccountOperations.h"
#include "dialogs/BalanceAccount.h"
#include "dialogs/DialogProcs.h"
#include "dialogs/DialogSpec.h"
#include "dialogs/RunDialog.h"
#include "register/EditingController.h"
#include "register/RegisterGrid.h"
#include "register/RegisterMessages.h"
#include "register/TransactionCommands.h"
#include "shell/CycleDisplay.h"
#include "shell/MainWindow.h"
#include "shell/PrintRegister.h"
#include "storage/AccountState.h"
#include "storage/UndoHistory.h"

namespace {

// Dialogs and message boxes leave the keyboard with the main window; it
// belongs in the register's current cell.
void FocusCurrentCell() { TheRegisterGrid.SetFocusCell(-1, -1); }

bool Confirm(HWND hWnd, const char* szCaption) {
  return MessageBoxA(hWnd, CONFIRM_QUESTION, szCaption, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

}  // namespace

void AboutCommand(HWND hWnd, WORD) {
  RunDialog(hWnd, DLG_ABOUT, AboutDlgProc, 0);
  FocusCurrentCell();
}

void CloseCommand(HWND hWnd, WORD) { PostMessageA(hWnd, WM_CLOSE, 0, 0); }

void CreateAccountCommand(HWND, WORD) { CreateNewAccount(TheAccountHeader); }

void OpenAccountCommand(HWND, WORD) {
  // An empty pending path makes the open ask the user with the Open list.
  szPendingPath[0] = '\0';
  OpenAccount();
}

void DeleteAccountCommand(HWND, WORD) {
  DeleteAccount();
  FocusCurrentCell();
}

void RestoreBackupCommand(HWND, WORD) { RestoreBackup(); }

void PrintCommand(HWND, WORD) {
  PrintRegisterCommand();
  if (bAccountOpen) RedisplayRegister();
}

void NewTransactionCommand(HWND, WORD) {
  NewTransaction();
  // The blank line is written, and so becomes a step, once it holds a date.
  TheUndoHistory.SetNextLabel("New Transaction");
}

void DeleteTransactionCommand(HWND hWnd, WORD) {
  // No check stands before the question: a row the user cannot leave may be
  // the very one to be deleted.
  if (Confirm(hWnd, DELETE_TRANSACTION_CAPTION)) {
    TheUndoHistory.SetNextLabel("Delete Transaction");
    DeleteTransaction();
    TheUndoHistory.ClearNextLabel();
  } else {
    FocusCurrentCell();
  }
}

void BalanceAccountCommand(HWND, WORD) {
  BalanceAccount();
  // A balanced statement is the cycle's new last statement.
  RefreshCycleDisplay();
}

void InsertDateCommand(HWND, WORD) {
  // Whatever the cells hold: the controller puts today's date in only when
  // the cursor is in a date cell.
  ProcessCellAction(CellAction{CELL_ACTION_INSERT_DATE, 0, 0, 0});
}

void CalculatorCommand(HWND hWnd, WORD) {
  if (WinExec(CALCULATOR_PROGRAM, SW_SHOW) < 32) {
    MessageBoxA(hWnd, CALCULATOR_FAILED_MESSAGE, CALCULATOR_FAILED_CAPTION, MB_OK | MB_ICONINFORMATION);
  }
}

void ExitCommand(HWND hWnd, WORD) {
  if (Confirm(hWnd, QUIT_CAPTION)) PostMessageA(hWnd, WM_CLOSE, 0, 0);
  FocusCurrentCell();
}
